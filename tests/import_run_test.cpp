/*
 * Checks how an import prepares a unit, places a student in a class and writes the student's
 * document. The student tests go through one path: ZapewnijUcznia settles the place,
 * ImportowanyUczen opens and fills the document, and zapisz hands it to the batch of the
 * ImportRun. That run is shared by all students of a test and carries the pending documents, the
 * count of new students and any repeated answer. Files are therefore compared after
 * run.batch.commit(), except where a test looks at what is still waiting.
 */
#include "exchange/import_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/ini_file.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::RecordedReplace;

constexpr std::string_view kPesel = "./uczen/pesel";

// Gives the same kind to every question and records the unit it was asked about. An empty list
// afterwards proves that the chooser was not consulted.
class AnsweredKind : public WyborJednostki {
 public:
  explicit AnsweredKind(std::string kind) : kind_(std::move(kind)) {}
  std::string rodzajJednostki(const std::string& unit) override {
    asked.push_back(unit);
    return kind_;
  }
  std::vector<std::string> asked;

 private:
  std::string kind_;
};

// Follows one unit through creation and a second call, then tries a blank name and a folder
// without settings.
TEST(ZapewnijJednostke, NewUnitGetsTheChosenKindAndBothFlags) {
  test::TempDataRoot root;
  AnsweredKind wybor("Technikum");
  std::string unit = "ZS nr 1 \"Orzeł\"";
  ASSERT_TRUE(ZapewnijJednostke(unit, wybor));
  // The name is changed in the caller's string: each double quote becomes an underscore. Callers
  // must go on with the changed name, since the folder and the settings are found under it.
  EXPECT_EQ(unit, "ZS nr 1 _Orzeł_");
  // The chooser is already given the changed name, not the one passed in.
  EXPECT_EQ(wybor.asked, std::vector<std::string>{unit});
  EXPECT_TRUE(fs::is_directory(unitFolder(unit)));
  const UnitSettings settings = readUnitSettings(unit);
  EXPECT_EQ(settings.rodzajSzkoly, "Technikum");
  EXPECT_TRUE(settings.autoPromocja);
  EXPECT_TRUE(settings.tylkoNoweWzory);

  // An existing unit is not asked about again and keeps its settings.
  AnsweredKind again("Inna");
  ASSERT_TRUE(ZapewnijJednostke(unit, again));
  EXPECT_TRUE(again.asked.empty());
  EXPECT_EQ(readUnitSettings(unit).rodzajSzkoly, "Technikum");

  // A name of nothing but spaces is refused.
  std::string blank = "   ";
  EXPECT_FALSE(ZapewnijJednostke(blank, again));

  // A folder an interrupted import made without its settings is set up on the next run.
  std::string half = "SP 2";
  // Only the folder is made here. The kind is still asked for, so the existence of a folder is not
  // enough for a unit to count as set up.
  fs::create_directories(unitFolder(half));
  AnsweredKind third("Gimnazjum");
  ASSERT_TRUE(ZapewnijJednostke(half, third));
  EXPECT_EQ(third.asked, std::vector<std::string>{half});
  EXPECT_EQ(readUnitSettings(half).rodzajSzkoly, "Gimnazjum");
}

struct Placed {
  MiejsceUcznia miejsce;
  Status status = Status::ok();
};

// Places one student as an import does and writes one field.
Status importField(std::string_view unit, std::string_view klasa, std::string_view shortName,
                   std::string fullName, std::string_view path, std::string_view value,
                   ImportRun& run, Rozmowa& rozmowa) {
  // Filled in by ZapewnijUcznia and then read by otworz, so the two calls cannot change places.
  MiejsceUcznia miejsce;
  // An error is returned as it came, before any document is opened.
  if (Status placed = ZapewnijUcznia(unit, klasa, shortName, fullName, run, rozmowa, miejsce);
      !placed) {
    return placed;
  }
  ImportowanyUczen uczen;
  if (Status opened = uczen.otworz(miejsce, fullName, klasa, run); !opened) {
    return opened;
  }
  uczen.dokument().writeField(path, value);
  // Saving puts the document into the batch of the run. A caller that wants to read the file must
  // commit the batch first.
  return uczen.zapisz(run);
}

// The PESEL serves as the mark of an import: each call passes its own value, so a test can tell
// which import a file came from.
Status importStudent(std::string_view unit, std::string_view klasa, std::string_view shortName,
                     std::string fullName, std::string_view pesel, ImportRun& run,
                     Rozmowa& rozmowa) {
  return importField(unit, klasa, shortName, std::move(fullName), kPesel, pesel, run, rozmowa);
}

// Rereads from disk, so it sees committed documents and not staged ones. A failed load is
// reported, and the read still goes on because a value has to be returned.
std::string field(const fs::path& file, std::string_view path) {
  TXMLParser document;
  EXPECT_TRUE(document.load(file)) << file;
  return document.readField(path);
}

// The order of a directory iterator is unspecified, hence the sort. The list holds everything in
// the folder, so comparing it with one name also shows that no other file was left there.
std::vector<std::string> filesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(utf8(entry.path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ZapewnijUcznia, NewStudentIsCountedAndGetsInitialValues) {
  test::TempDataRoot root;
  root.makeClass("SP 1", "2a");
  test::ScriptedRozmowa rozmowa;
  ImportRun run;
  // The full name ends with a space on purpose. Neither the file name nor the stored name may keep
  // it, and "Nowak Anna Maria" becomes "Anna Maria Nowak" in the document.
  ASSERT_TRUE(importStudent("SP 1", "2a", "Nowak Anna", "Nowak Anna Maria ", "123", run, rozmowa));
  ASSERT_TRUE(run.batch.commit());
  const fs::path file = classFolder("SP 1", "2a") / "Nowak Anna Maria.xml";
  EXPECT_EQ(field(file, kPesel), "123");
  EXPECT_EQ(field(file, pola::kImieNazwisko), "Anna Maria Nowak");
  EXPECT_EQ(field(file, pola::kAluby), "a");
  EXPECT_EQ(run.nowiUczniowie, 1);
  // Nothing was there to replace, so the user is not asked.
  EXPECT_TRUE(rozmowa.replaceQuestions.empty());
  EXPECT_EQ(filesIn(classFolder("SP 1", "2a")), std::vector<std::string>{"Nowak Anna Maria.xml"});
}

// The counterpart of the repeated no below: both start from two saved students that carry an old
// remark, and the remark shows whether the old document was used.
TEST(ZapewnijUcznia, RepeatedYesReplacesEveryLaterStudentWithAFreshDocument) {
  test::TempDataRoot root;
  for (const char* name : {"Adamski Jan", "Bielski Piotr"}) {
    TXMLParser old;
    ASSERT_TRUE(old.load(root.makeStudent("SP 1", "2a", name)));
    old.writeField("./uczen/arkusz_ocen/uwagi", "stare");
    ASSERT_TRUE(old.save(classFolder("SP 1", "2a") / (std::string(name) + ".xml")));
  }
  test::ScriptedRozmowa rozmowa;
  // The first value is the answer and the second repeats it for the rest of the run. One entry is
  // enough for two students because the second is not asked about.
  rozmowa.replaceAnswers = {{true, true}};
  ImportRun run;
  ASSERT_TRUE(importStudent("SP 1", "2a", "Adamski Jan", "Adamski Jan", "1", run, rozmowa));
  ASSERT_TRUE(importStudent("SP 1", "2a", "Bielski Piotr", "Bielski Piotr", "2", run, rozmowa));
  ASSERT_TRUE(run.batch.commit());
  ASSERT_EQ(rozmowa.replaceQuestions.size(), 1u);
  EXPECT_EQ(rozmowa.replaceQuestions[0],
            (RecordedReplace{
                "Adamski Jan (SP 1, kl. 2a)",
                {"Znaleziono dane ucznia w bieżącej wersji programu.",
                 "Czy zastapić dane istniejacego ucznia danymi aktualnie", "importowanymi?"}}));
  for (const char* name : {"Adamski Jan", "Bielski Piotr"}) {
    const fs::path file = classFolder("SP 1", "2a") / (std::string(name) + ".xml");
    // The import writes no remarks, so an empty one means that the document was started afresh and
    // not edited.
    EXPECT_EQ(field(file, "./uczen/arkusz_ocen/uwagi"), "") << name;
    EXPECT_NE(field(file, kPesel), "") << name;
  }
  // Replacing a student who was already there does not count as adding one.
  EXPECT_EQ(run.nowiUczniowie, 0);
}

TEST(ZapewnijUcznia, RepeatedNoKeepsEveryLaterDocumentAndStillWritesTheImportedFields) {
  test::TempDataRoot root;
  for (const char* name : {"Adamski Jan", "Bielski Piotr"}) {
    TXMLParser old;
    ASSERT_TRUE(old.load(root.makeStudent("SP 1", "2a", name)));
    old.writeField("./uczen/arkusz_ocen/uwagi", "stare");
    ASSERT_TRUE(old.save(classFolder("SP 1", "2a") / (std::string(name) + ".xml")));
  }
  test::ScriptedRozmowa rozmowa;
  // A no refuses to replace the document, not to import the student: the old remark stays and the
  // new PESEL is written beside it.
  rozmowa.replaceAnswers = {{false, true}};
  ImportRun run;
  ASSERT_TRUE(importStudent("SP 1", "2a", "Adamski Jan", "Adamski Jan", "1", run, rozmowa));
  ASSERT_TRUE(importStudent("SP 1", "2a", "Bielski Piotr", "Bielski Piotr", "2", run, rozmowa));
  ASSERT_TRUE(run.batch.commit());
  EXPECT_EQ(rozmowa.replaceQuestions.size(), 1u);
  EXPECT_EQ(field(classFolder("SP 1", "2a") / "Adamski Jan.xml", "./uczen/arkusz_ocen/uwagi"),
            "stare");
  EXPECT_EQ(field(classFolder("SP 1", "2a") / "Bielski Piotr.xml", kPesel), "2");
  EXPECT_EQ(field(classFolder("SP 1", "2a") / "Bielski Piotr.xml", "./uczen/arkusz_ocen/uwagi"),
            "stare");
}

// The class holds the student without the second name while the import brings the full one. Both
// names mean one student, so one question is asked and one file remains.
TEST(ZapewnijUcznia, ShortNamedStudentIsReplacedOnYesAndUpdatedOnNo) {
  for (const bool yes : {true, false}) {
    SCOPED_TRACE(yes ? "yes" : "no");
    test::TempDataRoot root;
    const fs::path shortFile = root.makeStudent("SP 1", "2a", "Nowak Anna");
    test::ScriptedRozmowa rozmowa;
    rozmowa.replaceAnswers = {{yes, false}};
    ImportRun run;
    ASSERT_TRUE(importStudent("SP 1", "2a", "Nowak Anna", "Nowak Anna Maria", "77", run, rozmowa));
    ASSERT_TRUE(run.batch.commit());
    ASSERT_EQ(rozmowa.replaceQuestions.size(), 1u);
    EXPECT_EQ(rozmowa.replaceQuestions[0].caption, "Nowak Anna Maria (SP 1, kl. 2a)");
    // After a yes the document stands under the full name. After a no it keeps its short file
    // name, though it takes the imported PESEL.
    const fs::path kept = yes ? classFolder("SP 1", "2a") / "Nowak Anna Maria.xml" : shortFile;
    EXPECT_EQ(filesIn(classFolder("SP 1", "2a")), std::vector<std::string>{utf8(kept.filename())});
    EXPECT_EQ(field(kept, kPesel), "77");
    EXPECT_EQ(run.nowiUczniowie, 0);
  }
}

// The first document of a student listed twice still waits in the batch when the second comes:
// the second meets it as it would meet a saved one.
TEST(ZapewnijUcznia, AStudentTwiceInOneRunMeetsTheDocumentWrittenTheFirstTime) {
  // The first import writes this field and the second only the PESEL. What the field holds at the
  // end tells whether the second started afresh or went on from the staged document.
  constexpr std::string_view kUwagi = "./uczen/arkusz_ocen/uwagi";
  for (const bool replace : {true, false}) {
    SCOPED_TRACE(replace ? "replaced" : "kept");
    test::TempDataRoot root;
    root.makeClass("SP 1", "2a");
    const fs::path file = classFolder("SP 1", "2a") / "Nowak Anna.xml";
    test::ScriptedRozmowa rozmowa;
    rozmowa.replaceAnswers = {{replace, false}};
    ImportRun run;
    ASSERT_TRUE(
        importField("SP 1", "2a", "Nowak Anna", "Nowak Anna", kUwagi, "pierwszy", run, rozmowa));
    EXPECT_FALSE(fs::exists(file));  // staged only
    ASSERT_TRUE(importStudent("SP 1", "2a", "Nowak Anna", "Nowak Anna", "2", run, rozmowa));
    ASSERT_TRUE(run.batch.commit());
    // The question is asked although the first document had not reached the disk.
    ASSERT_EQ(rozmowa.replaceQuestions.size(), 1u);
    EXPECT_EQ(rozmowa.replaceQuestions[0].caption, "Nowak Anna (SP 1, kl. 2a)");
    EXPECT_EQ(field(file, kUwagi), replace ? "" : "pierwszy");
    EXPECT_EQ(field(file, kPesel), "2");
    // The student is counted once, whether the second import replaces the document or keeps it.
    EXPECT_EQ(run.nowiUczniowie, 1);
    EXPECT_EQ(filesIn(classFolder("SP 1", "2a")), std::vector<std::string>{"Nowak Anna.xml"});
  }
}

// A short name written earlier in the run meets the full name: the short-named document goes,
// but only once the full-named one is on disk.
TEST(ZapewnijUcznia, ShortNameWrittenEarlierInTheRunIsReplacedOnlyAfterTheCommit) {
  test::TempDataRoot root;
  root.makeClass("SP 1", "2a");
  test::ScriptedRozmowa rozmowa;
  rozmowa.replaceAnswers = {{true, false}};
  ImportRun run;
  ASSERT_TRUE(importStudent("SP 1", "2a", "Nowak Anna", "Nowak Anna", "1", run, rozmowa));
  ASSERT_TRUE(importStudent("SP 1", "2a", "Nowak Anna", "Nowak Anna Maria", "2", run, rozmowa));
  ASSERT_EQ(rozmowa.replaceQuestions.size(), 1u);
  EXPECT_EQ(rozmowa.replaceQuestions[0].caption, "Nowak Anna Maria (SP 1, kl. 2a)");
  // The first document was only staged by its own import, yet it is on disk now: the second import
  // brought it there before planning its removal. The full-named document still waits, so at this
  // point the short-named one is the only copy on disk.
  EXPECT_TRUE(fs::exists(classFolder("SP 1", "2a") / "Nowak Anna.xml"));
  EXPECT_FALSE(fs::exists(classFolder("SP 1", "2a") / "Nowak Anna Maria.xml"));
  ASSERT_TRUE(run.batch.commit());
  EXPECT_EQ(filesIn(classFolder("SP 1", "2a")), std::vector<std::string>{"Nowak Anna Maria.xml"});
  EXPECT_EQ(field(classFolder("SP 1", "2a") / "Nowak Anna Maria.xml", kPesel), "2");
  EXPECT_EQ(run.nowiUczniowie, 1);
}

// Placing and opening a student must have no lasting effect until zapisz is called.
TEST(ImportowanyUczen, ADocumentNeverSavedLeavesNothingBehind) {
  test::TempDataRoot root;
  root.makeClass("SP 1", "2a");
  test::ScriptedRozmowa rozmowa;
  ImportRun run;
  std::string fullName = "Nowak Anna";
  MiejsceUcznia miejsce;
  ASSERT_TRUE(ZapewnijUcznia("SP 1", "2a", fullName, fullName, run, rozmowa, miejsce));
  {
    // The inner block ends the life of the object before the folder is checked, so anything its
    // destructor wrote would be seen.
    ImportowanyUczen uczen;
    ASSERT_TRUE(uczen.otworz(miejsce, fullName, "2a", run));
    uczen.dokument().writeField(kPesel, "1");
  }
  EXPECT_TRUE(filesIn(classFolder("SP 1", "2a")).empty());
  // Placing a new student succeeded, yet the count is still zero: a student who is never saved is
  // not counted.
  EXPECT_EQ(run.nowiUczniowie, 0);
}

}  // namespace
}  // namespace cenzurka
