// The README's command table against what cenzurka-cli --help prints, and the unit defaults the
// CLI shares with the units view.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "registry/units.h"
#include "store/paths.h"
#include "store/settings.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;

// Command name -> synopsis, from the rows "| `command synopsis` | ... |" of the README.
std::map<std::string, std::string> readmeSynopses() {
  // The README is found from the source data folder set at build time, so the working directory
  // does not matter. If it cannot be opened the map stays empty, and the comparison with the help
  // fails.
  std::ifstream file(fs::path(CENZURKA_SOURCE_DATA_DIR) / ".." / "README.md");
  std::map<std::string, std::string> synopses;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.starts_with("| `")) {
      continue;
    }
    // The synopsis starts after the three characters "| `". Its end is searched as "` |", so an
    // escaped "|" within the synopsis does not cut it short.
    const std::size_t end = line.find("` |", 3);
    std::string synopsis = line.substr(3, end - 3);
    // A "|" inside a table cell is written "\|".
    for (std::size_t at = synopsis.find("\\|"); at != std::string::npos;
         at = synopsis.find("\\|", at)) {
      // Removing the backslash leaves the "|" at the same position, so the search goes on from
      // there: "a\|b" becomes "a|b".
      synopsis.erase(at, 1);
    }
    // The key is the text up to the first space; for a command without arguments find gives npos
    // and the whole synopsis is the key.
    synopses[synopsis.substr(0, synopsis.find(' '))] = synopsis;
  }
  return synopses;
}

// Command name -> synopsis, from the lines "  command synopsis" of --help.
std::map<std::string, std::string> helpSynopses() {
  const ProcessResult result = runCli({"--help"});
  EXPECT_EQ(result.exitCode, 0);
  std::istringstream lines(result.out);
  const std::string commands = "Polecenia:";
  std::map<std::string, std::string> synopses;
  bool inCommands = false;
  std::string line;
  while (std::getline(lines, line)) {
    // Lines count after the heading and up to the first empty line. Exactly two spaces of
    // indentation mark a synopsis, while deeper lines are passed over.
    if (line == commands) {
      inCommands = true;
    } else if (inCommands && line.starts_with("  ") && !line.starts_with("   ")) {
      const std::string synopsis = line.substr(2);
      synopses[synopsis.substr(0, synopsis.find(' '))] = synopsis;
    } else if (inCommands && line.empty()) {
      break;
    }
  }
  return synopses;
}

TEST(ReadmeCommandsTest, EveryCommandOfHelpStandsInTheReadmeWithTheSameSynopsis) {
  const std::map<std::string, std::string> help = helpSynopses();
  // Two empty maps would be equal, so this makes sure that the parsing of the help found the
  // commands.
  ASSERT_GT(help.size(), 30u);
  EXPECT_EQ(readmeSynopses(), help);
}

// The first case takes its expected values from a fresh UnitForm, so the CLI and the view cannot
// drift apart unnoticed. In the others the setting that the option does not touch is expected to
// be on.
TEST(AddUnitTest, ANewUnitHasTheUnitsViewDefaultsUnlessAnOptionUnticksThem) {
  const TempDataRoot root;
  const UnitForm view;
  const struct {
    std::vector<std::string> options;
    bool autoPromocja;
    bool tylkoNoweWzory;
  } cases[] = {
      {{}, view.autoPromocja, view.tylkoNoweWzory},
      {{"--only-new"}, true, true},
      {{"--all-templates"}, true, false},
      {{"--no-auto-promotion"}, false, true},
  };
  int number = 0;
  for (const auto& c : cases) {
    // A new unit for each case keeps the settings of an earlier one from showing through.
    const std::string unit = "Szkoła " + std::to_string(++number);
    std::vector<std::string> arguments{"--data-root", utf8(root.path()), "add-unit",
                                       unit,          "--kind",          "Technikum"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ProcessResult result = runCli(arguments);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const UnitSettings settings = readUnitSettings(unit);
    EXPECT_EQ(settings.autoPromocja, c.autoPromocja) << unit;
    EXPECT_EQ(settings.tylkoNoweWzory, c.tylkoNoweWzory) << unit;
  }
  // The two template options contradict each other, so together they are a usage error and neither
  // wins.
  const ProcessResult both = runCli({"--data-root", utf8(root.path()), "add-unit", "Szkoła 9",
                                     "--kind", "Technikum", "--only-new", "--all-templates"});
  EXPECT_EQ(both.exitCode, 2);
  EXPECT_THAT(both.err, ::testing::HasSubstr("polecenie add-unit przyjmuje argumenty"));
}

}  // namespace
}  // namespace cenzurka::test
