// The print list: page ranges, the A3 booklet order of record sheets, the order by pages and the
// checks that stop a job before anything is rendered.
#include "printing/print_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

constexpr const char* kCertificate = "SP/1 świadectwo promocyjne";  // 2 pages
constexpr const char* kSheet = "SP/4 arkusz ocen";                  // 6 pages

std::vector<PrintRow> rows(int count, const std::string& wzor) {
  std::vector<PrintRow> result;
  // Names have the form "uczen0.xml"; describe depends on the five-letter prefix.
  for (int i = 0; i < count; ++i)
    result.push_back({"uczen" + std::to_string(i) + ".xml", wzor});
  return result;
}

// Sets only the page range. No check is made that from is not above to, which lets a test ask for
// an empty range.
PrintOptions range(int from, int to) {
  PrintOptions options;
  options.odStrony = from;
  options.doStrony = to;
  return options;
}

// "file:page[*]" per entry, "*" for the flagged one.
std::string describe(const std::vector<TListaDoDruku>& lista) {
  std::string text;
  for (const TListaDoDruku& entry : lista) {
    if (!text.empty())
      text += ' ';
    // Dropping five characters turns "uczen0" into "0". A stem shorter than that would make substr
    // throw, so describe fits only lists built by rows.
    text += entry.plik.stem().string().substr(5) + ":" + std::to_string(entry.strona) +
            (entry.parowanie == 1 ? "*" : "");
  }
  return text;
}

struct ListCase {
  const char* name;
  int students;
  const char* wzor;
  PrintKind kind;
  bool a3;
  bool byPages;
  int from;
  int to;
  const char* expected;
};

class PrintListOrder : public ::testing::TestWithParam<ListCase> {};

TEST_P(PrintListOrder, GivesTheEntriesInPrintOrder) {
  test::TempDataRoot root;
  const ListCase& c = GetParam();
  PrintOptions options = range(c.from, c.to);
  // Landscape goes with A3, because the booklet cases need both; a4 and drukujWedlugUczniow are
  // set as opposites of their partners.
  options.a3 = c.a3;
  options.a4 = !c.a3;
  options.drukWPoziomie = c.a3;
  options.drukujWedlugStron = c.byPages;
  options.drukujWedlugUczniow = !c.byPages;
  const PrintListResult result = buildPrintList(rows(c.students, c.wzor), c.kind, options);
  // The message is evaluated only if the assertion fails, so the problem is never read when there
  // is none.
  ASSERT_FALSE(result.problem) << result.problem->text;
  EXPECT_EQ(describe(result.lista), c.expected);
}

// The 6-page sheet on A3 shows when pairing applies. Asked for whole, 1 to 6, its last page moves
// to the front and is flagged, "0:6* 0:1 ..."; asked for in part, 2 to 4, it keeps page order
// without a flag. Ordered by pages, the last page stays at the end but keeps its flag. A
// certificate on A3 is not paired. A range past the end stops at the page count, so 1 to 4 of a
// 2-page template gives two entries.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintListOrder,
    ::testing::Values(
        ListCase{"ByStudents", 2, kSheet, PrintKind::Certificate, false, false, 1, 4,
                 "0:1 0:2 0:3 0:4 1:1 1:2 1:3 1:4"},
        ListCase{"ByPages", 2, kSheet, PrintKind::Certificate, false, true, 1, 4,
                 "0:1 1:1 0:2 1:2 0:3 1:3 0:4 1:4"},
        ListCase{"RangeStopsAtPageCount", 1, kCertificate, PrintKind::Certificate, false, false, 1,
                 4, "0:1 0:2"},
        ListCase{"SheetOnA4", 1, kSheet, PrintKind::Sheet, false, false, 1, 4, "0:1 0:2 0:3 0:4"},
        ListCase{"SheetBookletOnA3", 1, kSheet, PrintKind::Sheet, true, false, 1, 6,
                 "0:6* 0:1 0:2 0:3 0:4 0:5"},
        ListCase{"SheetPartOnA3", 1, kSheet, PrintKind::Sheet, true, false, 2, 4, "0:2 0:3 0:4"},
        ListCase{"CertificateOnA3HasNoFlag", 1, kSheet, PrintKind::Certificate, true, false, 1, 4,
                 "0:1 0:2 0:3 0:4"},
        ListCase{"BookletsByPages", 2, kSheet, PrintKind::Sheet, true, true, 1, 6,
                 "0:1 1:1 0:2 1:2 0:3 1:3 0:4 1:4 0:5 1:5 0:6* 1:6*"}),
    [](const ::testing::TestParamInfo<ListCase>& test) { return std::string(test.param.name); });

TEST(PrintList, EmptyRangeAndNoRowsGiveTheEmptyListMessage) {
  test::TempDataRoot root;
  // Two ways to an empty list: two students with a range that runs backwards, 3 to 2, and a valid
  // range with no students. Both must end in the same message.
  for (const auto& [students, from, to] : {std::tuple{2, 3, 2}, std::tuple{0, 1, 2}}) {
    const PrintListResult result =
        buildPrintList(rows(students, kSheet), PrintKind::Certificate, range(from, to));
    // Checked with ASSERT, since the next lines read through the problem.
    ASSERT_TRUE(result.problem);
    EXPECT_EQ(result.problem->caption, "Nie wybrano uczniów lub błędny zakres stron.");
    EXPECT_EQ(result.problem->text,
              "Należy zaznaczyć przynajmniej jednego ucznia do wydruku. Być może zaznaczono "
              "zakres stron do wydruku niemożliwy do wydrukowania dla zaznaczonych uczniów.");
    EXPECT_TRUE(result.lista.empty());
  }
}

TEST(PrintList, EightyEntriesPrintAndEightyFourAreTooMany) {
  test::TempDataRoot root;
  // 20 students with 4 pages make exactly 80 entries, which still print; the limit itself is
  // allowed.
  const PrintListResult twenty =
      buildPrintList(rows(20, kSheet), PrintKind::Certificate, range(1, 4));
  EXPECT_FALSE(twenty.problem);
  EXPECT_EQ(twenty.lista.size(), 80u);

  const PrintListResult twentyOne =
      buildPrintList(rows(21, kSheet), PrintKind::Certificate, range(1, 4));
  ASSERT_TRUE(twentyOne.problem);
  EXPECT_EQ(twentyOne.problem->text, "Zaznaczono zbyt wielu uczniów do jednorazowego wydruku");
  EXPECT_EQ(twentyOne.problem->caption, "Zbyt wielu uczniów.");
  // One more student makes 84 entries. The list is not cut down to the limit: a refused job
  // returns no entries, not even those that would fit.
  EXPECT_TRUE(twentyOne.lista.empty());
}

TEST(PrintList, ARowWithoutTemplateStopsTheJobWithTheMessageOfItsKind) {
  test::TempDataRoot root;
  std::vector<PrintRow> ticked = rows(2, kCertificate);
  // Only the second row loses its template, so one such row among good ones is enough to stop the
  // whole job.
  ticked[1].wzor.clear();
  const PrintListResult certificates = buildPrintList(ticked, PrintKind::Certificate, range(1, 2));
  ASSERT_TRUE(certificates.problem);
  EXPECT_EQ(certificates.problem->caption, "Brak przypisanego wzoru.");
  EXPECT_EQ(certificates.problem->text,
            "Nie można wydrukować świadectw zaznaczonym uczniom, ponieważ nie wszystkim z nich "
            "przypisano wzór!");
  // The same rows go in again; only the kind differs, and with it the caption and text of the
  // message.
  const PrintListResult sheets = buildPrintList(ticked, PrintKind::Sheet, range(1, 2));
  ASSERT_TRUE(sheets.problem);
  EXPECT_EQ(sheets.problem->caption, "Brak przypisanego arkusza.");
  EXPECT_EQ(sheets.problem->text,
            "Nie można wydrukować arkuszy ocen zaznaczonym uczniom, ponieważ nie wszystkim z "
            "nich przypisano arkusz!");
}

}  // namespace
}  // namespace cenzurka
