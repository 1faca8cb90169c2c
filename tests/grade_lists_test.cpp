// The other printouts of the printing view: the three student lists, one student's final grades
// and a class's grade table, as srednie.html in Windows-1250, and every refusal.
#include "printing/grade_lists.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Table = std::vector<std::vector<std::string>>;

// The unit whose folder holds the students made by GradesTest; the class table also prints it at
// the end of its heading.
constexpr std::string_view kUnit = "Szkoła nr 1";

// Converts the page to UTF-8 so that it can be compared with the literals of this source. The
// check is EXPECT, not ASSERT, because ASSERT cannot be used in a function that returns a value;
// after a failed read the caller goes on and its own comparisons fail too.
std::string writtenPage() {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(averagesListPath(), bytes));
  return cp1250ToUtf8(bytes);
}

// The data rows (cells of TD, TH rows left out) of the written page.
Table dataRows(const std::string& html) {
  Table rows;
  // The lazy `.*?` stops at the nearest closing tag; a greedy one would join neighbouring rows or
  // cells into one. `.` does not match a line break, so a row is found only when it stands on one
  // line.
  const std::regex row("<TR>(.*?)</TR>");
  // Matches cells without attributes only, and returns their contents as written, with entities
  // and inner tags left in.
  const std::regex data("<TD>(.*?)</TD>");
  for (auto r = std::sregex_iterator(html.begin(), html.end(), row); r != std::sregex_iterator();
       ++r) {
    // A named copy, because the inner iterator and its matches point into this string; a temporary
    // would be gone while they are still in use.
    const std::string inner = (*r)[1];
    std::vector<std::string> cells;
    for (auto c = std::sregex_iterator(inner.begin(), inner.end(), data);
         c != std::sregex_iterator(); ++c) {
      cells.push_back((*c)[1]);
    }
    // A header row has no TD cells and would otherwise appear as an empty row in front of the
    // data.
    if (!cells.empty())
      rows.push_back(cells);
  }
  return rows;
}

// Returns the first paragraph of the page, or an empty text when there is none, so a missing
// summary shows up as a failed comparison in the caller.
std::string summary(const std::string& html) {
  std::smatch match;
  return std::regex_search(html, match, std::regex("<P>(.*?)</P>")) ? match[1].str() : "";
}

// Builds a row in memory, with no student document behind it: the average and the number are what
// the caller gives, so the list tests can choose awkward values. Fields not set here keep their
// defaults.
PrintGridRow gridRow(std::string klasa, std::string name, double srednia, int numer,
                     bool ticked = true) {
  PrintGridRow row;
  row.klasa = std::move(klasa);
  row.nazwiskoImie = std::move(name);
  row.srednia = srednia;
  row.numer = numer;
  row.zaznaczony = ticked;
  return row;
}

// --- the three student lists -------------------------------------------------------------------

// Grid order: class 4a before 4b, each class in its file order.
std::vector<PrintGridRow> schoolGrid() {
  // The rows are out of order by name, by average and by number, so each sort has work to do. Two
  // students share 4.5 to show what happens on a tie. The unticked 6.0 would show at once if it
  // were counted: the mean would be 25.25 / 6, about 4.208, instead of 3.85.
  return {gridRow("4a", "Łukasz Adam", 4.5, 3),
          gridRow("4a", "Lis Ewa", 3.25, 1),
          gridRow("4a", "Ćwik Ola", 4.5, 2),
          gridRow("4a", "Cieślak Jan", 5.0, 0),
          gridRow("4a", "Nie Zaznaczony", 6.0, 4, false),
          gridRow("4b", "Adamski Piotr", 2.0, 7)};
}

// One order of the list with the page expected for it. `name` becomes the end of the test's name,
// so it must be unique and made of letters and digits only. `firstColumn` keeps its trailing space
// because the header is compared as exact text.
struct ListCase {
  const char* name;
  StudentListOrder order;
  const char* heading;
  const char* firstColumn;
  Table rows;
};

class StudentListOrderTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(StudentListOrderTest, ListsTheTickedStudentsInTheirClassGroupsInOrder) {
  test::TempDataRoot root;
  test::ScriptedRozmowa rozmowa;
  const ListCase& c = GetParam();
  // ASSERT, because without a written page the checks below would have nothing to read. The ',' is
  // the decimal separator seen in "4,5" and "3,85".
  ASSERT_TRUE(writeStudentList(schoolGrid(), c.order, ',', rozmowa));
  EXPECT_TRUE(rozmowa.messages.empty());
  const std::string html = writtenPage();
  EXPECT_THAT(html, HasSubstr("<TITLE>Cenzurka - wydruk srednich ocen uczniów</TITLE>"));
  EXPECT_THAT(html, HasSubstr(std::string("<H3>") + c.heading + "</H3>"));
  EXPECT_THAT(html, HasSubstr(std::string("<TR><TH>") + c.firstColumn +
                              "</TH><TH>Imię i nazwisko ucznia </TH><TH>Średnia ucznia "
                              "</TH><TH>Klasa</TH></TR>"));
  // Compares whole rows in sequence, so a wrong order, a missing student and a wrongly formatted
  // average all fail here.
  EXPECT_EQ(dataRows(html), c.rows);
  // (4.5 + 3.25 + 4.5 + 5 + 2) / 5
  EXPECT_EQ(summary(html), "Średnia dla całej tabeli: 3,85");
}

// The class groups come before the chosen order: Adamski of 4b stays last even by name, where he
// would otherwise lead. The first column counts 1 to 5 in two of the lists, but by number it shows
// the student's own number, so it starts at 0 and jumps from 3 to 7.
INSTANTIATE_TEST_SUITE_P(Orders, StudentListOrderTest,
                         ::testing::Values(
                             // Polish order: C < Ć, L < Ł.
                             ListCase{"ByName",
                                      StudentListOrder::ByName,
                                      "Wydruk listy uczniów według nazwiska",
                                      "Lp ",
                                      {{"1", "Cieślak Jan", "5", "4a"},
                                       {"2", "Ćwik Ola", "4,5", "4a"},
                                       {"3", "Lis Ewa", "3,25", "4a"},
                                       {"4", "Łukasz Adam", "4,5", "4a"},
                                       {"5", "Adamski Piotr", "2", "4b"}}},
                             // Equal averages keep the grid order.
                             ListCase{"ByAverage",
                                      StudentListOrder::ByAverage,
                                      "Wydruk listy uczniów według średniej",
                                      "Lp ",
                                      {{"1", "Cieślak Jan", "5", "4a"},
                                       {"2", "Łukasz Adam", "4,5", "4a"},
                                       {"3", "Ćwik Ola", "4,5", "4a"},
                                       {"4", "Lis Ewa", "3,25", "4a"},
                                       {"5", "Adamski Piotr", "2", "4b"}}},
                             ListCase{"ByNumber",
                                      StudentListOrder::ByNumber,
                                      "Wydruk listy uczniów według numeru w dzienniku",
                                      "Nr w dzienniku ",
                                      {{"0", "Cieślak Jan", "5", "4a"},
                                       {"1", "Lis Ewa", "3,25", "4a"},
                                       {"2", "Ćwik Ola", "4,5", "4a"},
                                       {"3", "Łukasz Adam", "4,5", "4a"},
                                       {"7", "Adamski Piotr", "2", "4b"}}}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// Averages to put in the grid, the decimal separator, and the number expected after the summary's
// label.
struct SummaryCase {
  std::vector<double> averages;
  char separator;
  const char* expected;
};

class SummaryRoundingTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(SummaryRoundingTest, RoundsToThreeDecimalsHalvesToEven) {
  test::TempDataRoot root;
  test::ScriptedRozmowa rozmowa;
  // One ticked row for each average. An empty list of averages gives an empty grid, for which the
  // page is still written, with a summary of 0 instead of a division by zero.
  std::vector<PrintGridRow> rows;
  for (const double average : GetParam().averages)
    rows.push_back(gridRow("4a", "Uczeń", average, 1));
  ASSERT_TRUE(writeStudentList(rows, StudentListOrder::ByName, GetParam().separator, rozmowa));
  EXPECT_EQ(summary(writtenPage()),
            std::string("Średnia dla całej tabeli: ") + GetParam().expected);
}

// A half goes to the even last digit: 3.0005 becomes 3.000, 3.0015 becomes 3.002, and the mean
// 3.1245 becomes 3.124. An ordinary case is 14 / 3 = 4.6667, giving 4.667. Trailing zeros are
// dropped, so 3.000 prints as "3" and 4.500 as "4.5".
INSTANTIATE_TEST_SUITE_P(Summaries, SummaryRoundingTest,
                         ::testing::Values(SummaryCase{{}, ',', "0"},
                                           SummaryCase{{3.0005}, ',', "3"},
                                           SummaryCase{{3.0015}, ',', "3,002"},
                                           SummaryCase{{4.0, 4.5, 5.0}, '.', "4.5"},
                                           SummaryCase{{4.0, 5.0, 5.0}, ',', "4,667"},
                                           SummaryCase{{3.1244, 3.1246}, '.', "3.124"}));

TEST(StudentListTest, NamesCannotBreakThePageNorLoseLettersOutsideTheCodePage) {
  test::TempDataRoot root;
  test::ScriptedRozmowa rozmowa;
  ASSERT_TRUE(writeStudentList(
      {gridRow("4\"a", "Nowak & <b>Żaneta</b>", 5.0, 1), gridRow("4a", "Жукова Вера", 4.0, 2)},
      StudentListOrder::ByNumber, ',', rozmowa));
  // Reads the raw bytes instead of calling writtenPage(), because the conversion to UTF-8 would
  // hide which byte was stored.
  std::string bytes;
  ASSERT_TRUE(readWholeFile(averagesListPath(), bytes));
  // The literal is split because a hex escape takes every hex digit after it, and the "a" of
  // "aneta" is one.
  EXPECT_THAT(bytes, HasSubstr("\xAF"
                               "aneta"));  // Ż in Windows-1250
  // Markup characters in names and classes become entities. Letters that Windows-1250 lacks become
  // decimal character references: Ж is U+0416, so it is written as &#1046;.
  EXPECT_THAT(
      dataRows(cp1250ToUtf8(bytes)),
      ElementsAre(ElementsAre("1", "Nowak &amp; &lt;b&gt;Żaneta&lt;/b&gt;", "5", "4&quot;a"),
                  ElementsAre("2",
                              "&#1046;&#1091;&#1082;&#1086;&#1074;&#1072; "
                              "&#1042;&#1077;&#1088;&#1072;",
                              "4", "4a")));
}

// The second list must take the place of the first; if it were appended, the page would hold six
// rows instead of one.
TEST(StudentListTest, ReplacesTheListWrittenBefore) {
  test::TempDataRoot root;
  test::ScriptedRozmowa rozmowa;
  ASSERT_TRUE(writeStudentList(schoolGrid(), StudentListOrder::ByName, ',', rozmowa));
  ASSERT_TRUE(writeStudentList({gridRow("1a", "Jedyny Uczeń", 3.0, 1)}, StudentListOrder::ByName,
                               ',', rozmowa));
  EXPECT_EQ(dataRows(writtenPage()), (Table{{"1", "Jedyny Uczeń", "3", "1a"}}));
}

// --- students' grades from their documents ---------------------------------------------------

class GradesTest : public ::testing::Test {
 protected:
  // A student with `subjects` as (subject name, grade) at positions 1, 2, ...
  fs::path student(std::string_view klasa, std::string_view name,
                   const std::vector<std::pair<std::string, std::string>>& subjects,
                   std::string_view religia = "", std::string_view zachowanie = "") const {
    // The student is first created on disk, then loaded, filled in and saved again. Tests must do
    // this before calling grid(), which reads the students from their files.
    const fs::path file = root_.makeStudent(kUnit, klasa, name);
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    const std::string oceny(pola::kOceny);
    for (std::size_t i = 0; i < subjects.size(); ++i) {
      // Positions in the document count from 1, so subjects[0] goes to number 1. An empty subject
      // or grade is written too and keeps its position, which lets a test leave a gap in the
      // middle.
      const int n = static_cast<int>(i) + 1;
      document.writeField(pola::numbered(oceny + "/przedmiot_powiazanie", n), subjects[i].first);
      document.writeField(pola::numbered(oceny + "/ocena", n), subjects[i].second);
    }
    // Religion and behaviour have fields of their own, apart from the numbered positions. A
    // subject called "religia" in `subjects` is therefore a second, separate entry.
    document.writeField(oceny + "/ocena_religia", religia);
    document.writeField(oceny + "/ocena_zachowanie", zachowanie);
    EXPECT_TRUE(document.save(file));
    return file;
  }

  // The unit's grid with the named students ticked.
  std::vector<PrintGridRow> grid(const std::vector<std::string>& ticked) const {
    // Loads the rows with the averages that the printouts later use, so the tests cover the grid
    // and the printout together.
    std::vector<PrintGridRow> rows = loadPrintGrid(kUnit, {}, rozmowa_);
    for (PrintGridRow& row : rows) {
      // Ticks a row when its full name equals one of those given. A name that matches no row is
      // passed over silently, so a misspelt one shows only in the later checks.
      for (const std::string& name : ticked)
        row.zaznaczony = row.zaznaczony || row.nazwiskoImie == name;
    }
    return rows;
  }

  // Each test gets its own fixture object and so its own root; no page or student is left from
  // another test.
  test::TempDataRoot root_;
  // Mutable so that the const grid() can pass it on as a modifiable object. Messages raised while
  // the grid loads land in the same list that the tests check.
  mutable test::ScriptedRozmowa rozmowa_;
};

// Of the seven positions only four become subject rows: "religia", the one without a subject and
// the one without a grade drop out. The average still counts the first two of these, and leaves
// out behaviour and the grade with "(poprawa)": (5 + 6 + 4 + 3 + 4 + 6) / 6 = 4.6667.
TEST_F(GradesTest, StudentGradesListBehaviourReligionAndTheBoundSubjects) {
  student("4a", "Kowalski Jan",
          {{"język polski", "bardzo dobry"},
           {"religia", "celujący"},
           {"", "dobry"},
           {"historia", ""},
           {"matematyka", "dostateczny<BR>(poprawa)"},
           {"plastyka", "dostateczny"},
           {"muzyka", "dobry"}},
          "celujący", "wzorowe");
  // Not ticked, so neither the name nor the grades may reach the page.
  student("4a", "Nowak Anna", {{"język polski", "dobry"}});
  ASSERT_TRUE(writeStudentGrades(grid({"Kowalski Jan"}), ',', rozmowa_));
  EXPECT_TRUE(rozmowa_.messages.empty());
  const std::string html = writtenPage();
  EXPECT_THAT(html, HasSubstr("<TITLE>Cenzurka - wydruk ocen końcowych ucznia</TITLE>"));
  EXPECT_THAT(html, HasSubstr("<H3>Wydruk ocen końcowych ucznia </H3>"));
  EXPECT_THAT(html, HasSubstr("<CAPTION>Kowalski Jan</CAPTION>"));
  // Behaviour and religion come first, then the subjects in document order, numbered without gaps.
  // The <BR> inside a grade reaches the page as markup, unlike markup in a student's name, which
  // the lists escape.
  EXPECT_EQ(dataRows(html), (Table{{"1", "Zachowanie", "wzorowe"},
                                   {"2", "Religia", "celujący"},
                                   {"3", "język polski", "bardzo dobry"},
                                   {"4", "matematyka", "dostateczny<BR>(poprawa)"},
                                   {"5", "plastyka", "dostateczny"},
                                   {"6", "muzyka", "dobry"}}));
  // The grid's 4.6667 (every grade of the scale, religion too) with three decimals.
  EXPECT_EQ(summary(html), "Średnia ucznia: 4,667");
}

TEST_F(GradesTest, ClassTableLeavesOutStudentsWhoseSubjectsDifferFromTheHeader) {
  // Without any grade: neither printed nor setting the columns.
  student("4a", "Adamska Ewa", {});
  // The first ticked student of the class with grades, so this one sets the columns. The religion
  // column shows the 5 of the separate religion field, not the 6 of the "religia" position, which
  // gets no column but counts in the average.
  student("4a", "Bąk Jan",
          {{"język polski", "dobry"}, {"religia", "celujący"}, {"matematyka", "celujący"}},
          "bardzo dobry");
  // Same subjects, one grade no word of the scale: shown empty.
  student("4a", "Cichy Tomasz", {{"język polski", "niedostateczny"}, {"matematyka", "zw."}});
  // A subject missing, or in another order: left out.
  student("4a", "Dudek Ola", {{"język polski", "dobry"}});
  // The same two subjects as in the header, but swapped: the comparison goes by position, since a
  // row's grades stand under the header's columns in order.
  student("4a", "Ejsmont Iga", {{"matematyka", "dobry"}, {"język polski", "dobry"}});
  // Another class, and one not ticked.
  student("4b", "Fik Adam", {{"język polski", "dobry"}, {"matematyka", "dobry"}});
  // Would fit the columns, so only the missing tick keeps this student off the page.
  student("4a", "Gil Piotr", {{"język polski", "dobry"}, {"matematyka", "dobry"}});
  const std::vector<PrintGridRow> rows =
      grid({"Adamska Ewa", "Bąk Jan", "Cichy Tomasz", "Dudek Ola", "Ejsmont Iga", "Fik Adam"});

  ASSERT_TRUE(writeClassGrades(rows, "4a", kUnit, ',', rozmowa_));
  EXPECT_TRUE(rozmowa_.messages.empty());
  const std::string html = writtenPage();
  EXPECT_THAT(html, HasSubstr("<meta http-equiv=\"X-UA-Compatible\" content=\"IE=7\" />"));
  EXPECT_THAT(html, HasSubstr(".verticaltext { writing-mode: tb-rl;"));
  EXPECT_THAT(html, HasSubstr("<TITLE>Cenzurka - wydruk ocen końcowych uczniow klasy 4a</TITLE>"));
  EXPECT_THAT(html, HasSubstr("<H3>Wydruk ocen końcowych uczniow klasy 4a Szkoła nr 1</H3>"));
  // The heading over the subjects spans three columns: religion and the two subjects.
  EXPECT_THAT(html, HasSubstr("<TH rowspan=\"2\">Lp </TH><TH rowspan=\"2\">Imię i nazwisko "
                              "</TH><TH colspan=\"3\">Nazwa przedmiotu </TH><TH "
                              "rowspan=\"2\">Średnia </TH>"));
  // Religion leads the columns. The width is 65 / 3 = 21.67, rounded to 22.
  EXPECT_THAT(
      html, HasSubstr("<TR><TH width=\"22%\"><DIV class=\"verticaltext\">religia</DIV></TH>"
                      "<TH width=\"22%\"><DIV class=\"verticaltext\">język polski</DIV></TH>"
                      "<TH width=\"22%\"><DIV class=\"verticaltext\">matematyka</DIV></TH></TR>"));
  // Averages come from the grid: Bąk (4+6+6+5)/4, Cichy 1/1.
  EXPECT_EQ(dataRows(html), (Table{{"1", "Bąk Jan", "5", "4", "6", "5,25"},
                                   {"2", "Cichy Tomasz", "", "1", "", "1"}}));
  // The mean of the printed rows only: (5.25 + 1) / 2 = 3.125. With Dudek and Ejsmont, who were
  // left out with 4 each, it would be 3.5625.
  EXPECT_EQ(summary(html), "Średnia klasy: 3,125");
}

// A number of subjects and the width of each column, which is 65 divided by one more than that
// number. Four subjects give 65 / 5 = 13, and forty give 65 / 41 = 1.59, rounded to 2.
struct WidthCase {
  int subjects;
  const char* width;
};

// GradesTest is a plain fixture, so the parameter comes from WithParamInterface as a second base.
class ClassColumnWidthTest : public GradesTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(ClassColumnWidthTest, SharesSixtyFivePercentAmongReligionAndTheSubjects) {
  std::vector<std::pair<std::string, std::string>> subjects;
  for (int n = 1; n <= GetParam().subjects; ++n)
    subjects.emplace_back("przedmiot " + std::to_string(n), "dobry");
  student("1a", "Kowalski Jan", subjects);
  ASSERT_TRUE(writeClassGrades(grid({"Kowalski Jan"}), "1a", kUnit, ',', rozmowa_));
  const std::string html = writtenPage();
  // Includes both quotes and the closing bracket, so that "2%" cannot match inside "22%".
  const std::string header = "<TH width=\"" + std::string(GetParam().width) + "\">";
  std::size_t count = 0;
  // Each search starts one character after the last hit, which moves it on and ends the loop when
  // no further column is found.
  for (std::size_t at = html.find(header); at != std::string::npos; at = html.find(header, at + 1))
    ++count;
  // One more than the subjects, because the religion column is there even though this student has
  // no religion grade.
  EXPECT_EQ(count, static_cast<std::size_t>(GetParam().subjects) + 1);
}

// 65/2 = 32.5 and 65/10 = 6.5 go to the even whole number.
INSTANTIATE_TEST_SUITE_P(Widths, ClassColumnWidthTest,
                         ::testing::Values(WidthCase{1, "32%"}, WidthCase{2, "22%"},
                                           WidthCase{4, "13%"}, WidthCase{9, "6%"},
                                           WidthCase{40, "2%"}));

// --- refusals ------------------------------------------------------------------------------

struct RefusalCase {
  // Ends the test's name, so it must be unique and without spaces.
  const char* name;
  std::vector<std::string> ticked;
  // Chooses the printout: true for the table of class 4a, false for one student's grades.
  bool classTable;
  // The text, title and icon of the one message expected, compared exactly.
  test::RecordedMessage message;
};

class GradesRefusalTest : public GradesTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GradesRefusalTest, ShowsWhyAndWritesNothing) {
  // Each of the three positions fails for a different reason: no grade, no subject, and religion.
  student("4a", "Bez Ocen", {{"język polski", ""}, {"", "dobry"}, {"religia", "dobry"}});
  student("4a", "Kowalski Jan", {{"język polski", "dobry"}});
  // In 4b, so that a tick here counts as a second student for the single printout but as nobody
  // for the table of 4a.
  student("4b", "Nowak Anna", {{"język polski", "dobry"}});
  const RefusalCase& c = GetParam();
  const std::vector<PrintGridRow> rows = grid(c.ticked);
  const bool written = c.classTable ? writeClassGrades(rows, "4a", kUnit, ',', rozmowa_)
                                    : writeStudentGrades(rows, ',', rozmowa_);
  EXPECT_FALSE(written);
  // Exactly one message in all, which also shows that loading the grid raised none.
  EXPECT_THAT(rozmowa_.messages, ElementsAre(c.message));
  // The data root is new for this test, so a page found here could only come from the refused
  // call.
  EXPECT_FALSE(fs::exists(averagesListPath()));
}

// The single printout needs exactly one ticked student, so none and two are refused with different
// texts. The class table has one text for both of its causes, nobody ticked in the class or nobody
// with grades, and names the class in it.
INSTANTIATE_TEST_SUITE_P(
    Messages, GradesRefusalTest,
    ::testing::Values(
        RefusalCase{"NoStudentTicked",
                    {},
                    false,
                    {"Nie wybrano żadnego ucznia do wydruku ocen", "Problem z wydrukiem ocen",
                     Icon::Warning}},
        RefusalCase{
            "TwoStudentsTicked",
            {"Kowalski Jan", "Nowak Anna"},
            false,
            {"Wybrano więcej niż jednego ucznia", "Problem z wydrukiem ocen", Icon::Warning}},
        // Positions without a subject, without a grade, or religion make no subject row.
        RefusalCase{"StudentWithoutSubjects",
                    {"Bez Ocen"},
                    false,
                    {"Uczeń nie ma przedmiotów powiązanych ze świadectwem", "Brak ocen do wydruku",
                     Icon::Warning}},
        RefusalCase{"NobodyOfTheClassTicked",
                    {"Nowak Anna"},
                    true,
                    {"Nie wybrano żadnego ucznia z klasy 4a do wydruku ocen\r\nalbo wybrani "
                     "uczniowie nie mają wpisanych ocen końcowych lub przypisanych przemiotów.",
                     "Problem z wydrukiem ocen", Icon::Warning}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(GradeListFileTest, AFileThatCannotBeWrittenIsReported) {
  test::TempDataRoot root;
  test::ScriptedRozmowa rozmowa;
  // A folder where the list goes: it cannot be replaced by a file.
  fs::create_directories(averagesListPath() / "zajęte");
  // The student and the grid are valid here, so the failure can come only from writing the file.
  // It is reported as an error, where the refusals above are warnings.
  EXPECT_FALSE(writeStudentList({gridRow("4a", "Kowalski Jan", 5.0, 1)}, StudentListOrder::ByName,
                                ',', rozmowa));
  EXPECT_THAT(rozmowa.messages,
              ElementsAre(test::RecordedMessage{
                  "Sprawdź, czy masz uprawnienia do katalogu programu i czy na dysku jest "
                  "wystarczająca ilość wolnego miejsca.",
                  "Błąd tworzenia wydruku", Icon::Error}));
}

}  // namespace
}  // namespace cenzurka
