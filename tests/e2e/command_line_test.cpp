// How every command of cenzurka-cli reads its own arguments: what a usage error says, and which
// words pass as values.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/paths.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

using ::testing::EndsWith;
using ::testing::StartsWith;

const std::string kUsageLines =
    "Użycie: cenzurka-cli [--data-root KATALOG] [--yes|--no] POLECENIE [ARGUMENTY...]\n"
    "Lista poleceń: cenzurka-cli --help\n";

class CommandLineTest : public ::testing::Test {
 protected:
  CommandLineTest() : file_(utf8(root_.makeStudent("Szkoła", "1a", "Nowak Jan"))) {}

  ProcessResult cli(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  TempDataRoot root_;
  const std::string file_;
};

// A refused value: the check's reason alone. Another problem that can be named: the problem,
// then the command's usage line. A command line of the wrong shape: the usage line alone.
TEST_F(CommandLineTest, AUsageErrorNamesWhatIsWrongAndHowToCallTheCommand) {
  const struct {
    std::vector<std::string> arguments;
    std::string reason;  // the first line, exactly when `whole`, else its start
    bool whole;
  } cases[] = {
      {{"classes", "Szkoła", "1a"}, "polecenie classes przyjmuje argumenty: JEDNOSTKA", true},
      {{"templates-backup", "teraz"}, "polecenie templates-backup nie przyjmuje argumentów", true},
      {{"lock", "--force", file_},
       "nieznana opcja „--force”; polecenie lock przyjmuje argumenty: PLIK",
       true},
      {{"print-list", "by-name", "Szkoła", "-o"},
       "brak wartości opcji -o; polecenie print-list przyjmuje argumenty: ",
       false},
      {{"transfer", file_, "--column", "2"},
       "podaj kierunek --to sheet|certificate; polecenie transfer przyjmuje argumenty: PLIK "
       "--column N --to sheet|certificate",
       true},
      {{"number", "Szkoła", "1a", "--page", "0x8"},
       "numer strony arkusza to liczba, np. --page 2",
       true},
      {{"number", "Szkoła", "1a", "--page", "-1"},
       "numer strony arkusza to liczba, np. --page 2",
       true},
      {{"decline"}, "decline przyjmuje: list | set NAZWA MIEJSCOWNIK | apply", true},
      {{"decline", "sort"}, "decline przyjmuje: list | set NAZWA MIEJSCOWNIK | apply", true},
      {{"decline", "list", "wszystko"},
       "polecenie decline przyjmuje argumenty: list | set NAZWA MIEJSCOWNIK | apply",
       true},
      {{"report", "certificates", "--unit", "Szkoła", "--json", "--csv", "a.csv"},
       "podaj tylko jeden rodzaj wyniku; polecenie report przyjmuje argumenty: ",
       false},
      {{"report", "certificates", "--unit", "Szkoła", "--date", "1.09.2026", "--json"},
       "data to RRRR-MM-DD",
       true},
      {{"print", "Szkoła", "--font", "Arial", "--no-font", "--pdf", "a.pdf"},
       "polecenie print przyjmuje argumenty: ",
       false},
      {{"download-templates", "--yes", "--no"},
       "polecenie download-templates przyjmuje argumenty: [--yes|--no] [--repeat]",
       true},
      {{"set-service-key", "--on"},
       "polecenie set-service-key przyjmuje tylko opcję --off; klucz czyta z terminala albo ze "
       "standardowego wejścia",
       true},
  };
  for (const auto& c : cases) {
    const ProcessResult result = cli(c.arguments);
    EXPECT_EQ(result.exitCode, 2) << c.reason;
    EXPECT_EQ(result.out, "") << c.reason;
    EXPECT_THAT(result.err, EndsWith(kUsageLines)) << c.reason;
    const std::string first = result.err.substr(0, result.err.find('\n'));
    if (c.whole) {
      EXPECT_EQ(first, "cenzurka-cli: " + c.reason);
    } else {
      EXPECT_THAT(first, StartsWith("cenzurka-cli: " + c.reason));
    }
  }
}

// Words of commands that take only words pass as they are, even when they look like options.
TEST_F(CommandLineTest, AValueThatLooksLikeAnOptionIsStoredAsItIs) {
  for (const std::string value : {"-5", "-brak uwag", "--", "--yes"}) {
    ASSERT_EQ(cli({"set", file_, "./uczen/uwagi", value}).exitCode, 0) << value;
    const ProcessResult read = cli({"get", file_, "./uczen/uwagi"});
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, value + "\n");
  }
}

// Numbers are decimal: a leading zero is no octal number, so "08" is eight.
TEST_F(CommandLineTest, ANumberWithALeadingZeroIsDecimal) {
  const ProcessResult result =
      cli({"--yes", "number", "Szkoła", "1a", "--page", "08", "--student", "Nikt"});
  EXPECT_EQ(result.exitCode, 1) << result.err;
  EXPECT_THAT(result.err, ::testing::HasSubstr("nie ma ucznia „Nikt”"));
}

}  // namespace
}  // namespace cenzurka::test
