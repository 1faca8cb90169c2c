/*
 * Exercises archiving and restoring on real files in a temporary data root: the automatic
 * archives, the backups a user asks for and the restores that replace the data. The fixture lays
 * out a small tree of students, templates, pictures, phrases and accounts, and a scripted dialog
 * object hands out queued answers while it records the questions and messages. Restore tests
 * mostly back up, change the data, restore and then compare snapshots of whole folders. The order
 * matters: a snapshot has to be taken on the right side of the backup or of the change, because
 * all steps work on the same root.
 */
#include "app/backup.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/zip_archive.h"
#include "store/paths.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::RecordedMessage;
using test::RecordedQuestion;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// The success message names the file the archive went to.
RecordedMessage sukcesArchiwizacji(const fs::path& archive) {
  // A function, not a constant like the messages below, because the text ends with the path of the
  // archive.
  return {"Archiwizacja danych przebiegła pomyślnie!\r\nPlik archiwum: " + utf8(archive),
          "Archiwizacja zakończona", Icon::Information};
}
const RecordedMessage kBladDanych{
    "Nie można zarchiwizować danych. Proszę sprawdzić czy na dysku znajduje się wystarczająca "
    "ilość miejsca.",
    "Błąd eksportu", Icon::Warning};
const RecordedMessage kOdtwarzanieUdane{
    "Operacja odtwarzania danych z archiwum wykonana pomyślnie. Program zostanie teraz "
    "zamknięty – należy uruchomić go ponownie.",
    "Odtwarzanie danych zakończone.", Icon::Information};
// Failed restores add "\r\n" and further text to this message, so the tests compare the beginning
// of the text and the caption.
const RecordedMessage kOdtwarzanieNieudane{
    "Operacja odtwarzania danych z archiwum nie powiodła się.", "Odtwarzanie danych zakończone.",
    Icon::Warning};
// The only question here that defaults to No: a stray Enter must not wipe the students.
const RecordedQuestion kPytanieOdtwarzanie{
    "Operacja odtwarzania danych spowoduje usunięcie wszystkich danych uczniów w programie \r\n"
    "i zastąpienie ich danymi odtwarzanymi z archiwum. Czy chcesz kontynuować?",
    "Czy usunąć wszystkie istniejące świadectwa?", Icon::Question, Buttons::YesNoDefaultNo};

// Binary, so line ends such as "\r\n" are compared as stored. A file that cannot be opened gives
// an empty string.
std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file and folder under `folder` with the content of each file ("/" ends a folder).
std::map<std::string, std::string> snapshot(const fs::path& folder) {
  // Keys are relative to `folder`, so trees at different places can be compared, for instance an
  // unpacked copy with the original. The map sorts them, so the order in which the disk lists
  // files does not matter.
  std::map<std::string, std::string> result;
  // A missing folder gives the same empty map as an existing empty one.
  if (!fs::exists(folder)) {
    return result;
  }
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = utf8(entry.path().lexically_relative(folder).generic_string());
    if (entry.is_directory()) {
      // Folders get entries of their own, so a lost or extra empty folder shows up as a difference
      // too.
      result[name + "/"] = "";
    } else {
      result[name] = read(entry.path());
    }
  }
  return result;
}

// Names come in the order the archive holds them, which the test of the accounts being last
// depends on. A failed listing fails the test here, but the caller goes on with whatever names it
// has.
std::vector<std::string> entries(const fs::path& archive) {
  std::vector<std::string> names;
  const Status listed = listZipEntries(archive, names);
  EXPECT_TRUE(listed) << listed.error();
  return names;
}

// Makes a folder immutable while it lives, so that even root cannot rename it; false when the
// file system or the privileges do not allow it.
class ImmutableFolder {
 public:
  // set_ becomes true only when the folder was opened and the flag was really set. The caller has
  // to ask isSet(), since the constructor reports nothing by itself.
  explicit ImmutableFolder(const fs::path& folder)
      : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
    set_ = fd_ >= 0 && setImmutable(true);
  }
  // The flag goes first, because clearing it needs the open descriptor. A folder left immutable
  // could not be deleted with the temporary root.
  ~ImmutableFolder() {
    if (set_) {
      setImmutable(false);
    }
    if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  // A copy would share the descriptor, and the first of the two destroyed would unlock the folder
  // and close it under the other.
  ImmutableFolder(const ImmutableFolder&) = delete;
  ImmutableFolder& operator=(const ImmutableFolder&) = delete;

  bool isSet() const { return set_; }

 private:
  // Reads the present flags and changes one bit, so other attributes of the folder survive both
  // locking and unlocking.
  bool setImmutable(bool on) {
    int flags = 0;
    if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) {
      return false;
    }
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }

  int fd_;
  bool set_ = false;
};

class BackupTest : public ::testing::Test {
 protected:
  BackupTest() {
    root_.makeStudent("Szkoła nr 1", "3a", "Kowalski Jan");
    root_.makeUnit("Szkoła nr 1", {"Szkoła podstawowa", true, false});
    // A hidden file inside a class belongs to the data and has to be archived, unlike the .svn
    // folders below.
    root_.writeFile("świadectwa/Szkoła nr 1/3a/.ukryty", "ukryty");
    root_.writeFile("świadectwa/Szkoła nr 1/3a/common.ini", "[Wspolne]\r\n");
    root_.writeFile("frazy/oceny.csv", "bardzo dobrze\r\n");
    root_.writeFile("cenzurka.dbp", "konta A");
    // A sub-folder, a space and Polish letters in one path, to check that entry names survive
    // packing and unpacking.
    root_.writeFile("szablony/tła/tło A.png", "tło");
    root_.writeFile("szablony/.svn/entries", "svn");
    root_.writeFile("pictures/.svn/entries", "svn");
    // Made up front because a backup into a folder that does not exist fails, as
    // BackupFailuresHaveTheirMessages shows.
    fs::create_directories(archiveFolder());
  }

  fs::path under(std::string_view relative) const { return underDataRoot(relative); }

  // The grammatical ending that a restore repairs.
  void spoilEnding(const fs::path& student) const {
    // Writes an ending that a restore corrects: for Kowalski Jan the field must come back as "-",
    // so "k" makes the repair visible.
    TXMLParser document;
    ASSERT_TRUE(document.load(student));
    document.writeField(pola::kKalubkreska, "k");
    ASSERT_TRUE(document.save(student));
  }

  // Loads the document afresh, so the value is the one on disk after the restore.
  static std::string ending(const fs::path& student) {
    TXMLParser document;
    EXPECT_TRUE(document.load(student));
    return document.readField(pola::kKalubkreska);
  }

  // Takes a backup that must succeed with the success message alone. Each call uses the same file,
  // so a later call replaces the archive of an earlier one.
  fs::path backUp(const BackupOptions& options) {
    const fs::path archive = archiveFolder() / "kopia.CZK";
    // With the old archive gone, the question about replacing it is not asked, and the dialog
    // needs no scripted answer.
    fs::remove(archive);
    test::ScriptedRozmowa rozmowa;
    EXPECT_TRUE(backUpData(archive, options, rozmowa));
    EXPECT_THAT(rozmowa.messages, ElementsAre(sukcesArchiwizacji(archive)));
    return archive;
  }

  // What the user changes after the backup.
  void changeEverything() const {
    // Covers each kind of change: a student deleted, a unit added, the accounts overwritten, a
    // template deleted and another added, a picture added. A restore that merged instead of
    // replacing would leave the additions behind.
    fs::remove(under("świadectwa/Szkoła nr 1/3a/Kowalski Jan.xml"));
    root_.makeStudent("Szkoła nr 2", "1b", "Nowak Ewa");
    root_.writeFile("cenzurka.dbp", "konta B");
    fs::remove(under("szablony/tła/tło A.png"));
    root_.writeFile("szablony/nowy.xsl", "nowy");
    root_.writeFile("pictures/nowy.gif", "nowy");
  }

  test::TempDataRoot root_;
};

TEST_F(BackupTest, AutomaticArchiveHoldsTheTreeAndForThePromotionTheTemplates) {
  const fs::path archive = AutoArchiwum(kImportZSOU);
  ASSERT_FALSE(archive.empty());
  // The full content in order. Names start at the unit, not at świadectwa, and are sorted by
  // bytes: ".ukryty" before "Kowalski Jan.xml" before "common.ini". Phrases, templates and
  // accounts must not appear.
  const std::vector<std::string> expected = {"Szkoła nr 1/",
                                             "Szkoła nr 1/3a/",
                                             "Szkoła nr 1/3a/.ukryty",
                                             "Szkoła nr 1/3a/Kowalski Jan.xml",
                                             "Szkoła nr 1/3a/common.ini",
                                             "Szkoła nr 1/common.ini"};
  EXPECT_EQ(entries(archive), expected);

  const std::vector<std::string> promotion = entries(AutoArchiwum(kPromocja));
  // The promotion archive holds everything the plain one does, with the templates and pictures in
  // addition.
  for (const std::string& name : expected) {
    EXPECT_THAT(promotion, Contains(name));
  }
  for (const char* name : {"szablony/", "szablony/tła/tło A.png", "szablony/szablony.ini",
                           "szablony/puste_swiadectwo.xml", "pictures/", "pictures/orzel.gif"}) {
    EXPECT_THAT(promotion, Contains(name));
  }
  // Even with templates included, the .svn folders, the accounts and the phrases stay out of an
  // automatic archive.
  for (const std::string& name : promotion) {
    EXPECT_EQ(name.find(".svn"), std::string::npos) << name;
    EXPECT_NE(name, "cenzurka.dbp");
    EXPECT_FALSE(name.ends_with(".csv")) << name;
  }
}

TEST_F(BackupTest, ArchiveNamesCarryTheLabelAndTheIsoDate) {
  EXPECT_TRUE(std::regex_match(archiveDate(), std::regex(R"(\d{4}-\d{2}-\d{2})")));
  EXPECT_EQ(proposedArchiveName(), "Archiwum z dnia " + archiveDate() + ".CZK");
  for (const std::string_view label : kAutoArchiwumLabels) {
    const fs::path archive = AutoArchiwum(label);
    EXPECT_EQ(archive, under("archiwum/auto") /
                           fsPath(std::string(label) + " z dnia " + archiveDate() + ".CZK"));
    EXPECT_TRUE(fs::is_regular_file(archive)) << label;
  }
  // Counts the files in the folder; {} is the end iterator. Two labels sharing a name would give
  // fewer files than labels.
  EXPECT_EQ(std::distance(fs::directory_iterator(under("archiwum/auto")), {}),
            static_cast<long>(kAutoArchiwumLabels.size()));
}

TEST_F(BackupTest, AutomaticArchiveOfTheSameDayIsKeptWhenTheDataDifferAndNeverFails) {
  const fs::path first = AutoArchiwum(kPromocja);
  const std::string firstBytes = read(first);
  // The same data: the archive of the day stands for it.
  ASSERT_EQ(AutoArchiwum(kPromocja), first);
  EXPECT_EQ(std::distance(fs::directory_iterator(under("archiwum/auto")), {}), 1);

  // Other data: the earlier archive may be the only copy of the data before an interrupted
  // operation, so it stays and the new one is numbered.
  root_.makeStudent("Szkoła nr 1", "3a", "Nowak Ewa");
  // The student added above makes the data differ, so the day's name is kept for the first archive
  // and this one gets " (2)".
  const fs::path second = AutoArchiwum(kPromocja);
  EXPECT_EQ(second,
            under("archiwum/auto") / fsPath("Promocja z dnia " + archiveDate() + " (2).CZK"));
  EXPECT_EQ(read(first), firstBytes);
  EXPECT_THAT(entries(second), Contains("Szkoła nr 1/3a/Nowak Ewa.xml"));
  // Unchanged data again: the numbered archive is returned, and no " (3)" appears.
  EXPECT_EQ(AutoArchiwum(kPromocja), second);
  // Without the added student the data equal those of the first archive once more, and that one is
  // returned. So the match is not made with the latest archive alone.
  fs::remove(under("świadectwa/Szkoła nr 1/3a/Nowak Ewa.xml"));
  EXPECT_EQ(AutoArchiwum(kPromocja), first);
  EXPECT_EQ(std::distance(fs::directory_iterator(under("archiwum/auto")), {}), 2);

  // Nothing to archive: the archive made earlier that day stays as it was.
  const std::string before = read(first);
  // With the whole tree moved away there is nothing to pack. The result is an empty path, and the
  // existing archive must not be overwritten by an empty one.
  fs::rename(under("świadectwa"), under("gdzie indziej"));
  EXPECT_TRUE(AutoArchiwum(kPromocja).empty());
  EXPECT_EQ(read(first), before);

  fs::rename(under("gdzie indziej"), under("świadectwa"));
  fs::remove_all(under("archiwum"));
  // A plain file where the folder should be makes it impossible to create archiwum/auto. The
  // caller gets an empty path instead of an exception.
  root_.writeFile("archiwum", "plik zamiast folderu");
  EXPECT_TRUE(AutoArchiwum(kImportZEDU).empty());
}

TEST_F(BackupTest, BackupHoldsWhatTheOptionsAskForAndTheAccountsLast) {
  struct Case {
    BackupOptions options;
    bool phrases;
    bool templates;
  };
  // All four combinations. The options are given as phrases, then templates, and the two flags
  // after them say what the archive must hold.
  for (const Case& c : {Case{{false, false}, false, false}, Case{{true, false}, true, false},
                        Case{{false, true}, false, true}, Case{{true, true}, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.phrases << c.templates);
    const std::vector<std::string> names = entries(backUp(c.options));
    ASSERT_FALSE(names.empty());
    // The accounts are the final entry whatever the options, hence the check on the last name and
    // not just on presence.
    EXPECT_EQ(names.back(), "cenzurka.dbp");
    EXPECT_THAT(names, Contains("Szkoła nr 1/3a/Kowalski Jan.xml"));
    EXPECT_THAT(names, Contains("Szkoła nr 1/3a/.ukryty"));
    // Phrases lie at the top of the archive without their folder: frazy/oceny.csv is stored as
    // "oceny.csv". Counting also catches an entry packed twice.
    EXPECT_EQ(std::count(names.begin(), names.end(), "oceny.csv"), c.phrases ? 1 : 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "szablony/tła/tło A.png"),
              c.templates ? 1 : 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "pictures/orzel.gif"), c.templates ? 1 : 0);
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.find(".svn") != n.npos; }),
              0);
  }
}

TEST_F(BackupTest, TemporaryCopiesOfInterruptedWritesStayOutOfArchives) {
  // What marks a temporary copy is ".tmp" with more characters after it, here "Q1w2E3". The file
  // "notatki.tmp" below ends at ".tmp", so it is the user's own and is archived.
  root_.writeFile("świadectwa/Szkoła nr 1/3a/Kowalski Jan.xml.tmpQ1w2E3", "<uczen>pół");
  root_.writeFile("szablony/szablony.ini.tmpAbC123", "pół");
  root_.writeFile("świadectwa/Szkoła nr 1/3a/notatki.tmp", "zwykły plik");
  // Both ways of archiving are checked, each with templates, since one of the temporary copies
  // lies under szablony.
  for (const std::vector<std::string>& names :
       {entries(AutoArchiwum(kPromocja)), entries(backUp({true, true}))}) {
    EXPECT_THAT(names, Not(Contains("Szkoła nr 1/3a/Kowalski Jan.xml.tmpQ1w2E3")));
    EXPECT_THAT(names, Not(Contains("szablony/szablony.ini.tmpAbC123")));
    EXPECT_THAT(names, Contains("Szkoła nr 1/3a/notatki.tmp"));
  }
}

TEST_F(BackupTest, ArchiveWithoutStudentsIsRestoredOnlyAfterAWarning) {
  const fs::path archive = archiveFolder() / "pusta.CZK";
  {
    // Packed by hand because backUpData refuses to run without students. The block closes the
    // writer before the archive is read.
    ZipWriter writer(archive);
    ASSERT_TRUE(writer.addFile(under("świadectwa/Szkoła nr 1/common.ini"), "Szkoła/common.ini"));
    ASSERT_TRUE(writer.addFile(under("szablony/szablony.ini"), "szablony/szablony.ini"));
    ASSERT_TRUE(writer.close());
  }
  const RecordedQuestion warning{
      "Wybrane archiwum nie zawiera danych żadnego ucznia. Po odtworzeniu w programie nie będzie "
      "żadnego ucznia. Czy mimo to chcesz kontynuować?",
      "Archiwum bez uczniów", Icon::Warning, Buttons::YesNo};
  const auto before = snapshot(root_.path());
  test::ScriptedRozmowa no;
  // The first answer goes to the general question, the second to the warning about missing
  // students.
  no.answers = {Answer::Yes, Answer::No};
  EXPECT_EQ(restoreData(archive, {}, no), RestoreResult::Stopped);
  EXPECT_THAT(no.questions, ElementsAre(kPytanieOdtwarzanie, warning));
  // Nothing at all has changed, so even the automatic copy may not be made before the second
  // answer.
  EXPECT_EQ(snapshot(root_.path()), before);

  test::ScriptedRozmowa yes;
  yes.answers = {Answer::Yes, Answer::Yes};
  EXPECT_EQ(restoreData(archive, {}, yes), RestoreResult::ProgramEnds);
  EXPECT_FALSE(fs::exists(under("świadectwa/Szkoła nr 1/3a/Kowalski Jan.xml")));

  // An archive with a student asks nothing more.
  test::ScriptedRozmowa once;
  once.answers = {Answer::Yes};
  // The archive used here is the automatic copy made by the restore just above. It still holds
  // Kowalski Jan, so the general question is the only one.
  EXPECT_EQ(restoreData(autoArchivePath(kAutomatycznaKopia), {}, once), RestoreResult::ProgramEnds);
  EXPECT_THAT(once.questions, ElementsAre(kPytanieOdtwarzanie));
}

// The refusal comes before anything is written, so no empty archive is left behind.
TEST_F(BackupTest, BackupIsRefusedWithoutStudents) {
  fs::remove(under("świadectwa/Szkoła nr 1/3a/Kowalski Jan.xml"));
  test::ScriptedRozmowa rozmowa;
  EXPECT_FALSE(backUpData(archiveFolder() / "a.CZK", {}, rozmowa));
  EXPECT_THAT(rozmowa.messages,
              ElementsAre(RecordedMessage{
                  "Nie można zarchiwizować danych, gdy w bazie nie ma żadnych uczniów.",
                  "Brak uczniów w bazie", Icon::Information}));
  EXPECT_FALSE(fs::exists(archiveFolder() / "a.CZK"));
}

TEST_F(BackupTest, ExistingArchiveIsReplacedOnlyWhenTheUserSaysYes) {
  // The content is not an archive, so reading "stare" back proves that the file was left alone
  // after the No.
  const fs::path archive = root_.writeFile("archiwum/a.CZK", "stare");
  const RecordedQuestion question{
      "Plik archiwum o podanej nazwie już istnieje - czy chcesz go zastąpić?", "Czy zastąpić plik?",
      Icon::Question, Buttons::YesNo};

  test::ScriptedRozmowa no;
  no.answers = {Answer::No};
  EXPECT_FALSE(backUpData(archive, {}, no));
  EXPECT_THAT(no.questions, ElementsAre(question));
  EXPECT_THAT(no.messages, IsEmpty());
  EXPECT_EQ(read(archive), "stare");

  test::ScriptedRozmowa yes;
  yes.answers = {Answer::Yes};
  EXPECT_TRUE(backUpData(archive, {}, yes));
  EXPECT_THAT(yes.messages, ElementsAre(sukcesArchiwizacji(archive)));
  EXPECT_THAT(entries(archive), Contains("Szkoła nr 1/3a/Kowalski Jan.xml"));
  // The wait window is shown once for the whole backup and must be closed by the time the call
  // returns.
  EXPECT_EQ(yes.wait.shown.size(), 1u);
  EXPECT_EQ(yes.wait.shown[0].kind, 1);
  EXPECT_FALSE(yes.wait.isShown());
}

TEST_F(BackupTest, BackupFailuresHaveTheirMessages) {
  fs::remove(under("cenzurka.dbp"));
  test::ScriptedRozmowa noAccounts;
  // Missing accounts do not fail the backup: the student data are archived and the result is true,
  // but the warning takes the place of the success message.
  EXPECT_TRUE(backUpData(archiveFolder() / "a.CZK", {}, noAccounts));
  EXPECT_THAT(noAccounts.messages,
              ElementsAre(RecordedMessage{"Nie można zarchiwizować danych o użytkownikach.",
                                          "Błąd eksportu", Icon::Warning}));
  EXPECT_THAT(entries(archiveFolder() / "a.CZK"), Not(Contains("cenzurka.dbp")));

  test::ScriptedRozmowa nowhere;
  EXPECT_FALSE(backUpData(under("brak folderu/a.CZK"), {}, nowhere));
  EXPECT_THAT(nowhere.messages, ElementsAre(kBladDanych));
  // The wait window must be closed on the failing path too.
  EXPECT_FALSE(nowhere.wait.isShown());
}

TEST_F(BackupTest, RestoreStopsOnAMissingFileOrAtNo) {
  const auto before = snapshot(root_.path());
  test::ScriptedRozmowa missing;
  // The file is looked for before the user is asked, so a wrong path gives one message and no
  // question.
  EXPECT_EQ(restoreData(under("archiwum/brak.CZK"), {}, missing), RestoreResult::Stopped);
  EXPECT_THAT(missing.messages,
              ElementsAre(RecordedMessage{"Podany plik archiwum nie istnieje na dysku.",
                                          "Plik nie istnieje", Icon::Information}));
  EXPECT_THAT(missing.questions, IsEmpty());

  const fs::path archive = backUp({});
  // Taken after the backup, so the archive itself is part of the comparison. Equality after the No
  // also shows that no automatic copy was made.
  const auto withArchive = snapshot(root_.path());
  test::ScriptedRozmowa no;
  no.answers = {Answer::No};
  EXPECT_EQ(restoreData(archive, {}, no), RestoreResult::Stopped);
  EXPECT_THAT(no.questions, ElementsAre(kPytanieOdtwarzanie));
  EXPECT_THAT(no.messages, IsEmpty());
  EXPECT_EQ(snapshot(root_.path()), withArchive);
}

TEST_F(BackupTest, RestoreWithTemplatesAndPhrasesBringsBackEverything) {
  // Spoiled before the backup, so the wrong ending is inside the archive and the correction can
  // only come from the restore.
  spoilEnding(under("świadectwa/Szkoła nr 1/3a/Kowalski Jan.xml"));
  const fs::path archive = backUp({true, true});
  const auto archivedTree = snapshot(under("świadectwa"));
  const auto archivedTemplates = snapshot(under("szablony"));
  const auto archivedPictures = snapshot(under("pictures"));
  changeEverything();
  // The data as they stand just before the restore, which is what the automatic copy has to hold.
  const auto replacedTree = snapshot(under("świadectwa"));

  test::ScriptedRozmowa rozmowa;
  rozmowa.answers = {Answer::Yes};
  EXPECT_EQ(restoreData(archive, {true, true}, rozmowa), RestoreResult::ProgramEnds);
  EXPECT_THAT(rozmowa.questions, ElementsAre(kPytanieOdtwarzanie));
  EXPECT_THAT(rozmowa.messages, ElementsAre(kOdtwarzanieUdane));
  EXPECT_FALSE(rozmowa.wait.isShown());

  const fs::path kowalski = under("świadectwa/Szkoła nr 1/3a/Kowalski Jan.xml");
  // The archived file said "k". Because the repair rewrites it, this document cannot equal its
  // archived form and is left out of the tree comparison below.
  EXPECT_EQ(ending(kowalski), "-");
  auto restoredTree = snapshot(under("świadectwa"));
  restoredTree.erase("Szkoła nr 1/3a/Kowalski Jan.xml");
  auto expectedTree = archivedTree;
  expectedTree.erase("Szkoła nr 1/3a/Kowalski Jan.xml");
  EXPECT_EQ(restoredTree, expectedTree);

  // The templates come back whole, sub-folders and all; the .svn folders were never archived.
  auto templatesWithoutSvn = archivedTemplates;
  // Snapshot keys are relative, so the prefix covers ".svn/" and ".svn/entries" at the top of the
  // folder, the only place the fixture puts them.
  std::erase_if(templatesWithoutSvn, [](const auto& e) { return e.first.starts_with(".svn"); });
  auto picturesWithoutSvn = archivedPictures;
  std::erase_if(picturesWithoutSvn, [](const auto& e) { return e.first.starts_with(".svn"); });
  // Equality also means that nowy.xsl and the old .svn folder are gone: the folder is replaced,
  // not merged.
  EXPECT_EQ(snapshot(under("szablony")), templatesWithoutSvn);
  EXPECT_EQ(snapshot(under("pictures")), picturesWithoutSvn);

  EXPECT_EQ(read(under("cenzurka.dbp")), "konta A");
  // The restored phrases are written under the extension .cs_, and the existing .csv stays beside
  // them.
  EXPECT_EQ(read(under("frazy/oceny.cs_")), "bardzo dobrze\r\n");
  EXPECT_EQ(read(under("frazy/oceny.csv")), "bardzo dobrze\r\n");

  // The automatic copy holds the data replaced, not the accounts.
  const fs::path copy = autoArchivePath(kAutomatycznaKopia);
  // Unpacked next to the data, not over them, and compared with the tree from before the restore,
  // including the unit "Szkoła nr 2" that the restore removed.
  ASSERT_TRUE(extractZip(copy, root_.path() / "kopia"));
  EXPECT_EQ(snapshot(root_.path() / "kopia"), replacedTree);
  EXPECT_THAT(entries(copy), Not(Contains("cenzurka.dbp")));

  // Working names used while folders are swapped. One left over would mean that the restore did
  // not clean up after itself.
  for (const char* leftover :
       {"świadectwa.odtwarzane", "świadectwa.poprzednie", "szablony.poprzednie",
        "pictures.poprzednie", "cenzurka.dbp.poprzednie"}) {
    EXPECT_FALSE(fs::exists(under(leftover))) << leftover;
  }
}

TEST_F(BackupTest, RestoreRepairsTheEndingsOfTheStudentsTheListingReaches) {
  const fs::path listed = under("świadectwa/Szkoła nr 1/3a/Kowalski Jan.xml");
  spoilEnding(listed);
  // The class name starts with a dot, so the listing skips it. Its documents are restored, but
  // their endings are not repaired, as the byte comparison below shows.
  const fs::path hidden = root_.makeStudent("Szkoła nr 1", ".stara", "Nowak Ewa");
  spoilEnding(hidden);
  // Cut-off XML that cannot be loaded. The restore must carry on past it and leave its bytes as
  // they were.
  const fs::path damaged = root_.writeFile("świadectwa/Szkoła nr 1/3a/Zły Adam.xml", "<uczen>pół");
  const std::string hiddenBytes = read(hidden);
  // Packed as it is: a backup would list the class and set the damaged file aside first.
  const fs::path archive = archiveFolder() / "z uszkodzonym.CZK";
  {
    // The writer is destroyed before the restore opens the archive.
    ZipWriter writer(archive);
    ASSERT_TRUE(writer.addTree(under("świadectwa"), {}));
    ASSERT_TRUE(writer.close());
  }
  changeEverything();

  test::ScriptedRozmowa rozmowa;
  rozmowa.answers = {Answer::Yes};
  EXPECT_EQ(restoreData(archive, {}, rozmowa), RestoreResult::ProgramEnds);
  EXPECT_EQ(ending(listed), "-");
  EXPECT_EQ(read(hidden), hiddenBytes);
  EXPECT_EQ(read(damaged), "<uczen>pół");
  // Repairing the endings rewrites documents, and no temporary copy of such a write may stay
  // behind.
  EXPECT_THAT(snapshot(root_.path()), Not(Contains(testing::Key(testing::HasSubstr(".tmp")))));
}

// The copy of the replaced data is packed while the archive is extracted: it must be whole when the
// data are replaced, and a restore of it must bring them back.
TEST_F(BackupTest, AutomaticCopyOfARestoreBringsTheReplacedDataBack) {
  const fs::path archive = backUp({});
  // Four classes of 30 make 120 students, enough for the packing of the copy to take a while next
  // to the extraction of a small archive.
  for (const char* klasa : {"1a", "1b", "2a", "2b"}) {
    for (int i = 0; i < 30; ++i) {
      root_.makeStudent("Szkoła nr 2", klasa, "Uczeń" + std::to_string(i) + " Jan");
    }
  }
  const auto replaced = snapshot(under("świadectwa"));

  test::ScriptedRozmowa first;
  first.answers = {Answer::Yes};
  ASSERT_EQ(restoreData(archive, {}, first), RestoreResult::ProgramEnds);
  EXPECT_FALSE(fs::exists(under("świadectwa/Szkoła nr 2")));
  const fs::path copy = autoArchivePath(kAutomatycznaKopia);
  // Sizes can be compared because both sides count folders as well as files. An entry missing from
  // the copy would show here, before it is restored.
  EXPECT_EQ(entries(copy).size(), replaced.size());

  test::ScriptedRozmowa back;
  back.answers = {Answer::Yes};
  // The copy is now the source, while this second restore replaces the data of the first.
  ASSERT_EQ(restoreData(copy, {}, back), RestoreResult::ProgramEnds);
  // The tree must match byte for byte, so the repair of endings may not alter documents that are
  // already right.
  EXPECT_EQ(snapshot(under("świadectwa")), replaced);
}

TEST_F(BackupTest, RestoreWithoutTheOptionsKeepsTemplatesAndDropsPhrases) {
  const fs::path archive = backUp({true, true});
  changeEverything();
  // Taken after the changes: with the options off, the present templates and pictures must
  // survive, although the archive holds older ones.
  const auto templates = snapshot(under("szablony"));
  const auto pictures = snapshot(under("pictures"));

  test::ScriptedRozmowa rozmowa;
  rozmowa.answers = {Answer::Yes};
  EXPECT_EQ(restoreData(archive, {false, false}, rozmowa), RestoreResult::ProgramEnds);
  EXPECT_EQ(snapshot(under("szablony")), templates);
  EXPECT_EQ(snapshot(under("pictures")), pictures);
  // Without the option the phrases of the archive are dropped, so no .cs_ file appears.
  EXPECT_FALSE(fs::exists(under("frazy/oceny.cs_")));
  // These entries lie beside the units at the top of the archive. Extracted along with them, they
  // must be taken out again, or they would end up among the students' units.
  for (const char* gone : {"świadectwa/szablony", "świadectwa/pictures", "świadectwa/oceny.csv",
                           "świadectwa/cenzurka.dbp"}) {
    EXPECT_FALSE(fs::exists(under(gone))) << gone;
  }
  EXPECT_TRUE(fs::exists(under("świadectwa/Szkoła nr 1/3a/Kowalski Jan.xml")));
  EXPECT_FALSE(fs::exists(under("świadectwa/Szkoła nr 2")));
}

TEST_F(BackupTest, ArchiveWithoutTemplatesOrAccountsLeavesThemInPlace) {
  const fs::path archive = archiveFolder() / "bez wzorów.CZK";
  // Removed before the backup, so the archive has no accounts. changeEverything() then creates new
  // ones, "konta B", which the restore must not delete.
  fs::remove(under("cenzurka.dbp"));
  {
    test::ScriptedRozmowa rozmowa;
    EXPECT_TRUE(backUpData(archive, {}, rozmowa));
  }
  changeEverything();
  const auto templates = snapshot(under("szablony"));

  test::ScriptedRozmowa rozmowa;
  rozmowa.answers = {Answer::Yes};
  // Both options are on, but the archive has nothing to offer for them. Asking for templates may
  // not empty the present folders.
  EXPECT_EQ(restoreData(archive, {true, true}, rozmowa), RestoreResult::ProgramEnds);
  EXPECT_EQ(snapshot(under("szablony")), templates);
  EXPECT_EQ(read(under("cenzurka.dbp")), "konta B");
}

TEST_F(BackupTest, FailedExtractionLeavesTheDataAsTheyWere) {
  const fs::path good = backUp({true, true});
  const std::string bytes = read(good);
  // The directory of a ZIP file stands at its end, so cutting off the last 200 bytes damages it.
  const fs::path truncated =
      root_.writeFile("archiwum/ucięte.CZK", bytes.substr(0, bytes.size() - 200));
  std::string damagedBytes = bytes;
  for (std::size_t i = bytes.size() / 2; i < bytes.size() / 2 + 60; ++i) {
    // XOR with a value other than zero changes every one of the 60 bytes, whatever they were. The
    // length stays the same, so the damage is in the content only.
    damagedBytes[i] = static_cast<char>(damagedBytes[i] ^ 0x5a);
  }
  const fs::path damaged = root_.writeFile("archiwum/uszkodzone.CZK", damagedBytes);

  // Zip slip: a name leading out of the folder being restored.
  const fs::path hostile = archiveFolder() / "wrogie.CZK";
  {
    ZipWriter writer(hostile);
    ASSERT_TRUE(writer.addFile(under("świadectwa/Szkoła nr 1/common.ini"), "Szkoła/common.ini"));
    // A student is included so that the warning about an empty archive is not asked. The single
    // scripted Yes is then enough, and the failure comes from the extraction.
    ASSERT_TRUE(writer.addFile(under("świadectwa/Szkoła nr 1/3a/Kowalski Jan.xml"),
                               "Szkoła/3a/Kowalski Jan.xml"));
    ASSERT_TRUE(writer.addFile(under("cenzurka.dbp"), "../cenzurka.ini"));
    ASSERT_TRUE(writer.close());
  }

  changeEverything();
  for (const fs::path& archive : {truncated, damaged, hostile}) {
    SCOPED_TRACE(utf8(archive));
    // Each round starts without automatic copies, so the file checked at the end was made by this
    // restore and not by an earlier one.
    fs::remove_all(under("archiwum/auto"));
    const auto before = snapshot(root_.path());
    test::ScriptedRozmowa rozmowa;
    rozmowa.answers = {Answer::Yes};
    EXPECT_EQ(restoreData(archive, {true, true}, rozmowa), RestoreResult::Failed);
    ASSERT_EQ(rozmowa.messages.size(), 1u);
    // The fixed text is followed by a line break and further text that differs from case to case,
    // so only the beginning is compared.
    EXPECT_THAT(rozmowa.messages[0].text, StartsWith(kOdtwarzanieNieudane.text + "\r\n"));
    EXPECT_EQ(rozmowa.messages[0].caption, kOdtwarzanieNieudane.caption);
    EXPECT_FALSE(rozmowa.wait.isShown());
    auto after = snapshot(root_.path());
    // Only the automatic copy was added.
    std::erase_if(after, [](const auto& e) { return e.first.starts_with("archiwum/auto"); });
    // The comparison covers the whole root, so it also catches half-extracted folders, files set
    // aside and anything written outside the folder being restored.
    EXPECT_EQ(after, before);
    // The copy of the data is kept even though the restore failed.
    EXPECT_TRUE(fs::is_regular_file(autoArchivePath(kAutomatycznaKopia)));
  }
}

TEST_F(BackupTest, FolderThatCannotBeReplacedPutsEverythingBack) {
  const fs::path archive = backUp({true, true});
  changeEverything();
  // Clears earlier copies before the snapshot, since everything under archiwum/auto is dropped
  // from the other side of the comparison.
  fs::remove_all(under("archiwum/auto"));
  const auto before = snapshot(root_.path());
  {
    // The templates go in first; the pictures folder then refuses to move.
    const ImmutableFolder locked(under("pictures"));
    // Setting the flag needs support from the file system and sufficient privileges. Without it
    // the move would succeed and there would be no failure to test.
    if (!locked.isSet()) {
      GTEST_SKIP() << "this file system does not lock folders";
    }
    test::ScriptedRozmowa rozmowa;
    rozmowa.answers = {Answer::Yes};
    // The failure comes halfway, after the templates were exchanged, so the restore has to undo a
    // step that had already worked.
    EXPECT_EQ(restoreData(archive, {true, true}, rozmowa), RestoreResult::Failed);
    ASSERT_EQ(rozmowa.messages.size(), 1u);
    EXPECT_THAT(rozmowa.messages[0].text, StartsWith(kOdtwarzanieNieudane.text + "\r\n"));
  }
  auto after = snapshot(root_.path());
  std::erase_if(after, [](const auto& e) { return e.first.starts_with("archiwum/auto"); });
  // The templates as changed by the user are back, along with the students, the pictures and the
  // accounts, and no set-aside folder remains.
  EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace cenzurka
