// cenzurka-cli report, end to end: every report written as PDF and XLSX and read back, the
// JSON output, and the refusals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/paths.h"
#include "store/settings.h"
#include "support/run_process.h"
#include "support/statistics_school.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the report commands against a temporary school and checks what a caller gets: the exit
// code, both output streams and the files written. SetUp() fills the data root before each test,
// cli() points the command at that root, and out() names result files inside it. PDF and XLSX
// cannot be searched as they are, so pdfText() and zipEntry() pass them through external tools,
// and the tests look for fragments in the resulting text. The first test walks a table of reports;
// the later ones cover the text formats, the refusals and a missing print layout.
class ReportCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    makeStatisticsSchool(root_);
    // The name and town are looked for on each PDF of the first test. A fatal failure here keeps
    // the test body from running.
    ASSERT_TRUE(writeOwner({"Szkoła Podstawowa nr 1", "Toruń"}));
  }

  ProcessResult cli(std::vector<std::string> arguments) {
    // The global option has to stand before the subcommand. The list is taken by value, so
    // inserting leaves the caller's arguments as they were.
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  std::string out(const std::string& name) const { return utf8(root_.path() / name); }

  TempDataRoot root_;
};

std::string pdfText(const std::string& pdf) {
  // "-layout" keeps columns side by side and the final "-" sends the text to standard output. The
  // check below is non-fatal because ASSERT macros need a void function; after a failure the
  // caller just searches whatever text came out.
  const ProcessResult text = runProcess("/usr/bin/pdftotext", {"-layout", pdf, "-"});
  EXPECT_EQ(text.exitCode, 0) << text.err;
  return text.out;
}

std::string zipEntry(const std::string& zip, const std::string& entry) {
  // "-p" writes the entry to standard output, so nothing is unpacked into the data root.
  const ProcessResult unzipped = runProcess("/usr/bin/unzip", {"-p", zip, entry});
  EXPECT_EQ(unzipped.exitCode, 0) << unzipped.err;
  return unzipped.out;
}

// One report and the fragments expected in its two files. The arguments leave out the word
// "report"; their first element is the report's name, which also names the output files and the
// failure trace. An empty list checks nothing.
struct Case {
  std::vector<std::string> arguments;
  std::vector<std::string> pdfTexts;
  std::vector<std::string> sheetCells;  // XML of the first sheet
  std::vector<std::string> strings;     // shared strings of the workbook
};

TEST_F(ReportCommands, EveryReportAsPdfAndXlsx) {
  const std::string unit(kStatisticsUnit);
  // Class 1a has three students, so one student is 33%. Averages are printed with a decimal comma
  // but stored in the sheet with a dot: 4,13 in the PDF is 4.13 in the XML. That value agrees with
  // the 1b averages of the CSV test: (4.25 + 4) / 2 = 4.125, rounded to 4.13.
  const std::vector<Case> cases = {
      {{"certificates", "--unit", unit, "--class", "1a"},
       {"Zestawienie świadectw", "z wyróżnieniem", "33%", "bez promocji"},
       {"<v>1</v>"},
       {"z wyróżnieniem 33%", "zwykłe 33%", "bez promocji 33%"}},
      {{"class-ranking", "--unit", unit, "--level", "1"},
       {"Ranking klas", "4,13", "3,75"},
       {"<c r=\"A2\"><v>2</v></c>", "<v>4.13</v>", "<v>3.75</v>"},
       {"1b", "1a"}},
      {{"class-averages", "--unit", unit, "--class", "1a"},
       {"Zestawienie średnich w klasie", "średnia piątkowa", "33%"},
       {"<v>0</v>", "<v>1</v>"},
       {"średnia trójkowa ", "średnia piątkowa"}},
      {{"student-ranking", "--unit", unit, "--class", "1a"},
       {"Ranking uczniów", "Adamska Ewa", "4,25", "brak promocji"},
       {"<v>5</v>", "<v>4.25</v>", "<v>2</v>"},
       {"Adamska Ewa", "Brzęczyk Jan", "z wyróżnieniem", "brak promocji"}},
      {{"student-grades", "--unit", unit, "--class", "1a", "--student", "Hoża Zofia"},
       {"Hoża Zofia", "Religia / Etyka", "Czyta płynnie.", "i koleżeńska."},
       {},
       {"Zachowanie", "Uczennica pilna\ni koleżeńska.", "Religia / Etyka"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    std::vector<std::string> pdfArguments = {"report"};
    pdfArguments.insert(pdfArguments.end(), c.arguments.begin(), c.arguments.end());
    // Copied before the print options are added, so the export runs without --date and --pdf.
    std::vector<std::string> xlsxArguments = pdfArguments;
    const std::string pdf = out(c.arguments[0] + ".pdf");
    const std::string xlsx = out(c.arguments[0] + ".xlsx");
    // A fixed date makes the printed date predictable; it is looked for below.
    pdfArguments.insert(pdfArguments.end(), {"--date", "2026-06-26", "--pdf", pdf});
    xlsxArguments.insert(xlsxArguments.end(), {"--xlsx", xlsx});

    const ProcessResult printed = cli(pdfArguments);
    // Fatal, because without a PDF the text checks below would only add noise. It ends the whole
    // test, so the reports after this one are not tried.
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    // An exact match: standard output holds the path of the written file and nothing else.
    EXPECT_EQ(printed.out, pdf + "\n");
    const std::string text = pdfText(pdf);
    EXPECT_THAT(text, AllOf(HasSubstr("Szkoła Podstawowa nr 1"), HasSubstr("Toruń"),
                            HasSubstr("2026-06-26")));
    for (const std::string& expected : c.pdfTexts) {
      EXPECT_THAT(text, HasSubstr(expected));
    }

    const ProcessResult exported = cli(xlsxArguments);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The mask leaves the nine read, write and execute bits. They must equal 0600, so group and
    // others get no access to a file with students' names and grades.
    EXPECT_EQ(fs::status(fsPath(xlsx)).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    const std::string sheet = zipEntry(xlsx, "xl/worksheets/sheet1.xml");
    for (const std::string& cell : c.sheetCells) {
      EXPECT_THAT(sheet, HasSubstr(cell));
    }
    // Text cells in a sheet can hold just an index into this table, so words are looked for here
    // and numbers in the sheet itself.
    const std::string strings = zipEntry(xlsx, "xl/sharedStrings.xml");
    for (const std::string& expected : c.strings) {
      EXPECT_THAT(strings, HasSubstr(expected));
    }
    EXPECT_THAT(zipEntry(xlsx, "xl/workbook.xml"), HasSubstr("name=\"Zmienne\""));
  }
}

TEST_F(ReportCommands, JsonCsvAndHtml) {
  const std::string unit(kStatisticsUnit);
  const ProcessResult json =
      cli({"report", "class-averages", "--unit", unit, "--class", "1a", "--json"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  // One of three students gives "33%". A band nobody falls into is still listed, with a count of
  // 0, and the trailing space belongs to its label.
  EXPECT_THAT(json.out, AllOf(HasSubstr("\"piec_pr\": \"33%\""), HasSubstr("\"razem\": 3"),
                              HasSubstr("{\"nazwa\": \"średnia trójkowa \", \"ile\": 0}")));

  const ProcessResult csv = cli(
      {"report", "student-ranking", "--unit", unit, "--class", "1b", "--csv", out("ranking.csv")});
  ASSERT_EQ(csv.exitCode, 0) << csv.err;
  const std::string bytes = runProcess("/bin/cat", {out("ranking.csv")}).out;
  // Pins the raw format: CRLF line ends, semicolons between fields since the comma is the decimal
  // sign, a whole average written as 4, and the higher average first.
  EXPECT_THAT(bytes,
              HasSubstr("uczen;srednia;swiadectwo\r\nGil Adam;4,25;zwykłe\r\nFik Ewa;4;zwykłe"));

  const ProcessResult html =
      cli({"report", "certificates", "--unit", unit, "--class", "1b", "--html", out("wykaz.html")});
  ASSERT_EQ(html.exitCode, 0) << html.err;
  // The chart is embedded in the page as SVG. In 1b all certificates are of one kind, hence 100%.
  EXPECT_THAT(runProcess("/bin/cat", {out("wykaz.html")}).out,
              AllOf(HasSubstr("<svg"), HasSubstr("zwykłe 100%")));
}

// Exit code 1 means the report was understood but cannot be made for this choice or data; 2 means
// the command line itself is wrong. A missing unit or class level counts as the first kind, an
// unknown report or no output format as the second.
TEST_F(ReportCommands, RefusalsAreTold) {
  const std::string unit(kStatisticsUnit);
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
    std::string message;
  } cases[] = {
      {{"report", "student-ranking", "--class", "1a", "--json"},
       1,
       "Brak jednostki.: Przed wykonaniem zestawienia należy wybrać jednostkę. "},
      {{"report", "class-ranking", "--unit", unit, "--json"},
       1,
       "Przed wykonaniem zestawienia należy wybrać poziom klasy. "},
      {{"report", "student-ranking", "--unit", unit, "--class", "2a", "--json"},
       1,
       "W podanej klasie nie ma żadnego ucznia z gotowym świadectwem. "},
      {{"report", "certificates", "--unit", "Nie ma", "--class", "1a", "--json"},
       1,
       "Nie ma jednostki „Nie ma”."},
      {{"report", "student-grades", "--unit", unit, "--class", "1a", "--student", "Adamska Ewa",
        "--json"},
       1,
       "wydruk możliwy tylko dla uczniów ze świadectwem opisowym"},
      {{"report", "rankings", "--unit", unit, "--json"}, 2, "nieznane zestawienie „rankings”"},
      {{"report", "certificates", "--unit", unit, "--class", "1a"}, 2, "podaj rodzaj wyniku"},
  };
  for (const auto& c : cases) {
    const ProcessResult result = cli(c.arguments);
    // Here the arguments include "report", so the report's name is at index 1, not 0 as in Case.
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments[1];
    EXPECT_THAT(result.err, HasSubstr(c.message));
    // A refusal writes to the error stream alone, so a script reading the JSON never receives part
    // of a result.
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(ReportCommands, MissingLayoutRefusesThePrint) {
  // Each test has its own data root, so removing the layout does not affect the others.
  fs::remove(root_.path() / "wydruki" / "RankingKlas.xsl");
  const ProcessResult result =
      cli({"report", "class-ranking", "--unit", std::string(kStatisticsUnit), "--level", "1",
           "--pdf", out("ranking.pdf")});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Brak pliku wydruku. Należy ponownie zainstalować program."));
  // The refusal must not leave an empty or partial PDF behind.
  EXPECT_FALSE(fs::exists(fsPath(out("ranking.pdf"))));
}

}  // namespace
}  // namespace cenzurka::test
