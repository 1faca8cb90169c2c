/*
 * Checks the class import from building an archive to the files it leaves in the data root.
 * ClassArchive stages documents with chosen ages and packs them; a test then imports the archive
 * into a data root of its own choice and looks at the result, the messages and the replace
 * questions. File dates matter throughout, since they decide whether an existing student is
 * overwritten silently or asked about. Cancelling, a failing disk and damaged archives are covered
 * too, along with the removal of the working folder "$$$imp".
 */
#include "exchange/class_import.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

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
using test::RecordedReplace;

const RecordedMessage kSukces{"Operacja importu danych wykonana pomyślnie.",
                              "Import danych zakończony.", Icon::Information};

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The parent folders are made first because ofstream does not create them. Binary mode writes
// "\r\n" unchanged, which the byte comparisons rely on.
void write(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// Every file under świadectwa with its content.
std::map<std::string, std::string> snapshot() {
  std::map<std::string, std::string> files;
  const fs::path swiadectwa = underDataRoot(kSwiadectwa);
  for (const auto& entry : fs::recursive_directory_iterator(swiadectwa)) {
    // Folders are recorded as well, so an import that left an empty class behind would show up as
    // a difference.
    files[utf8(entry.path().lexically_relative(swiadectwa))] =
        entry.is_regular_file() ? read(entry.path()) : "<folder>";
  }
  return files;
}

// Moves the write time back from now: an age of 48 hours makes a file older than one aged 1 hour
// and newer than one aged 96.
void setAge(const fs::path& file, std::chrono::hours age) {
  fs::last_write_time(file, fs::file_time_type::clock::now() - age);
}

// A class archive as the class export writes one: <unit>/common.ini, <unit>/<class>/common.ini
// and the student documents, made from documents of a scratch data root.
class ClassArchive {
 public:
  // Staging and archive lie under the caller's root, not under scratch_, so a packed archive
  // remains on disk after this object is gone.
  explicit ClassArchive(const test::TempDataRoot& root)
      : staging_(root.path() / "staging"), archive_(root.path() / "Eksport.EXP") {}

  // Makes the document in the scratch root, sets the field there and saves the result into the
  // staging tree under unit and class. Returns the staged file, whose date a test can compare with
  // the imported one.
  fs::path student(std::string_view unit, std::string_view klasa, std::string_view name,
                   std::string_view aluby, std::chrono::hours age) {
    const fs::path made = scratch_.makeStudent(unit, klasa, name);
    TXMLParser document;
    EXPECT_TRUE(document.load(made));
    document.writeField(pola::kAluby, aluby);
    const fs::path file = staging_ / fsPath(unit) / fsPath(klasa) / (std::string(name) + ".xml");
    fs::create_directories(file.parent_path());
    EXPECT_TRUE(document.save(file));
    // Has to come after the save, which would renew the write time.
    setAge(file, age);
    return file;
  }
  void file(std::string_view relative, std::string_view bytes) {
    write(staging_ / relative, bytes);
  }

  // Packs whatever has been staged so far, so the documents and settings must be added before. The
  // archive is complete once close() succeeds. The reference returned points into this object; a
  // caller that outlives it needs a copy of the path.
  const fs::path& pack() {
    ZipWriter writer(archive_);
    EXPECT_TRUE(writer.addTree(staging_, ""));
    EXPECT_TRUE(writer.close());
    return archive_;
  }

 private:
  test::TempDataRoot scratch_;
  fs::path staging_;
  fs::path archive_;
};

// Imports one class into an empty data root. Of the two endings, "x" must arrive as "y" while "a"
// stays as it is, and both common.ini files must arrive byte for byte.
TEST(ClassImport, BringsUnitsClassesSettingsAndStudentsWithRepairedEndings) {
  test::TempDataRoot root;
  fs::path archive;
  {
    ClassArchive made(root);
    made.student("ZS 1", "3b", "Kowalski Jan", "x", std::chrono::hours(48));
    made.student("ZS 1", "3b", "Nowak Anna", "a", std::chrono::hours(48));
    made.file("ZS 1/common.ini", "[RodzajSzkoly]\r\nRodzajSzkoly=Technikum\r\n");
    made.file("ZS 1/3b/common.ini", "[Wspolne]\r\n./klasa/profil_klasy=informatyczny\r\n");
    archive = made.pack();
  }
  // Created after the archive's block has ended, this is the data root in which the import and the
  // folder lookups below work.
  test::TempDataRoot target;
  fs::copy_file(archive, target.path() / "Eksport.EXP");
  test::ScriptedRozmowa rozmowa;
  EXPECT_EQ(importujKlasy(target.path() / "Eksport.EXP", rozmowa), ClassImportResult::Done);
  EXPECT_EQ(rozmowa.messages, std::vector<RecordedMessage>{kSukces});
  EXPECT_TRUE(rozmowa.replaceQuestions.empty());
  const fs::path klasa = classFolder("ZS 1", "3b");
  EXPECT_EQ(read(unitFolder("ZS 1") / "common.ini"),
            "[RodzajSzkoly]\r\nRodzajSzkoly=Technikum\r\n");
  EXPECT_EQ(read(klasa / "common.ini"), "[Wspolne]\r\n./klasa/profil_klasy=informatyczny\r\n");
  TXMLParser kowalski;
  ASSERT_TRUE(kowalski.load(klasa / "Kowalski Jan.xml"));
  EXPECT_EQ(kowalski.readField(pola::kAluby), "y");  // "x" repaired
  EXPECT_EQ(kowalski.readField(pola::kImieNazwisko), "Jan Kowalski");
  TXMLParser nowak;
  ASSERT_TRUE(nowak.load(klasa / "Nowak Anna.xml"));
  EXPECT_EQ(nowak.readField(pola::kAluby), "a");
  EXPECT_FALSE(fs::exists(target.path() / "$$$imp"));
  // The wait window is closed exactly once, and the working folder is gone by then.
  EXPECT_EQ(rozmowa.wait.closed, 1);

  // The same archive again: the files have the archive's dates, so nothing is asked.
  test::ScriptedRozmowa again;
  // The students now exist but are not newer than those in the archive, so the second import runs
  // through without a replace question.
  EXPECT_EQ(importujKlasy(target.path() / "Eksport.EXP", again), ClassImportResult::Done);
  EXPECT_TRUE(again.replaceQuestions.empty());
}

TEST(ClassImport, FileDatesDecideWhatIsAskedAndTheRepeatBoxAnswersTheRest) {
  test::TempDataRoot root;
  ClassArchive made(root);
  for (const char* name : {"Adamski Jan", "Bielski Piotr", "Cichy Adam", "Duda Ewa"}) {
    made.student("ZS 1", "3b", name, "y", std::chrono::hours(48));
  }
  const fs::path& archive = made.pack();

  // In the answer the first value is yes or no, the second is the repeat box. Both cases tick the
  // box and differ in whether existing files are replaced.
  struct Case {
    ReplaceAnswer answer;
    bool replaced;
  };
  for (const Case& c : {Case{{true, true}, true}, Case{{false, true}, false}}) {
    SCOPED_TRACE(c.replaced ? "yes" : "no");
    test::TempDataRoot target;
    // Two existing files newer than the imported ones, one older, one missing.
    for (const char* name : {"Adamski Jan", "Bielski Piotr", "Cichy Adam"}) {
      const fs::path file = target.makeStudent("ZS 1", "3b", name);
      TXMLParser document;
      ASSERT_TRUE(document.load(file));
      // Marks the documents that were there before. The imported ones have this field empty, so an
      // empty value afterwards means the file was replaced.
      document.writeField(pola::kPesel, "istniejący");
      ASSERT_TRUE(document.save(file));
      // The archived files are 48 hours old. At 1 hour Adamski and Bielski are newer and call for
      // a question; at 96 hours Cichy is older and is overwritten without one.
      setAge(file, std::chrono::hours(std::string(name) == "Cichy Adam" ? 96 : 1));
    }
    test::ScriptedRozmowa rozmowa;
    // One answer is scripted for two newer files, because the ticked box has to settle the second.
    rozmowa.replaceAnswers = {c.answer};
    EXPECT_EQ(importujKlasy(archive, rozmowa), ClassImportResult::Done);
    // The single question names Adamski, the first newer file met. Bielski shares his fate without
    // being asked about.
    const std::vector<RecordedReplace> asked = {{"Adamski Jan.xml", kReplaceOlderFileLines}};
    EXPECT_EQ(rozmowa.replaceQuestions, asked);
    const fs::path klasa = classFolder("ZS 1", "3b");
    auto pesel = [&](const char* name) {
      TXMLParser document;
      EXPECT_TRUE(document.load(klasa / (std::string(name) + ".xml")));
      return document.readField(pola::kPesel);
    };
    const std::string kept = c.replaced ? "" : "istniejący";
    EXPECT_EQ(pesel("Adamski Jan"), kept);
    EXPECT_EQ(pesel("Bielski Piotr"), kept);
    EXPECT_EQ(pesel("Cichy Adam"), "");               // older: overwritten without a question
    EXPECT_TRUE(fs::exists(klasa / "Duda Ewa.xml"));  // new: always copied
  }
}

// A cancel ends the import after the files done so far: they stay, on disk with their dates.
TEST(ClassImport, ACancelKeepsWhatWasImportedBeforeIt) {
  test::TempDataRoot root;
  ClassArchive made(root);
  fs::path adamski;
  for (const char* name : {"Adamski Jan", "Bielski Piotr", "Cichy Adam"}) {
    const fs::path staged = made.student("ZS 1", "3b", name, "y", std::chrono::hours(48));
    // Keeps the first staged path, Adamski's, for the date comparison after the import.
    if (adamski.empty()) {
      adamski = staged;
    }
  }
  const fs::path& archive = made.pack();
  test::TempDataRoot target;
  test::ScriptedRozmowa rozmowa;
  // The cancel comes after two steps, so Adamski and Bielski are imported and Cichy is not.
  rozmowa.wait.cancelAfterSteps = 2;
  EXPECT_EQ(importujKlasy(archive, rozmowa), ClassImportResult::Stopped);
  const RecordedMessage told{
      "Import przerwany. Uczniowie zaimportowani do tej chwili pozostają w programie.",
      "Import przerwany", Icon::Warning};
  EXPECT_EQ(rozmowa.messages, std::vector<RecordedMessage>{told});
  const fs::path klasa = classFolder("ZS 1", "3b");
  TXMLParser document;
  EXPECT_TRUE(document.load(klasa / "Adamski Jan.xml"));
  EXPECT_TRUE(document.load(klasa / "Bielski Piotr.xml"));
  EXPECT_FALSE(fs::exists(klasa / "Cichy Adam.xml"));
  // The archive keeps times to two seconds.
  EXPECT_LE(std::chrono::abs(fs::last_write_time(klasa / "Adamski Jan.xml") -
                             fs::last_write_time(adamski)),
            std::chrono::seconds(2));
  // A cancelled import clears its working folder and closes the wait window just as a finished one
  // does.
  EXPECT_FALSE(fs::exists(target.path() / "$$$imp"));
  EXPECT_EQ(rozmowa.wait.closed, 1);
}

// A commit the disk refuses is the import's failure, told with the file that did not land.
TEST(ClassImport, ACommitTheDiskRefusesIsTheImportsFailure) {
  test::TempDataRoot root;
  ClassArchive made(root);
  made.student("ZS 1", "3a", "Adamski Jan", "y", std::chrono::hours(48));
  made.student("ZS 1", "3b", "Bielski Piotr", "y", std::chrono::hours(48));
  const fs::path& archive = made.pack();
  test::TempDataRoot target;
  // The existing file is 1 hour old against 48 in the archive, so the import must ask about it.
  // That question is the moment at which the class below can step in.
  setAge(target.makeStudent("ZS 1", "3b", "Bielski Piotr"), std::chrono::hours(1));
  // While the newer file of class 3b is asked about, class 3a's folder goes.
  class FolderGoes : public test::ScriptedRozmowa {
   public:
    // Removes the folder of class 3a, then lets the base class record the question and answer it.
    // The error names Adamski, so his file is still to be put in place when Bielski's question
    // appears.
    ReplaceAnswer askReplace(const std::string& caption,
                             const std::array<std::string, 3>& lines) override {
      fs::remove_all(classFolder("ZS 1", "3a"));
      return ScriptedRozmowa::askReplace(caption, lines);
    }
  } rozmowa;
  EXPECT_EQ(importujKlasy(archive, rozmowa), ClassImportResult::Failed);
  ASSERT_EQ(rozmowa.messages.size(), 1u);
  EXPECT_EQ(rozmowa.messages[0].caption, "Nie można zaimportować uczniów.");
  EXPECT_EQ(rozmowa.messages[0].icon, Icon::Error);
  // The beginning and the file name are checked apart, since the text between and after them is
  // not fixed here.
  EXPECT_TRUE(rozmowa.messages[0].text.starts_with("Wystąpił błąd podczas importowania uczniów."))
      << rozmowa.messages[0].text;
  EXPECT_NE(rozmowa.messages[0].text.find("Adamski Jan.xml"), std::string::npos)
      << rozmowa.messages[0].text;
}

TEST(ClassImport, MissingFileIsToldAndTheDialogStays) {
  test::TempDataRoot root;
  test::ScriptedRozmowa rozmowa;
  // A missing file has its own result, apart from Failed, and is told as a warning rather than an
  // error.
  EXPECT_EQ(importujKlasy(root.path() / "brak.EXP", rozmowa), ClassImportResult::NoSuchFile);
  const RecordedMessage told{"Podany plik eksportu nie istnieje na dysku.", "Plik nie istnieje",
                             Icon::Warning};
  EXPECT_EQ(rozmowa.messages, std::vector<RecordedMessage>{told});
}

TEST(ClassImport, BadArchivesChangeNothingAndNameTheFile) {
  test::TempDataRoot root;
  const fs::path student = root.makeStudent("ZS 1", "3b", "Kowalski Jan");
  // These are the bytes of a readable student document, used below so that the archive is refused
  // for its entry name and not for its content.
  const std::string studentBytes = read(student);

  std::string valid;
  {
    // The block ends the archive's scratch data root before the snapshots are taken; just the
    // archive's bytes are kept.
    ClassArchive made(root);
    made.student("ZS 1", "3b", "Nowak Anna", "a", std::chrono::hours(1));
    valid = read(made.pack());
  }
  // Packs the given bytes as one entry under a name of the caller's choice. Every call writes the
  // same two files again, so the archive is read into memory before the next call replaces it.
  auto zipOf = [&](std::string_view entry, std::string_view bytes) {
    const fs::path source = root.path() / "źródło";
    write(source, bytes);
    const fs::path archive = root.path() / "zly.EXP";
    ZipWriter writer(archive);
    EXPECT_TRUE(writer.addFile(source, entry));
    EXPECT_TRUE(writer.close());
    return read(archive);
  };
  struct Case {
    const char* name;
    std::string bytes;
    std::string reason;
  };
  // The first three cases fail as archives, before a document matters. Half a file is enough for
  // "truncated", since a ZIP keeps its directory at the end. The last two are well-formed archives
  // whose student document cannot be read; there the message speaks of the document, and in the
  // first of them gives its path in the archive.
  const Case cases[] = {
      {"not a ZIP file", "To nie jest archiwum.", "nie jest poprawnym archiwum klas"},
      {"truncated", valid.substr(0, valid.size() / 2), "nie jest poprawnym archiwum klas"},
      {"entry leading out", zipOf("../ZS 1/3b/Obcy Jan.xml", studentBytes),
       "nie jest poprawnym archiwum klas"},
      {"broken student document", zipOf("ZS 1/3b/Obcy Jan.xml", "<?xml version=\"1.0\"?><uczen>"),
       "zawiera uszkodzony dokument ucznia ZS 1/3b/Obcy Jan.xml"},
      {"external entity",
       zipOf("ZS 1/3b/Obcy Jan.xml",
             "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e SYSTEM \"http://127.0.0.1:9/x\">]>"
             "<a>&e;</a"),
       "zawiera uszkodzony dokument ucznia"},
  };
  // Taken once, after the case archives have been built, and compared after each import, so a
  // change left by one case would also show in the following ones.
  const auto before = snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path archive = root.path() / "Eksport.EXP";
    write(archive, c.bytes);
    test::ScriptedRozmowa rozmowa;
    EXPECT_EQ(importujKlasy(archive, rozmowa), ClassImportResult::Failed);
    ASSERT_EQ(rozmowa.messages.size(), 1u);
    // The message must name the archive the user picked as well as the reason, whichever way the
    // import failed.
    EXPECT_NE(rozmowa.messages[0].text.find("Eksport.EXP"), std::string::npos)
        << rozmowa.messages[0].text;
    EXPECT_NE(rozmowa.messages[0].text.find(c.reason), std::string::npos)
        << rozmowa.messages[0].text;
    EXPECT_EQ(rozmowa.messages[0].caption, "Nie można zaimportować uczniów.");
    // The student who was there before is unchanged and nothing from the archive has been added,
    // not even an empty folder.
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(fs::exists(root.path() / "$$$imp"));
  }
}

}  // namespace
}  // namespace cenzurka
