// Backup, restore and automatic archive commands of cenzurka-cli, end to end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <map>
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

// The test framework builds a new fixture object for each test, so each starts from its own data
// root and can damage it freely.
class BackupCommandsTest : public ::testing::Test {
 protected:
  // Lays down one student, the accounts file and one phrase file, so that a backup or restore can
  // be checked for each kind of data separately. The contents are plain markers to compare later,
  // not real accounts.
  BackupCommandsTest() {
    root_.makeStudent("Szkoła", "1a", "Nowak Jan");
    root_.writeFile("cenzurka.dbp", "konta");
    root_.writeFile("frazy/zachowanie.csv", "wzorowe\r\n");
  }

  // Puts the data root before the command, as it is an option of the whole program. Tests that
  // need standard input or environment variables call runCli themselves and must pass the data
  // root on their own.
  ProcessResult cli(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"--data-root", utf8(root_.path())});
    return runCli(arguments);
  }

  // Goes through fsPath because the relative names are UTF-8 text with Polish letters.
  fs::path under(std::string_view relative) const { return root_.path() / fsPath(relative); }

  TempDataRoot root_;
};

TEST_F(BackupCommandsTest, BacksUpAndRestores) {
  const std::string archive = utf8(under("archiwum/kopia.CZK"));
  ProcessResult result = cli({"backup", archive, "--phrases", "--templates"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.err,
            "Archiwizacja zakończona: Archiwizacja danych przebiegła pomyślnie! "
            "Plik archiwum: " +
                archive + "\n");
  std::vector<std::string> names;
  ASSERT_TRUE(listZipEntries(fsPath(archive), names));
  // The student is part of each backup, while the phrases and templates are there because of the
  // two options given above.
  EXPECT_THAT(names, Contains("Szkoła/1a/Nowak Jan.xml"));
  EXPECT_THAT(names, Contains("zachowanie.csv"));
  EXPECT_THAT(names, Contains("szablony/szablony.ini"));

  // Without a terminal and without --yes the answer is no.
  result = cli({"backup", archive});
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr("Plik archiwum o podanej nazwie już istnieje"));

  // Removes one student and adds another, so that the state before and after a restore can be told
  // apart.
  fs::remove(under("świadectwa/Szkoła/1a/Nowak Jan.xml"));
  root_.makeStudent("Szkoła", "2b", "Kowalska Ewa");
  result = cli({"restore", archive, "--phrases"});
  EXPECT_EQ(result.exitCode, 1);
  // The refused restore must not have started: the removed student is still absent.
  EXPECT_FALSE(fs::exists(under("świadectwa/Szkoła/1a/Nowak Jan.xml")));

  // The same restore, now with consent. The option stands before the archive name here and after
  // it above; both orders are accepted.
  result = cli({"--yes", "restore", "--phrases", archive});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.err, HasSubstr("Odtwarzanie danych zakończone.: Operacja odtwarzania danych "
                                    "z archiwum wykonana pomyślnie."));
  EXPECT_TRUE(fs::exists(under("świadectwa/Szkoła/1a/Nowak Jan.xml")));
  // A restore replaces the student data and does not merge it: class 2b was added after the
  // backup, so it disappears.
  EXPECT_FALSE(fs::exists(under("świadectwa/Szkoła/2b")));
  EXPECT_TRUE(fs::exists(under("frazy/zachowanie.cs_")));
  // Before replacing anything the restore archives the current data by itself, under a name with
  // the day's date.
  EXPECT_TRUE(fs::exists(under("archiwum/auto") /
                         fsPath("Automatyczna kopia z dnia " + archiveDate() + ".CZK")));
}

TEST_F(BackupCommandsTest, DamagedArchiveLeavesTheData) {
  const std::string archive = utf8(under("archiwum/kopia.CZK"));
  ASSERT_EQ(cli({"backup", archive}).exitCode, 0);
  std::string bytes;
  ASSERT_TRUE(readWholeFile(fsPath(archive), bytes));
  // A ZIP file keeps its directory at the end, so cutting off the second half leaves a file that
  // cannot be opened as an archive.
  ASSERT_TRUE(writeFileAtomically(fsPath(archive), bytes.substr(0, bytes.size() / 2)));
  // Added after the backup and therefore not in the archive: if it is still there at the end, the
  // restore replaced nothing.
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

// Every file under the data root but the archives, with its content.
std::map<std::string, std::string> dataFiles(const fs::path& root) {
  std::map<std::string, std::string> files;
  // Only regular files are recorded, so two trees that differ just in empty folders compare as
  // equal.
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = utf8(entry.path().lexically_relative(root).generic_u8string());
    // Archives carry times; markers come and go with the processes that write.
    if (entry.is_regular_file() && !name.starts_with("archiwum/") &&
        !name.starts_with("znaczniki-zapisu/")) {
      readWholeFile(entry.path(), files[name]);
    }
  }
  return files;
}

// Repeats one restore with the process aborted at its first fault point, then at the second and so
// on, until a run gets through. After each abort an ordinary command is started, and the data must
// then be exactly the state before the restore or exactly the state after it, never a mixture.
TEST_F(BackupCommandsTest, RestoreStoppedAtAnyPointLeavesTheOldDataOrTheNew) {
  const std::string archive = utf8(under("archiwum/kopia.CZK"));
  ASSERT_EQ(cli({"backup", archive, "--templates"}).exitCode, 0);
  // These changes come after the backup, so students, accounts and templates each differ from what
  // the archive holds.
  root_.makeStudent("Szkoła", "2b", "Kowalska Ewa");
  root_.writeFile("cenzurka.dbp", "konta po kopii");
  root_.writeFile("szablony/nowy.xsl", "nowy wzór");
  // The copy lies beside the data root, because reset deletes the root entirely. It is made after
  // the backup and so includes the archive that each run restores.
  const fs::path pristine =
      root_.path().parent_path() / (root_.path().filename().string() + "-wzór");
  fs::copy(root_.path(), pristine, fs::copy_options::recursive);
  const auto reset = [&] {
    fs::remove_all(root_.path());
    fs::copy(pristine, root_.path(), fs::copy_options::recursive);
  };
  const auto old = dataFiles(root_.path());
  // One undisturbed run supplies the finished state to compare with.
  ASSERT_EQ(cli({"--yes", "restore", archive, "--templates"}).exitCode, 0);
  const auto restored = dataFiles(root_.path());
  // If both states were the same, the check in the loop could not tell a finished restore from one
  // that did nothing.
  ASSERT_NE(restored, old);

  int stops = 0;
  // The loop has no upper limit, as the number of fault points is not known here; it ends with the
  // first run that does not abort.
  for (int n = 1;; ++n) {
    SCOPED_TRACE("stopped at point " + std::to_string(n));
    reset();
    // Calls runCli directly, since cli cannot pass an environment. The empty braces are the
    // standard input.
    const ProcessResult stopped =
        runCli({"--data-root", utf8(root_.path()), "--yes", "restore", archive, "--templates"}, {},
               {{"CENZURKA_FAULT_AT", std::to_string(n)}});
    // An abort is reported as 128 plus the signal number, 134 where SIGABRT is 6. Any other code
    // means that point n was not reached.
    if (stopped.exitCode != 128 + SIGABRT) {
      break;
    }
    ++stops;
    // The next start puts the data in order before the command runs.
    const ProcessResult next = cli({"units"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    EXPECT_EQ(next.out, "Szkoła\tGimnazjum\n");
    const auto now = dataFiles(root_.path());
    EXPECT_TRUE(now == old || now == restored);
    // Working names of the restore. One that remained would be taken for an interrupted restore at
    // a later start.
    for (const char* leftover :
         {"świadectwa.poprzednie", "świadectwa.odtwarzane", "szablony.poprzednie",
          "cenzurka.dbp.poprzednie", "odtwarzanie.w-toku"}) {
      EXPECT_FALSE(fs::exists(under(leftover))) << leftover;
    }
  }
  // Proves that the fault setting works: were it ignored, the first run would finish and the loop
  // would end with nothing tested.
  EXPECT_GT(stops, 8);
  // Lies outside the temporary data root, so it has to be deleted here.
  fs::remove_all(pristine);
}

TEST_F(BackupCommandsTest, LeftoversOfAnInterruptedRestoreGoBackBeforeAnythingElse) {
  // A restore killed between its renames left the data beside their places.
  fs::rename(under("świadectwa"), under("świadectwa.poprzednie"));
  // With both originals under their side names and a half-written new folder added, the root looks
  // like a restore stopped midway.
  fs::rename(under("cenzurka.dbp"), under("cenzurka.dbp.poprzednie"));
  root_.writeFile("świadectwa.odtwarzane/Inna/1a/Obcy Jan.xml", "<pół");

  // Even a command that would lay a fresh data root finds them in place.
  const ProcessResult init =
      runCli({"--data-root", utf8(root_.path()), "init", "--admin-password-stdin"}, "Próba-123!\n");
  EXPECT_EQ(init.exitCode, 0) << init.err;
  EXPECT_THAT(init.err, HasSubstr("Przywrócono dane sprzed odtwarzania"));
  EXPECT_TRUE(fs::exists(under("świadectwa/Szkoła/1a/Nowak Jan.xml")));
  std::string accounts;
  ASSERT_TRUE(readWholeFile(under("cenzurka.dbp"), accounts));
  // The old accounts came back before init looked for them, so it did not write new ones with the
  // given password.
  EXPECT_EQ(accounts, "konta");
  EXPECT_FALSE(fs::exists(under("świadectwa.odtwarzane")));
  EXPECT_FALSE(fs::exists(under("świadectwa.poprzednie")));

  // A second restore the same day: its automatic copy holds the students.
  const std::string archive = utf8(under("archiwum/kopia.CZK"));
  ASSERT_EQ(cli({"backup", archive}).exitCode, 0);
  ASSERT_EQ(cli({"--yes", "restore", archive}).exitCode, 0);
  std::vector<std::string> names;
  ASSERT_TRUE(listZipEntries(autoArchivePath(kAutomatycznaKopia), names));
  // The automatic copy is made from the data in place at that moment, so it shows that the
  // students were really put back.
  EXPECT_THAT(names, Contains("Szkoła/1a/Nowak Jan.xml"));
}

TEST_F(BackupCommandsTest, TemporaryFilesOfInterruptedWritesGoAtTheNextStart) {
  // The writer that was killed left its marker.
  const std::vector<std::string> leftovers = {
      "znaczniki-zapisu/Q1w",
      "świadectwa/Szkoła/1a/Nowak Jan.xml.tmpQ1w2E3",
      "cenzurka.ini.tmpAbC123",
      "szablony/szablony.ini.tmp9zZ9zZ",
      "frazy/zachowanie.csv.tmpx1y2z3",
      "archiwum/auto/Promocja z dnia 2026-06-20.CZK.tmp",
      "archiwum/auto/Promocja z dnia 2026-06-20.CZK.tmp.k3Jd8s",
      "archiwum/kopia.CZK.a8Kd0Q"};
  // Names close to the temporary ones that must survive: a user's file ending in plain .tmp among
  // the students, the finished archive, and a copy with a three-letter ending. Cleaning depends on
  // both the folder and the exact form of the name, since .CZK.tmp in archiwum/auto does go.
  const std::vector<std::string> kept = {"świadectwa/Szkoła/1a/notatki.tmp", "archiwum/kopia.CZK",
                                         "archiwum/kopia.CZK.bak"};
  for (const std::string& name : leftovers) {
    root_.writeFile(name, "pół");
  }
  for (const std::string& name : kept) {
    root_.writeFile(name, "dane");
  }
  // The command itself only lists units; the cleaning happens while the program starts.
  ASSERT_EQ(cli({"units"}).exitCode, 0);
  for (const std::string& name : leftovers) {
    EXPECT_FALSE(fs::exists(under(name))) << name;
  }
  for (const std::string& name : kept) {
    EXPECT_TRUE(fs::exists(under(name))) << name;
  }
}

TEST_F(BackupCommandsTest, MakesAutomaticArchivesOfKnownLabels) {
  ProcessResult result = cli({"auto-archive", "Import z Cenzurki 5.4"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const fs::path archive =
      under("archiwum/auto") / fsPath("Import z Cenzurki 5.4 z dnia " + archiveDate() + ".CZK");
  // Standard output holds nothing but the path, so a calling script can use it directly.
  EXPECT_EQ(result.out, utf8(archive) + "\n");
  std::vector<std::string> names;
  ASSERT_TRUE(listZipEntries(archive, names));
  // The full list is compared: folders have entries of their own, and neither accounts nor phrases
  // get into this archive.
  EXPECT_EQ(names, (std::vector<std::string>{"Szkoła/", "Szkoła/1a/", "Szkoła/1a/Nowak Jan.xml"}));

  // The label becomes part of a file name, so one outside the known set is refused as a bad
  // command line, which is exit code 2.
  result = cli({"auto-archive", "../Promocja"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_THAT(result.err, HasSubstr("nieznana etykieta „../Promocja”"));
}

TEST_F(BackupCommandsTest, RejectsBadCommandLines) {
  // In turn: no archive name, two archive names, and an option that restore does not know.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"backup", "--phrases"},
        std::vector<std::string>{"backup", "a.CZK", "b.CZK"},
        std::vector<std::string>{"restore", "a.CZK", "--wzory"}}) {
    EXPECT_EQ(cli(arguments).exitCode, 2) << arguments.back();
  }
  const ProcessResult missing = cli({"--yes", "restore", utf8(under("brak.CZK"))});
  // The command is well formed but cannot be carried out, hence 1 and not 2.
  EXPECT_EQ(missing.exitCode, 1);
  // Compared as a whole, so no question may come before the message: the file is looked for first.
  EXPECT_EQ(missing.err, "Plik nie istnieje: Podany plik archiwum nie istnieje na dysku.\n");
}

}  // namespace
}  // namespace cenzurka::test
