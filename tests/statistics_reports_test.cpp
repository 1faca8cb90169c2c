// The statistics reports on a small school: tables, sort orders, variables, rounding, the
// parameter warnings and the layouts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "statistics/class_ranking.h"
#include "statistics/report_catalogue.h"
#include "statistics/report_document.h"
#include "statistics/report_export.h"
#include "statistics/report_layout.h"
#include "statistics/report_numbers.h"
#include "statistics/report_run.h"
#include "statistics/student_grades.h"
#include "statistics/student_ranking.h"
#include "store/file_functions.h"
#include "store/settings.h"
#include "support/scripted_rozmowa.h"
#include "support/statistics_school.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::kStatisticsUnit;
using test::ScriptedRozmowa;
using test::TempDataRoot;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A table as rows of texts, so that expectations read as tables.
std::vector<std::vector<std::string>> rows(const TMemTable& table) {
  std::vector<std::vector<std::string>> result;
  for (const auto& row : table.wiersze()) {
    std::vector<std::string> texts;
    for (const ReportValue& value : row) {
      // Every cell goes through reportValueText, so numbers are compared as the text it gives: an
      // average of 5.0 is expected as "5" and 4.25 as "4.25", with no padding zeros.
      texts.push_back(reportValueText(value));
    }
    result.push_back(texts);
  }
  return result;
}

using Rows = std::vector<std::vector<std::string>>;

// Fixture for the tests that prepare whole reports. GoogleTest builds a new object for each test,
// so a file added or removed by one test, or a message recorded by it, does not reach the next.
class StatisticsReports : public ::testing::Test {
 protected:
  void SetUp() override { test::makeStatisticsSchool(root_); }

  // Prepares a report for the fixture's unit with a fixed date, so that the expected texts do not
  // depend on the day of the run. The result is null when the report refuses to be prepared, so
  // tests check it before use. For RankingKlas the klasa argument carries a level such as "1" and
  // not a class name.
  std::unique_ptr<TAbsReport> run(ReportKind kind, const std::string& klasa,
                                  const std::string& uczen = {}, bool religia = true) {
    ReportParameters parameters;
    parameters.jednostka = std::string(kStatisticsUnit);
    parameters.klasa = klasa;
    parameters.uczen = uczen;
    parameters.ocenaZReligii = religia;
    parameters.data = "2026-06-26";
    return przygotujRaport(kind, parameters, rozmowa_);
  }

  // SetUp writes the school into this root, and run() passes rozmowa_ to every report. Messages
  // and wait windows therefore add up over all calls within one test.
  TempDataRoot root_;
  ScriptedRozmowa rozmowa_;
};

// Digits are collected from anywhere in the name, so "1a2" gives "12", and a name without digits
// gives the empty level. The list of levels keeps the order of first appearance and drops repeats:
// 1a, 1b, 2a, Ia, 2b become "1", "2" and "".
TEST(ReportNumbers, ClassLevelIsTheDigitsOfTheName) {
  EXPECT_EQ(poziomKlasy("1a"), "1");
  EXPECT_EQ(poziomKlasy("2 TI"), "2");
  EXPECT_EQ(poziomKlasy("Ia"), "");
  EXPECT_EQ(poziomKlasy("1a2"), "12");
  EXPECT_THAT(poziomyKlas({"1a", "1b", "2a", "Ia", "2b"}), ElementsAre("1", "2", ""));
}

// Each band includes its lower edge, band 2 takes everything below 3.0 down to 0.0, and band 5
// also holds 6.0. The average is not rounded first: 3.995 stays in band 3 although it would read
// as 4.00 with two decimals.
TEST(ReportNumbers, BandsOfAverages) {
  const struct {
    double average;
    int band;
  } cases[] = {{0.0, 2}, {2.9999, 2}, {3.0, 3}, {3.995, 3},
               {4.0, 4}, {4.99, 4},   {5.0, 5}, {6.0, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(pasmoSredniej(c.average), c.band) << c.average;
  }
}

// 2.005 has no exact binary form, and multiplying it by 100 gives slightly less than 200.5, so
// plain rounding would end at 2.00. The expected 2.01 follows the decimal digits as written.
// 4.1249 must give 4.12, which rules out rounding in two stages through 4.125 to 4.13.
TEST(ReportNumbers, TwoDecimalsRoundHalvesUpAsTheyRead) {
  const struct {
    double value;
    double expected;
  } cases[] = {{4.125, 4.13},  {4.135, 4.14}, {3.75, 3.75}, {2.005, 2.01},
               {4.1249, 4.12}, {0.0, 0.0},    {5.0, 5.0}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(dwaMiejsca(c.value), c.expected) << c.value;
  }
}

// A half goes to the even neighbour: 1 of 8 is 12.5 and gives 12%, while 3 of 8 is 37.5 and gives
// 38%. A total of zero gives 0% instead of a division. Shares are rounded one by one, so three
// thirds show 33% each and add up to 99.
TEST(ReportNumbers, PercentagesRoundHalvesToEven) {
  const struct {
    int count;
    int total;
    const char* text;
  } cases[] = {{1, 3, "33%"},  {2, 3, "67%"}, {1, 8, "12%"}, {3, 8, "38%"},
               {5, 5, "100%"}, {0, 0, "0%"},  {0, 7, "0%"}};
  for (const auto& c : cases) {
    EXPECT_EQ(procent(c.count, c.total), c.text) << c.count << "/" << c.total;
  }
}

// The second value for "razem" goes into the existing entry, so the size stays 2 and the name
// keeps its first position. An unknown name yields the monostate alternative, which a caller can
// tell apart from a stored value.
TEST(ReportVariables, SettingANameTwiceReplacesItsValue) {
  TZmienneRaportu zmienne;
  zmienne.ustaw("razem", 1);
  zmienne.ustaw("data", std::string("2026-06-26"));
  zmienne.ustaw("razem", 3);
  ASSERT_EQ(zmienne.wszystkie().size(), 2u);
  EXPECT_EQ(zmienne.wszystkie()[0].nazwa, "razem");
  EXPECT_EQ(zmienne.tekst("razem"), "3");
  EXPECT_TRUE(std::holds_alternative<std::monostate>(zmienne.wartosc("brak")));
}

TEST_F(StatisticsReports, CertificateSummaryCountsReadyCertificatesOnly) {
  const auto report = run(ReportKind::ZestawienieSwiadectw, "1a");
  ASSERT_TRUE(report);
  const TZmienneRaportu& z = report->zmienne();
  EXPECT_EQ(z.tekst("razem"), "3");
  EXPECT_EQ(z.tekst("wyroz"), "1");
  EXPECT_EQ(z.tekst("zwykle"), "1");
  EXPECT_EQ(z.tekst("brak"), "1");
  EXPECT_EQ(z.tekst("wyroz_pr"), "33%");
  EXPECT_EQ(z.tekst("zwykle_pr"), "33%");
  EXPECT_EQ(z.tekst("brak_pr"), "33%");
  EXPECT_EQ(z.tekst("nazwaWlasciciela"), "");
  EXPECT_EQ(z.tekst("data"), "2026-06-26");
  EXPECT_EQ(rows(report->memData()),
            (Rows{{"z wyróżnieniem 33%", "1"}, {"zwykłe 33%", "1"}, {"bez promocji 33%", "1"}}));
  // ElementsAre demands exactly one wait window for the whole preparation, and it must be closed
  // again by the time the report is returned.
  EXPECT_THAT(rozmowa_.wait.shown, ElementsAre(test::ScriptedWaitWindow::Shown{
                                       "Trwa przygotowywanie wydruku...", 0, 0, 0}));
  EXPECT_FALSE(rozmowa_.wait.isShown());
}

// A class with nothing to count still gets its report, unlike the student ranking, which returns
// null. The total of 0 reaches the percentages here, and they must read "0%".
TEST_F(StatisticsReports, CertificateSummaryOfAnEmptyClassIsAllZeros) {
  const auto report = run(ReportKind::ZestawienieSwiadectw, "3c");
  ASSERT_TRUE(report);
  for (const char* name : {"razem", "wyroz", "zwykle", "brak"}) {
    EXPECT_EQ(report->zmienne().tekst(name), "0") << name;
  }
  for (const char* name : {"wyroz_pr", "zwykle_pr", "brak_pr"}) {
    EXPECT_EQ(report->zmienne().tekst(name), "0%") << name;
  }
  EXPECT_EQ(rows(report->memData()),
            (Rows{{"z wyróżnieniem 0%", "0"}, {"zwykłe 0%", "0"}, {"bez promocji 0%", "0"}}));
}

// The first column of memData1 is the number of certificates behind the average: three in 1a,
// where 11.25 / 3 is 3.75, and two in 1b. With this data memData1 starts with the better class and
// memData ends with it.
TEST_F(StatisticsReports, ClassRankingOfALevel) {
  const auto report = run(ReportKind::RankingKlas, "1");
  ASSERT_TRUE(report);
  // memData1 is read through the concrete report type. Casting to a reference throws when the
  // factory returns another type, so a wrong report fails the test instead of being read.
  const auto& ranking = dynamic_cast<const TFastRRankingKlas&>(*report);
  // 1a: (5.0 + 4.25 + 2.0) / 3; 1b: 4.125 passed as 4.13. Ia has the empty level.
  EXPECT_EQ(rows(ranking.memData()), (Rows{{"1a", "3.75"}, {"1b", "4.13"}}));
  EXPECT_EQ(rows(ranking.memData1()), (Rows{{"2", "1b", "4.13"}, {"3", "1a", "3.75"}}));
  EXPECT_EQ(ranking.zmienne().tekst("poziom"), "1");
}

// No certificates means a count of 0 and an average of 0, with no division by the count. The class
// stays in both tables, so a level never loses a row for lack of ready certificates.
TEST_F(StatisticsReports, ClassWithoutReadyCertificatesIsRankedWithZero) {
  const auto report = run(ReportKind::RankingKlas, "2");
  ASSERT_TRUE(report);
  const auto& ranking = dynamic_cast<const TFastRRankingKlas&>(*report);
  EXPECT_EQ(rows(ranking.memData1()), (Rows{{"0", "2a", "0"}}));
  EXPECT_EQ(rows(ranking.memData()), (Rows{{"2a", "0"}}));
}

// The class whose name has no digits adds the empty level to the list. It stands last because
// levels follow the order in which the classes are listed.
TEST_F(StatisticsReports, LevelBoxListsEachLevelOnceInClassOrder) {
  EXPECT_THAT(poziomyKlas(TFileFunctions::ListujKlasy(kStatisticsUnit)),
              ElementsAre("1", "2", "3", ""));
}

// The averages 5.0, 4.25 and 2.0 fall into bands 5, 4 and 2, which leaves band 3 with a count of 0
// but still in the table. The trailing spaces in some labels are part of the compared text.
TEST_F(StatisticsReports, AveragesOfAClassByBand) {
  const auto report = run(ReportKind::SrednieWKlasie, "1a");
  ASSERT_TRUE(report);
  const TZmienneRaportu& z = report->zmienne();
  EXPECT_EQ(z.tekst("razem"), "3");
  EXPECT_EQ(z.tekst("piec"), "1");
  EXPECT_EQ(z.tekst("cztery"), "1");
  EXPECT_EQ(z.tekst("trzy"), "0");
  EXPECT_EQ(z.tekst("dwa"), "1");
  EXPECT_EQ(z.tekst("piec_pr"), "33%");
  EXPECT_EQ(z.tekst("trzy_pr"), "0%");
  // Kept sorted by count ascending; equal counts stay in the order they came.
  EXPECT_EQ(rows(report->memData()), (Rows{{"średnia trójkowa ", "0"},
                                           {"średnia piątkowa", "1"},
                                           {"średnia czwórkowa ", "1"},
                                           {"średnia dwójkowa ", "1"}}));
}

// memData1 runs from the highest average to the lowest and carries the kind of certificate.
// memData holds the same students in the opposite order, without that column, so a change to one
// sort must not touch the other.
TEST_F(StatisticsReports, StudentRankingSortsBothTables) {
  const auto report = run(ReportKind::RankingUczniow, "1a");
  ASSERT_TRUE(report);
  const auto& ranking = dynamic_cast<const TFastRRankingUczniow&>(*report);
  EXPECT_EQ(rows(ranking.memData1()), (Rows{{"Adamska Ewa", "5", "z wyróżnieniem"},
                                            {"Brzęczyk Jan", "4.25", "zwykłe"},
                                            {"Cichy Piotr", "2", "brak promocji"}}));
  EXPECT_EQ(rows(ranking.memData()),
            (Rows{{"Cichy Piotr", "2"}, {"Brzęczyk Jan", "4.25"}, {"Adamska Ewa", "5"}}));
}

// Class 2a appears in the class ranking with zeros, but here the result is null with a single
// warning. The wait window must be closed on this early way out as well.
TEST_F(StatisticsReports, StudentRankingOfAClassWithoutReadyCertificatesIsNotShown) {
  EXPECT_FALSE(run(ReportKind::RankingUczniow, "2a"));
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(test::RecordedMessage{
                  "W podanej klasie nie ma żadnego ucznia z gotowym świadectwem. ", "Brak uczniów.",
                  Icon::Warning}));
  EXPECT_FALSE(rozmowa_.wait.isShown());
}

// Hoża Zofia belongs to 1a but is absent from its student ranking, which lists three others. The
// line break inside the behaviour text must survive in the cell.
TEST_F(StatisticsReports, DescriptiveGradesOfOneStudent) {
  EXPECT_THAT(uczniowieZOpisowymSwiadectwem(kStatisticsUnit, "1a", rozmowa_),
              ElementsAre("Hoża Zofia"));
  const auto withReligion = run(ReportKind::OcenyUcznia, "1a", "Hoża Zofia");
  ASSERT_TRUE(withReligion);
  EXPECT_EQ(rows(withReligion->memData()),
            (Rows{{"Zachowanie", "Uczennica pilna\ni koleżeńska."},
                  {"Język polski", "Czyta płynnie."},
                  {"Religia / Etyka", "bardzo dobry"},
                  {"Szczególne osiągnięcia", "Konkurs recytatorski."}}));
  EXPECT_EQ(withReligion->layoutFile(), "OcenyUcznia.xsl");

  // Without religion the row is dropped and not left blank, so the achievements move up from index
  // 3 to index 2.
  const auto withoutReligion = run(ReportKind::OcenyUcznia, "1a", "Hoża Zofia", false);
  ASSERT_TRUE(withoutReligion);
  EXPECT_EQ(rows(withoutReligion->memData()).size(), 3u);
  EXPECT_EQ(rows(withoutReligion->memData())[2][0], "Szczególne osiągnięcia");
}

TEST_F(StatisticsReports, SimplePrintHasItsOwnLayout) {
  // The members are filled by position, so reordering ReportParameters would silently change what
  // these values mean. One of the two flags selects the simple layout; run() leaves that flag at
  // its default and gets OcenyUcznia.xsl.
  ReportParameters parameters{
      std::string(kStatisticsUnit), "1a", "Hoża Zofia", true, true, "2026-06-26"};
  const auto report = przygotujRaport(ReportKind::OcenyUcznia, parameters, rozmowa_);
  ASSERT_TRUE(report);
  EXPECT_EQ(report->layoutFile(), "OcenyUczniaProsty.xsl");
}

// The first case leaves everything empty and expects the unit warning alone, so the unit is
// checked first and checking stops at the first gap. With an empty klasa the text depends on the
// kind: RankingKlas asks for a level, SrednieWKlasie for a class.
TEST_F(StatisticsReports, MissingParametersAreWarnedAboutInOrder) {
  const struct {
    ReportKind kind;
    std::string unit;
    std::string klasa;
    std::string uczen;
    test::RecordedMessage warning;
  } cases[] = {
      {ReportKind::RankingUczniow,
       "",
       "",
       "",
       {"Przed wykonaniem zestawienia należy wybrać jednostkę. ", "Brak jednostki.",
        Icon::Warning}},
      {ReportKind::SrednieWKlasie,
       "U",
       "",
       "",
       {"Przed wykonaniem zestawienia należy wybrać klasę. ", "Brak klasy.", Icon::Warning}},
      {ReportKind::RankingKlas,
       "U",
       "",
       "",
       {"Przed wykonaniem zestawienia należy wybrać poziom klasy. ", "Brak poziomu klasy.",
        Icon::Warning}},
      {ReportKind::OcenyUcznia,
       "U",
       "1a",
       "",
       {"Przed wykonaniem zestawienia należy wybrać ucznia. ", "Brak ucznia.", Icon::Warning}},
  };
  for (const auto& c : cases) {
    // A new dialogue for each case keeps earlier warnings out of the exact comparison. It also
    // shows that parameters are checked before any wait window opens.
    ScriptedRozmowa rozmowa;
    ReportParameters parameters;
    parameters.jednostka = c.unit;
    parameters.klasa = c.klasa;
    parameters.uczen = c.uczen;
    EXPECT_FALSE(przygotujRaport(c.kind, parameters, rozmowa));
    EXPECT_THAT(rozmowa.messages, ElementsAre(c.warning));
    EXPECT_TRUE(rozmowa.wait.shown.empty());
  }
}

TEST_F(StatisticsReports, EveryLayoutShowsTheHeaderAndTheFigures) {
  // Values reach the layout as text: quotes and markup characters come out as typed.
  ASSERT_TRUE(writeOwner({"Szkoła \"Tęcza\" im. O'Neilla & <Przyjaciół>", "Toruń"}));
  // Pages show a decimal comma where the tables hold a point: 4.13 in memData is searched for as
  // "4,13". The expected "<svg" stands for a drawn chart, which is not asked of the descriptive
  // grades.
  const struct {
    ReportKind kind;
    const char* klasa;
    const char* uczen;
    std::vector<std::string> texts;
  } cases[] = {
      {ReportKind::ZestawienieSwiadectw, "1a", "", {"33%", "z wyróżnieniem", "<svg"}},
      {ReportKind::RankingKlas, "1", "", {"4,13", "3,75", "<svg"}},
      {ReportKind::SrednieWKlasie, "1a", "", {"średnia piątkowa", "33%", "<svg"}},
      {ReportKind::RankingUczniow, "1a", "", {"Brzęczyk Jan", "4,25", "brak promocji", "<svg"}},
      {ReportKind::OcenyUcznia, "1a", "Hoża Zofia", {"Religia / Etyka", "Czyta płynnie."}},
  };
  for (const auto& c : cases) {
    const auto report = run(c.kind, c.klasa, c.uczen);
    ASSERT_TRUE(report);
    const ReportPage page = renderReport(*report, rozmowa_);
    ASSERT_TRUE(page.status) << page.status.error();
    EXPECT_FALSE(page.brakUkladu);
    // Ampersands and angle brackets arrive escaped in the HTML, while the quotes and the
    // apostrophe stay as they are.
    EXPECT_THAT(page.html, HasSubstr("Szkoła \"Tęcza\" im. O'Neilla &amp; &lt;Przyjaciół&gt;"));
    EXPECT_THAT(page.html, HasSubstr("Toruń"));
    EXPECT_THAT(page.html, HasSubstr("2026-06-26"));
    for (const std::string& text : c.texts) {
      EXPECT_THAT(page.html, HasSubstr(text)) << report->layoutFile();
    }
  }
  EXPECT_TRUE(rozmowa_.messages.empty());
}

TEST_F(StatisticsReports, MissingLayoutIsToldAndGivesAnEmptyPage) {
  // The layout is removed after SetUp has created the files. Preparing the report still succeeds,
  // since only renderReport needs the layout and tells the user that it is gone.
  fs::remove(reportLayoutPath("RankingUczniow.xsl"));
  const auto report = run(ReportKind::RankingUczniow, "1a");
  ASSERT_TRUE(report);
  const ReportPage page = renderReport(*report, rozmowa_);
  EXPECT_TRUE(page.brakUkladu);
  EXPECT_THAT(page.html, ::testing::Not(HasSubstr("Adamska")));
  EXPECT_THAT(rozmowa_.messages, ElementsAre(test::RecordedMessage{
                                     "Brak pliku wydruku. Należy ponownie zainstalować program.",
                                     "Brak pliku wydruku.", Icon::Warning}));
}

// The XML keeps the decimal point, while the CSV writes a comma and therefore separates its
// columns with semicolons. CSV lines end in CRLF, and variables appear as lines of name and value,
// such as "poziom;1".
TEST_F(StatisticsReports, DataDocumentAndCsvCarryTablesAndVariables) {
  const auto report = run(ReportKind::RankingKlas, "1");
  ASSERT_TRUE(report);
  const std::string xml = reportXml(*report);
  EXPECT_THAT(xml, HasSubstr("<tabela powiazanie=\"frxDB\" nazwa=\"MemData1\">"));
  EXPECT_THAT(xml, HasSubstr("<srednia_klasy>4.13</srednia_klasy>"));
  EXPECT_THAT(xml, HasSubstr("<poziom>1</poziom>"));
  const std::string csv = reportCsv(*report);
  EXPECT_THAT(csv, HasSubstr("liczba;klasa;srednia_klasy\r\n2;1b;4,13\r\n3;1a;3,75\r\n"));
  EXPECT_THAT(csv, HasSubstr("poziom;1\r\n"));
}

TEST_F(StatisticsReports, UnreadableDocumentIsReplacedAndDoesNotCount) {
  // The broken file has to lie in the folder of the unit and class that run() asks for, or it
  // would not be read at all. The total stays at the two good documents of 1b, and the user gets
  // at least one message.
  root_.writeFile("świadectwa/Szkoła nr 1/1b/Zepsuty Jan.xml", "<uczen");
  const auto report = run(ReportKind::ZestawienieSwiadectw, "1b");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->zmienne().tekst("razem"), "2");
  EXPECT_FALSE(rozmowa_.messages.empty());
}

}  // namespace
}  // namespace cenzurka
