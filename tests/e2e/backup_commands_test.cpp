// Backup, restore and automatic archive commands of cenzurka-cli, end to end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/backup.h"
#include "platform/zip_archive.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "support/run_process.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::HasSubstr;

class BackupCommandsTest : public ::testing::Test {
 protected:
  BackupCommandsTest() {
    root_.makeStudent("Szkoła", "1a", "Nowak Jan");
    root_.writeFile("cenzurka.dbp", "konta");
    root_.writeFile("frazy/zachowanie.csv", "wzorowe\r\n");
  }

  ProcessResult cli(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  fs::path under(std::string_view relative) const { return root_.path() / fsPath(relative); }

  TempDataRoot root_;
};

TEST_F(BackupCommandsTest, BacksUpAndRestores) {
  const std::string archive = utf8(under("archiwum/kopia.CZK"));
  ProcessResult result = cli({"backup", archive, "--phrases", "--templates"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err, "Archiwizacja zakończona: Archiwizacja danych przebiegła pomyślnie!\n");
  std::vector<std::string> names;
  ASSERT_TRUE(listZipEntries(fsPath(archive), names));
  EXPECT_THAT(names, Contains("Szkoła/1a/Nowak Jan.xml"));
  EXPECT_THAT(names, Contains("zachowanie.csv"));
  EXPECT_THAT(names, Contains("szablony/szablony.ini"));

  // Without a terminal and without --yes the answer is no.
  result = cli({"backup", archive});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Plik archiwum o podanej nazwie już istnieje"));

  fs::remove(under("świadectwa/Szkoła/1a/Nowak Jan.xml"));
  root_.makeStudent("Szkoła", "2b", "Kowalska Ewa");
  result = cli({"restore", archive, "--phrases"});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_FALSE(fs::exists(under("świadectwa/Szkoła/1a/Nowak Jan.xml")));

  result = cli({"--yes", "restore", "--phrases", archive});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("Odtwarzanie danych zakończone.: Operacja odtwarzania danych "
                                    "z archiwum wykonana pomyślnie."));
  EXPECT_TRUE(fs::exists(under("świadectwa/Szkoła/1a/Nowak Jan.xml")));
  EXPECT_FALSE(fs::exists(under("świadectwa/Szkoła/2b")));
  EXPECT_TRUE(fs::exists(under("frazy/zachowanie.cs_")));
  EXPECT_TRUE(fs::exists(under("archiwum/auto") /
                         fsPath("Automatyczna kopia z dnia " + archiveDate() + ".CZK")));
}

TEST_F(BackupCommandsTest, DamagedArchiveLeavesTheData) {
  const std::string archive = utf8(under("archiwum/kopia.CZK"));
  ASSERT_EQ(cli({"backup", archive}).exitCode, 0);
  std::string bytes;
  ASSERT_TRUE(readWholeFile(fsPath(archive), bytes));
  ASSERT_TRUE(writeFileAtomically(fsPath(archive), bytes.substr(0, bytes.size() / 2)));
  root_.makeStudent("Szkoła", "2b", "Kowalska Ewa");

  const ProcessResult result = cli({"--yes", "restore", archive});
  EXPECT_EQ(result.exitCode, 1);
  // The reason follows the message: which file, and why.
  EXPECT_THAT(result.err, HasSubstr("[t/n] t (--yes)\nOdtwarzanie danych zakończone.: Operacja "
                                    "odtwarzania danych z archiwum nie powiodła się. Nie można "
                                    "otworzyć archiwum " +
                                    archive + ": to nie jest archiwum ZIP"));
  EXPECT_TRUE(fs::exists(under("świadectwa/Szkoła/1a/Nowak Jan.xml")));
  EXPECT_TRUE(fs::exists(under("świadectwa/Szkoła/2b/Kowalska Ewa.xml")));
}

TEST_F(BackupCommandsTest, MakesAutomaticArchivesOfKnownLabels) {
  ProcessResult result = cli({"auto-archive", "Import z Cenzurki 5.4"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const fs::path archive =
      under("archiwum/auto") / fsPath("Import z Cenzurki 5.4 z dnia " + archiveDate() + ".CZK");
  EXPECT_EQ(result.out, utf8(archive) + "\n");
  std::vector<std::string> names;
  ASSERT_TRUE(listZipEntries(archive, names));
  EXPECT_EQ(names, (std::vector<std::string>{"Szkoła/", "Szkoła/1a/", "Szkoła/1a/Nowak Jan.xml"}));

  result = cli({"auto-archive", "../Promocja"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(result.err, HasSubstr("nieznana etykieta „../Promocja”"));
}

TEST_F(BackupCommandsTest, RejectsBadCommandLines) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"backup", "--phrases"},
        std::vector<std::string>{"backup", "a.CZK", "b.CZK"},
        std::vector<std::string>{"restore", "a.CZK", "--wzory"}}) {
    EXPECT_EQ(cli(arguments).exitCode, 2) << arguments.back();
  }
  const ProcessResult missing = cli({"--yes", "restore", utf8(under("brak.CZK"))});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.err, "Plik nie istnieje: Podany plik archiwum nie istnieje na dysku.\n");
}

}  // namespace
}  // namespace cenzurka::test
