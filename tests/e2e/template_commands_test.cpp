// Template catalogue commands of cenzurka-cli, end to end on a temporary data root.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "store/paths.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

// Takes certificate templates through adding, listing, binding, rendering and deletion, one
// cenzurka-cli run per step, with the files of the data root carrying the state from step to step.
// The steps of the two long tests therefore depend on their order. Binding shows in a student's
// XML as the stylesheet line, which secondLine() reads and from which boundPage() cuts the page's
// file name. The last test is a table of bad arguments and their exit codes.
std::string secondLine(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(file, bytes));
  // Skips the two bytes of the first CRLF. The file must use CRLF line ends, and the second line
  // must be ended by one too.
  const std::size_t start = bytes.find("\r\n") + 2;
  return bytes.substr(start, bytes.find("\r\n", start) - start);
}

// The page file named on the stylesheet line.
std::string boundPage(const fs::path& file) {
  const std::string line = secondLine(file);
  // 9 is the length of "szablony/". The last quote on the line closes href, so
  // href="../../../szablony/MEN-I_44_2 próba_2.xsl" gives "MEN-I_44_2 próba_2.xsl".
  const std::size_t start = line.find("szablony/") + 9;
  return line.substr(start, line.rfind('"') - start);
}

// Each test starts with its own data root and makes the students it needs.
class TemplateCommandsTest : public ::testing::Test {
 protected:
  ProcessResult cli(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  TempDataRoot root_;
};

TEST_F(TemplateCommandsTest, AddsListsBindsAndDeletesATemplate) {
  ProcessResult result = cli({"add-template", "MEN-I/44/2 próba", "--pages", "3", "--school-kind",
                              "Technikum", "--description", "Wzór do prób"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "MEN-I/44/2 próba\n");
  // One file per page, numbered from 1. The slashes of the template's name become underscores, so
  // they do not create subfolders.
  for (int page = 1; page <= 3; ++page) {
    EXPECT_TRUE(fs::exists(root_.path() /
                           fsPath("szablony/MEN-I_44_2 próba_" + std::to_string(page) + ".xsl")));
  }

  // The source given with --copy-of takes the place of --pages and --school-kind.
  result = cli({"add-template", "Arkusz próba", "--copy-of", "MEN-I/44/2 próba", "--sheet"});
  ASSERT_EQ(result.exitCode, 0) << result.err;

  result = cli({"templates", "--kind", "swiadectwo", "--school-kind", "Technikum"});
  EXPECT_EQ(result.exitCode, 0);
  // A listed line is the name, a tab and the description. The tab in the pattern keeps a longer
  // name with the same beginning from matching.
  EXPECT_THAT(result.out, HasSubstr("MEN-I/44/2 próba\tWzór do prób\n"));
  result = cli({"templates", "--school-kind", "Technikum", "--only-new"});
  EXPECT_THAT(result.out, HasSubstr("MEN-I/44/2 próba\t"));
  result = cli({"templates", "--school-kind", "Gimnazjum"});
  EXPECT_THAT(result.out, Not(HasSubstr("MEN-I/44/2 próba")));

  result = cli({"add-template", "MEN-I/44/2 próba", "--pages", "1", "--school-kind", "Technikum"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(result.err, "Istniejąca nazwa: Taki wzór już istnieje\n");

  const fs::path student = root_.makeStudent("Szkoła", "1a", "Nowak Jan");
  result = cli({"bind", utf8(student), "MEN-I/44/2 próba", "2"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The link is relative to the student's file, which lies three folders below the data root:
  // certificates, unit, class. Hence the three "../".
  EXPECT_EQ(secondLine(student),
            "<?xml-stylesheet type=\"text/xsl\" href=\"../../../szablony/MEN-I_44_2 próba_2.xsl\" "
            "?>");
  // The template has pages 1 to 3. Asking for page 4 fails and must leave the earlier binding to
  // page 2 in place.
  result = cli({"bind", utf8(student), "MEN-I/44/2 próba", "4"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Brak strony wzoru: "));
  EXPECT_THAT(secondLine(student), HasSubstr("próba_2.xsl"));

  // In use by a student: refused even with --yes; unused: removed with its pages.
  ASSERT_EQ(cli({"attr", utf8(student), "wzor", "MEN-I/44/2 próba"}).exitCode, 0);
  result = cli({"--yes", "delete-template", "MEN-I/44/2 próba"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err,
              HasSubstr("Nie można usunąć wzoru: Ten wzór jest przypisany przynajmniej jednemu "
                        "uczniowi i nie można go usunąć."));
  // The attribute alone decides whether the template counts as used: the stylesheet line still
  // names page 2, yet the deletion below succeeds.
  ASSERT_EQ(cli({"attr", utf8(student), "wzor", ""}).exitCode, 0);
  // Answering no counts as a failed command and keeps the pages. It has to be tried before the
  // --yes run, which removes them.
  result = cli({"--no", "delete-template", "MEN-I/44/2 próba"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(fs::exists(root_.path() / fsPath("szablony/MEN-I_44_2 próba_1.xsl")));
  result = cli({"--yes", "delete-template", "MEN-I/44/2 próba"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_FALSE(fs::exists(root_.path() / fsPath("szablony/MEN-I_44_2 próba_1.xsl")));
  EXPECT_THAT(cli({"templates"}).out, Not(HasSubstr("MEN-I/44/2 próba\t")));
}

TEST_F(TemplateCommandsTest, RendersTheBoundPageOfADeliveredTemplate) {
  const fs::path student = root_.makeStudent("Szkoła", "1a", "Żak Łucja");
  ProcessResult result = cli({"templates", "--kind", "swiadectwo"});
  ASSERT_EQ(result.exitCode, 0);
  // Takes the name up to the first tab, so the test does not depend on what the delivered
  // templates are called.
  const std::string firstTemplate = result.out.substr(0, result.out.find('\t'));
  ASSERT_FALSE(firstTemplate.empty());
  ASSERT_EQ(cli({"bind", utf8(student), firstTemplate, "1"}).exitCode, 0);

  result = cli({"render", utf8(student)});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The file is named surname first, the page prints the given name first.
  EXPECT_THAT(result.out, HasSubstr("Łucja Żak"));
  const fs::path output = root_.path() / "strona.html";
  ASSERT_EQ(cli({"render", utf8(student), "-o", utf8(output)}).exitCode, 0);
  std::string html;
  ASSERT_TRUE(readWholeFile(output, html));
  // The file written with -o must hold the same bytes as the page sent to standard output.
  EXPECT_EQ(html, result.out);

  // Several files: each page into the folder, one line per file.
  const fs::path other = root_.makeStudent("Szkoła", "2a", "Żak Łucja");
  ASSERT_EQ(cli({"bind", utf8(other), firstTemplate, "1"}).exitCode, 0);
  // Not created here, so the command has to make the folder itself, non-ASCII name included.
  const fs::path folder = root_.path() / fsPath("strony ż");
  result = cli({"render", "--unit", "Szkoła", "-o", utf8(folder)});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const fs::path first = folder / fsPath("Żak Łucja.html");
  const fs::path second = folder / fsPath("Żak Łucja (2).html");
  // Also fixes the order: class 1a before 2a, each line giving the source, a tab and the page
  // written.
  EXPECT_EQ(result.out,
            utf8(student) + "\t" + utf8(first) + "\n" + utf8(other) + "\t" + utf8(second) + "\n");
  ASSERT_TRUE(readWholeFile(first, html));
  EXPECT_THAT(html, HasSubstr("Łucja Żak"));
  EXPECT_TRUE(fs::exists(second));
  EXPECT_EQ(cli({"render", utf8(student), utf8(other)}).exitCode, 2);  // no folder given
  // A page that cannot take its place is told and fails the run.
  const fs::path blocked = root_.path() / fsPath("strony zajęte");
  // A folder already holding the page's name makes the write fail. Unlike removed write
  // permission, this also stops a process running as root.
  fs::create_directories(blocked / fsPath("Żak Łucja.html"));
  result = cli({"render", "--unit", "Szkoła", "-o", utf8(blocked)});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Błąd zapisu"));

  // Kept for last, since both students are bound to this page and no rendering above would work
  // without it.
  fs::remove(root_.path() / "szablony" / fsPath(boundPage(student)));
  result = cli({"render", utf8(student)});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Błąd wyświetlania strony: "));
}

// Code 2 is for arguments wrong in themselves, 1 for well-formed ones naming something that does
// not exist. The two bind rows show the order of the checks: with the same unknown template, page
// 1 gives 1, but page 0 is refused as a usage error.
TEST_F(TemplateCommandsTest, RefusesBadArguments) {
  const struct {
    std::vector<std::string> arguments;
    int exitCode;
  } cases[] = {
      {{"templates", "--kind", "dyplom"}, 2},
      {{"templates", "--school-kind", "Uniwersytet"}, 2},
      {{"add-template", "X", "--pages", "2"}, 2},
      {{"add-template", "X", "--pages", "dwie", "--school-kind", "Technikum"}, 2},
      {{"add-template", "X", "--copy-of", "Nie ma"}, 1},
      {{"bind", "plik.xml", "Nie ma", "1"}, 1},
      {{"bind", "plik.xml", "Nie ma", "0"}, 2},
      {{"delete-template", "Nie ma"}, 1},
      {{"render", "plik.xml", "-x", "a.html"}, 2},
  };
  for (const auto& c : cases) {
    const ProcessResult result = cli(c.arguments);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments[0] << " " << result.err;
  }
}

}  // namespace
}  // namespace cenzurka::test
