// cenzurka-cli print-list, end to end: the selection of students, the lists and grade tables
// written as HTML files, one file per class, and the refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Table = std::vector<std::vector<std::string>>;

// The ł makes this name a test of the encoding too: it goes to the CLI as UTF-8 and is looked for
// again in the headings of the class tables.
constexpr std::string_view kUnit = "Szkoła nr 1";

// The written pages are in code page 1250, so the bytes are converted before they are compared
// with the UTF-8 literals of the tests. An unreadable file is reported with its path but does not
// end the test; the comparison that follows then fails as well.
std::string page(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(file, bytes)) << utf8(file);
  return cp1250ToUtf8(bytes);
}

// The data rows of a written list: the cells of each row that has TD cells.
Table dataRows(const std::string& html) {
  Table rows;
  // In this regex syntax "." does not match a line break, so a row is found when it stands on one
  // line of the file. The lazy ".*?" stops at the nearest closing tag; a greedy one would join
  // neighbouring rows on that line into one.
  const std::regex row("<TR>(.*?)</TR>");
  const std::regex data("<TD>(.*?)</TD>");
  for (auto r = std::sregex_iterator(html.begin(), html.end(), row); r != std::sregex_iterator();
       ++r) {
    // The cell iterator keeps iterators into the string it searches, so the row text needs a named
    // copy that outlives the inner loop.
    const std::string inner = (*r)[1];
    std::vector<std::string> cells;
    for (auto c = std::sregex_iterator(inner.begin(), inner.end(), data);
         c != std::sregex_iterator(); ++c) {
      cells.push_back((*c)[1]);
    }
    // A row without plain TD cells, such as a row of headings, is dropped here, so the expected
    // tables list data alone.
    if (!cells.empty())
      rows.push_back(cells);
  }
  return rows;
}

// The constructor fills a temporary data root with four students in two classes, cli() runs the
// program on that root, and out() names result files inside it. A test then reads the files back
// through page() and dataRows().
class PrintListCommandsTest : public ::testing::Test {
 protected:
  PrintListCommandsTest() {
    // Journal numbers and grades: averages 4.5, 3, 5 and 2.
    student("4a", "Łukasz Adam", 2, {{"język polski", "bardzo dobry"}, {"matematyka", "dobry"}});
    student("4a", "Lis Ewa", 3, {{"język polski", "dostateczny"}, {"matematyka", "dostateczny"}});
    student("4a", "Cieślak Jan", 1,
            {{"język polski", "bardzo dobry"}, {"matematyka", "bardzo dobry"}});
    student("4b", "Adamski Piotr", 1, {{"język polski", "dopuszczający"}});
  }

  // Creates the student's file, then loads it, fills in the journal number and grades and saves it
  // again. The ASSERT macros need a function returning void; a failure leaves this function, not
  // the constructor that calls it.
  void student(std::string_view klasa, std::string_view name, int numer,
               const std::vector<std::pair<std::string, std::string>>& subjects) const {
    const fs::path file = root_.makeStudent(kUnit, klasa, name);
    TXMLParser document;
    ASSERT_TRUE(document.load(file));
    document.writeField(pola::sheetColumn(2, "numer_w_dzienniku"), std::to_string(numer));
    const std::string oceny(pola::kOceny);
    for (std::size_t i = 0; i < subjects.size(); ++i) {
      // The numbered fields count from 1, and the same n ties a subject to its grade: subjects[0]
      // goes to przedmiot_powiazanie and ocena number 1.
      const int n = static_cast<int>(i) + 1;
      document.writeField(pola::numbered(oceny + "/przedmiot_powiazanie", n), subjects[i].first);
      document.writeField(pola::numbered(oceny + "/ocena", n), subjects[i].second);
    }
    ASSERT_TRUE(document.save(file));
  }

  // Puts the global --data-root option in front of the command name. The vector is taken by value
  // because it is changed here.
  ProcessResult cli(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  fs::path out(std::string_view name) const { return root_.path() / fsPath(name); }

  TempDataRoot root_;
};

// The first column depends on the kind of list. By name and by average it is the position in the
// list: Lis Ewa has journal number 3 but stands as "2" by name. By number it is the journal
// number, so the two selected students start at "2" and not at "1".
TEST_F(PrintListCommandsTest, StudentListsOfTheSelectedStudents) {
  struct Case {
    std::vector<std::string> arguments;
    Table rows;
  };
  // Adamski would come first in one alphabet for the whole unit; he is fourth because class 4a is
  // listed before 4b, while the numbering runs on across the classes.
  const std::string unit(kUnit);
  const Case cases[] = {
      // Every class when none is named; the classes stay in their groups.
      {{"by-name", unit},
       {{"1", "Cieślak Jan", "5", "4a"},
        {"2", "Lis Ewa", "3", "4a"},
        {"3", "Łukasz Adam", "4,5", "4a"},
        {"4", "Adamski Piotr", "2", "4b"}}},
      {{"by-average", unit, "--class", "4a", "--decimal", "."},
       {{"1", "Cieślak Jan", "5", "4a"},
        {"2", "Łukasz Adam", "4.5", "4a"},
        {"3", "Lis Ewa", "3", "4a"}}},
      {{"by-number", unit, "--student", "Lis Ewa", "--student", "Łukasz Adam"},
       {{"2", "Łukasz Adam", "4,5", "4a"}, {"3", "Lis Ewa", "3", "4a"}}},
  };
  // The cases write to the same lista.html, so a run that left the old file in place would show
  // the rows of the case before it.
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"print-list"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    arguments.insert(arguments.end(), {"-o", utf8(out("lista.html"))});
    const ProcessResult result = cli(arguments);
    ASSERT_EQ(result.exitCode, 0) << c.arguments[0] << ": " << result.err;
    // Standard output holds the path of the written file and nothing more, so any extra message
    // there fails the test.
    EXPECT_EQ(result.out, utf8(out("lista.html")) + "\n");
    EXPECT_EQ(dataRows(page(out("lista.html"))), c.rows) << c.arguments[0];
  }
  // The file is still the one from the last case, with Łukasz Adam and Lis Ewa: (4.5 + 3) / 2 =
  // 3.75, written with a comma because that case gives no --decimal.
  EXPECT_THAT(page(out("lista.html")), HasSubstr("<P>Średnia dla całej tabeli: 3,75</P>"));
}

// Zachowanie and Religia head the table even though the fixture sets no grade for them, so their
// cells are empty and the two subjects it does set begin at row 3.
TEST_F(PrintListCommandsTest, OneStudentsGrades) {
  const ProcessResult result = cli({"print-list", "student", std::string(kUnit), "--student",
                                    "Lis Ewa", "-o", utf8(out("oceny.html"))});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::string html = page(out("oceny.html"));
  EXPECT_THAT(html, HasSubstr("<CAPTION>Lis Ewa</CAPTION>"));
  EXPECT_EQ(dataRows(html), (Table{{"1", "Zachowanie", ""},
                                   {"2", "Religia", ""},
                                   {"3", "język polski", "dostateczny"},
                                   {"4", "matematyka", "dostateczny"}}));
}

TEST_F(PrintListCommandsTest, ClassTablesOneFilePerClass) {
  const std::string unit(kUnit);
  // With a single class the output name is used exactly as given.
  ProcessResult result =
      cli({"print-list", "class", unit, "--class", "4b", "-o", utf8(out("t.html"))});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(dataRows(page(out("t.html"))), (Table{{"1", "Adamski Piotr", "", "2", "2"}}));

  // No class is named, so both are printed, and the class name goes in before the extension:
  // klasy.html becomes klasy-4a.html and klasy-4b.html. The plain klasy.html must not appear.
  result = cli({"print-list", "class", unit, "-o", utf8(out("klasy.html"))});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, utf8(out("klasy-4a.html")) + "\n" + utf8(out("klasy-4b.html")) + "\n");
  EXPECT_THAT(page(out("klasy-4a.html")), HasSubstr("uczniow klasy 4a Szkoła nr 1</H3>"));
  EXPECT_EQ(dataRows(page(out("klasy-4a.html"))).size(), 3u);
  EXPECT_THAT(page(out("klasy-4b.html")), HasSubstr("uczniow klasy 4b Szkoła nr 1</H3>"));
  EXPECT_FALSE(fs::exists(out("klasy.html")));
}

// Lis Ewa is in 4a, so the selection leaves 4b empty. The command reports that and exits with 1,
// yet the 4a file is still written. It keeps the -4a suffix because two classes were asked for,
// even though one file results.
TEST_F(PrintListCommandsTest, AClassWithNobodyPrintedDoesNotStopTheOthers) {
  const ProcessResult result =
      cli({"print-list", "class", std::string(kUnit), "--class", "4a", "--class", "4b", "--student",
           "Lis Ewa", "-o", utf8(out("klasy.html"))});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Nie wybrano żadnego ucznia z klasy 4b do wydruku ocen"));
  EXPECT_EQ(dataRows(page(out("klasy-4a.html"))), (Table{{"1", "Lis Ewa", "", "3", "3", "3"}}));
  EXPECT_FALSE(fs::exists(out("klasy-4b.html")));
}

// Exit code 1 means the command line was understood but does not fit the stored data, as with
// class 9z or three students where one is wanted. Exit code 2 means the command line itself is
// wrong.
TEST_F(PrintListCommandsTest, RefusalsAndUsageErrors) {
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    const char* message;
  };
  const std::string unit(kUnit);
  const std::string target = utf8(out("x.html"));
  const Case cases[] = {
      {{"student", unit, "--class", "4a", "-o", target}, 1, "Wybrano więcej niż jednego ucznia"},
      {{"by-name", unit, "--class", "9z", "-o", target}, 1, "Nie ma klasy „9z”"},
      {{"by-name", unit, "--class", "4b", "--student", "Lis Ewa", "-o", target},
       1,
       "Nie ma ucznia „Lis Ewa” w wybranych klasach."},
      {{"by-name", "Brak", "-o", target}, 1, "Nie ma jednostki „Brak”."},
      {{"by-name", unit}, 2, "podaj plik wynikowy -o WYNIK.html"},
      {{"by-class", unit, "-o", target}, 2, "nieznany rodzaj wydruku „by-class”"},
      {{"by-name", unit, "--decimal", ";", "-o", target}, 2, "separator dziesiętny to , albo ."},
      {{"by-name", unit, "--class"}, 2, "brak wartości opcji --class"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> arguments = {"print-list"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProcessResult result = cli(arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.message;
    EXPECT_THAT(result.err, HasSubstr(c.message));
  }
  // The cases that name an output all name x.html, so one check after the loop covers them.
  EXPECT_FALSE(fs::exists(out("x.html")));
}

}  // namespace
}  // namespace cenzurka::test
