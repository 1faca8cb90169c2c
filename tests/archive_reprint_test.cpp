// Reprints from archives: finding the student in the promotion archives, listing an archive and
// the temporary root the print runs on.
#include "printing/archive_reprint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "app/backup.h"
#include "platform/zip_archive.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr std::string_view kUnit = "Szkoła nr 1";
constexpr std::string_view kCertificate = "SP/1 świadectwo promocyjne";
// Page file of kCertificate: the slash of the name becomes an underscore and "_1.xsl" is added, so
// "SP/1 świadectwo promocyjne" gives "SP_1 świadectwo promocyjne_1.xsl".
constexpr std::string_view kPage1 = "SP_1 świadectwo promocyjne_1.xsl";

// Binary mode keeps the bytes as they are on disk, so two reads can be compared exactly. A file
// that cannot be opened reads as an empty string, not as an error.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// GoogleTest builds a new fixture for each test, so each starts with its own data root. The
// helpers are const because they change the disk, not the object.
class ArchiveReprintTest : public ::testing::Test {
 protected:
  fs::path student(std::string_view klasa, std::string_view name) const {
    const fs::path file = root_.makeStudent(kUnit, klasa, name);
    // EXPECT, not ASSERT: the fatal form cannot be used in a function that returns a value. The
    // name bound here is what the reprint later reports as the template of the row.
    EXPECT_TRUE(bindCertificateTemplate(file, kCertificate));
    return file;
  }

  // The automatic archive of `label`, renamed as made on another day.
  fs::path archiveAs(std::string_view label, std::string_view name) const {
    // The archive is named after the label and today's date. Renaming it gives the tests fixed
    // dates and also frees the day's name, so the next call with the same label cannot be answered
    // with this file.
    const fs::path made = AutoArchiwum(label);
    EXPECT_FALSE(made.empty());
    const fs::path renamed = made.parent_path() / fsPath(name);
    fs::rename(made, renamed);
    return renamed;
  }

  // Only builds the path. The folder test needs this, since it checks the result both before and
  // after the folder exists.
  fs::path autoFolder() const { return root_.path() / "archiwum" / "auto"; }

  TempDataRoot root_;
};

// The folders are added from the outside in, and each new one takes over: archiwum/auto comes
// before archiwum, and the data root is the last resort.
TEST_F(ArchiveReprintTest, ArchiveFolderIsTheFirstThatExists) {
  EXPECT_EQ(reprintArchiveFolder(), root_.path());
  fs::create_directories(root_.path() / "archiwum");
  EXPECT_EQ(reprintArchiveFolder(), root_.path() / "archiwum");
  fs::create_directories(autoFolder());
  EXPECT_EQ(reprintArchiveFolder(), autoFolder());
}

TEST_F(ArchiveReprintTest, SearchFindsTheStudentInEveryPromotionArchiveWithTemplates) {
  student("4a", "Kowalski Jan");
  student("4a", "Nowak Anna");
  archiveAs(kPromocja, "Promocja z dnia 2011-06-24.CZK");
  // Plays the promotion: the class moves from 4a to 5a, so the same student is found under another
  // class and entry name in the second archive.
  fs::rename(classFolder(kUnit, "4a"), classFolder(kUnit, "5a"));
  // The lower-case extension must be accepted too, and the row must give the file name as it is
  // spelled on disk.
  archiveAs(kPromocja, "Promocja z dnia 2012-06-22.czk");
  // Made before templates went into archives: the same name, no templates.
  archiveAs(kImportZSOU, "Promocja z dnia 2010-06-25.CZK");
  // With templates, but not a promotion archive.
  archiveAs(kPromocja, "Kopia z dnia 2013-06-28.CZK");
  // The name qualifies but the content cannot be opened. Such a file is reported in `unreadable`,
  // and the search still returns the rows of the others.
  root_.writeFile("archiwum/auto/Promocja z dnia 2014-06-27.CZK", "to nie jest ZIP");
  // The extension rules this one out before it is opened, so it appears neither in the rows nor
  // among the unreadable files.
  root_.writeFile("archiwum/auto/Promocja.ini", "[x]");

  const StudentSearch found = findStudentInPromotionArchives("Kowalski Jan");
  // The date is the part of the name between "Promocja z dnia" and the extension, with its leading
  // space kept: " 2011-06-24". ElementsAre also fixes the order, 2011 before 2012.
  EXPECT_THAT(found.rows,
              ElementsAre(ArchiveStudentRow{"4a", " 2011-06-24", "Szkoła nr 1/4a/Kowalski Jan.xml",
                                            "Promocja z dnia 2011-06-24.CZK"},
                          ArchiveStudentRow{"5a", " 2012-06-22", "Szkoła nr 1/5a/Kowalski Jan.xml",
                                            "Promocja z dnia 2012-06-22.czk"}));
  EXPECT_THAT(found.unreadable, ElementsAre("Promocja z dnia 2014-06-27.CZK"));

  // The whole name must match: "Kowalski" is only the beginning of "Kowalski Jan" and finds
  // nothing.
  EXPECT_THAT(findStudentInPromotionArchives("Kowalski").rows, IsEmpty());
  EXPECT_THAT(findStudentInPromotionArchives("Wiśniewski Piotr").rows, IsEmpty());
}

// Having no archives is an ordinary empty result, not an error to report.
TEST_F(ArchiveReprintTest, SearchWithoutAutomaticArchivesFindsNothing) {
  student("4a", "Kowalski Jan");
  const StudentSearch found = findStudentInPromotionArchives("Kowalski Jan");
  EXPECT_THAT(found.rows, IsEmpty());
  EXPECT_THAT(found.unreadable, IsEmpty());
}

TEST_F(ArchiveReprintTest, ListingShowsStudentsOnlyOfArchivesWithTemplates) {
  student("4a", "Kowalski Jan");
  student("4b", "Nowak Anna");
  const fs::path withTemplates = archiveAs(kPromocja, "Promocja z dnia 2011-06-24.CZK");
  const fs::path without = archiveAs(kImportZSOU, "Import.CZK");

  ArchiveListing listing;
  ASSERT_TRUE(listArchiveStudents(withTemplates, listing).isOk());
  EXPECT_TRUE(listing.hasTemplates);
  // The empty document under szablony is no student.
  EXPECT_THAT(
      listing.rows,
      ElementsAre(
          ArchiveFileRow{"Szkoła nr 1", "4a", "Kowalski Jan", "Szkoła nr 1/4a/Kowalski Jan.xml"},
          ArchiveFileRow{"Szkoła nr 1", "4b", "Nowak Anna", "Szkoła nr 1/4b/Nowak Anna.xml"}));

  // The same listing object is passed again, so the call must clear the two rows left by the first
  // one. An archive without templates is still a success; only the flag and the empty rows tell it
  // apart.
  ASSERT_TRUE(listArchiveStudents(without, listing).isOk());
  EXPECT_FALSE(listing.hasTemplates);
  EXPECT_THAT(listing.rows, IsEmpty());

  const fs::path damaged = root_.writeFile("archiwum/zepsute.CZK", "PK\x03\x04 urwane");
  // A file that cannot be read and a file that does not exist both come back as a failed status.
  EXPECT_FALSE(listArchiveStudents(damaged, listing).isOk());
  EXPECT_FALSE(listArchiveStudents(root_.path() / "nie ma.CZK", listing).isOk());
}

TEST_F(ArchiveReprintTest, ReprintRunsOnTheArchivedDocumentsAndTemplates) {
  const fs::path live = student("4a", "Kowalski Jan");
  const fs::path archive = archiveAs(kPromocja, "Promocja z dnia 2011-06-24.CZK");
  // Changed after the archive was taken: the reprint must show the archived state.
  ASSERT_TRUE(bindCertificateTemplate(live, "SP/1-w świadectwo promocyjne"));
  // The page in the live templates is read before the reprint, to prove at the end that marking
  // duplicates touched only the extracted copy.
  const fs::path livePage = root_.path() / "szablony" / fsPath(kPage1);
  const std::string livePageBytes = readAll(livePage);
  const fs::path temp = root_.path() / "projektowanie" / "Temp";
  // A leftover of an earlier run. prepare() must clear it, or old students would stay in the root
  // the print runs on.
  root_.writeFile("projektowanie/Temp/świadectwa/Stara/1a/Ktoś Inny.xml", "z poprzedniego razu");

  {
    // Lives in its own block, so that its destructor has run before the checks that follow the
    // block.
    ReprintRoot reprint;
    EXPECT_EQ(reprint.path(), temp);
    std::vector<fs::path> files;
    ASSERT_TRUE(reprint.prepare(archive, {"Szkoła nr 1/4a/Kowalski Jan.xml"}, files).isOk());
    // Entry names start at the unit, so the document lands under świadectwa of the temporary root:
    // "Szkoła nr 1/4a/Kowalski Jan.xml" becomes "świadectwa/Szkoła nr 1/4a/Kowalski Jan.xml".
    const fs::path extracted = temp / "świadectwa" / "Szkoła nr 1" / "4a" / "Kowalski Jan.xml";
    EXPECT_THAT(files, ElementsAre(extracted));
    EXPECT_FALSE(fs::exists(temp / "świadectwa" / "Stara"));
    EXPECT_TRUE(fs::exists(temp / "szablony" / "szablony.ini"));
    EXPECT_TRUE(fs::exists(temp / "szablony" / fsPath(kPage1)));
    EXPECT_TRUE(fs::exists(temp / "pictures" / "orzel.gif"));
    EXPECT_TRUE(fs::exists(temp / "pictures" / "pieczec.gif"));
    EXPECT_TRUE(fs::is_directory(temp / "projektowanie" / "projektowanie" / "projektowanie"));
    // prepare() only fills the folder. The data root changes with enter(), which therefore comes
    // second.
    EXPECT_EQ(dataRoot(), root_.path());

    reprint.enter();
    EXPECT_EQ(dataRoot(), temp);
    const std::vector<PrintGridRow> rows = reprintRows(files, {"Kowalski Jan"});
    ASSERT_EQ(rows.size(), 1u);
    // The class is a fixed text and the number is 0; neither is taken from the 4a folder of the
    // document.
    EXPECT_EQ(rows[0].klasa, "Wydruk");
    EXPECT_EQ(rows[0].numer, 0);
    EXPECT_TRUE(rows[0].zaznaczony);
    EXPECT_EQ(rows[0].nazwiskoImie, "Kowalski Jan");
    // The template bound when the archive was made, not the "SP/1-w" one bound to the live
    // document afterwards.
    EXPECT_EQ(rows[0].wzor, kCertificate);
    EXPECT_EQ(rows[0].wzorArkusza, "");
    EXPECT_EQ(rows[0].plik, extracted);

    ASSERT_TRUE(reprint.markDuplicates(rows).isOk());
    // Repeated on purpose: the second call must find the mark and leave the page alone.
    ASSERT_TRUE(reprint.markDuplicates(rows).isOk());
    const std::string marked = readAll(temp / "szablony" / fsPath(kPage1));
    EXPECT_THAT(marked, HasSubstr("id=\"tekst_DUP\""));
    // The first and the last occurrence are the same position, so the text is there at most once.
    EXPECT_EQ(marked.find("\nDUPLIKAT"), marked.rfind("\nDUPLIKAT")) << "marked once";
  }
  // The end of the block has given back the old data root and deleted the temporary one.
  EXPECT_EQ(dataRoot(), root_.path());
  EXPECT_FALSE(fs::exists(temp));
  EXPECT_EQ(readAll(livePage), livePageBytes);
  EXPECT_THAT(livePageBytes, Not(HasSubstr("DUPLIKAT")));
}

TEST_F(ArchiveReprintTest, FailedExtractionLeavesNoTemporaryRootBehind) {
  student("4a", "Kowalski Jan");
  const fs::path archive = archiveAs(kPromocja, "Promocja z dnia 2011-06-24.CZK");
  const fs::path damaged = root_.writeFile("archiwum/zepsute.CZK", "PK\x03\x04 urwane");
  const fs::path temp = root_.path() / "projektowanie" / "Temp";
  struct Case {
    fs::path archive;
    std::string entry;
  };
  // Three ways to fail: an entry missing from a good archive, a damaged archive and an archive
  // that does not exist.
  for (const Case& c : {Case{archive, "Szkoła nr 1/4a/Nie Ma.xml"},
                        Case{damaged, "Szkoła nr 1/4a/Kowalski Jan.xml"},
                        Case{root_.path() / "brak.CZK", "Szkoła nr 1/4a/Kowalski Jan.xml"}}) {
    {
      ReprintRoot reprint;
      std::vector<fs::path> files;
      EXPECT_FALSE(reprint.prepare(c.archive, {c.entry}, files).isOk()) << c.entry;
      // Entered even though prepare() failed: the destructor must still put the data root back and
      // remove the folder.
      reprint.enter();
    }
    EXPECT_EQ(dataRoot(), root_.path()) << utf8(c.archive);
    EXPECT_FALSE(fs::exists(temp)) << utf8(c.archive);
  }
}

TEST_F(ArchiveReprintTest, StudentEntriesLeaveTemplatesOut) {
  // "Nowak Janina" only begins with the wanted name, "nowak jan" differs in case, and the entry
  // under szablony is not a student, which leaves two of the five.
  const std::vector<std::string> entries = {"A/1a/Nowak Jan.xml", "A/1a/Nowak Janina.xml",
                                            "B/2b/Nowak Jan.xml", "szablony/Nowak Jan.xml",
                                            "A/1a/nowak jan.xml"};
  EXPECT_THAT(studentEntries(entries, "Nowak Jan"),
              ElementsAre("A/1a/Nowak Jan.xml", "B/2b/Nowak Jan.xml"));
  // An entry under szablony/ decides; an ini file inside a unit, such as A/common.ini, does not
  // count.
  EXPECT_TRUE(hasTemplates({"A/1a/x.xml", "szablony/szablony.ini"}));
  EXPECT_FALSE(hasTemplates({"A/1a/x.xml", "A/common.ini"}));
}

}  // namespace
}  // namespace cenzurka::test
