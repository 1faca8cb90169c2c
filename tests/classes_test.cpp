// Classes: adding, renaming and deleting, the clash rules and the hand-over on closing.
#include "registry/classes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/file_functions.h"
#include "store/paths.h"
#include "store/settings.h"
#include "support/recording_trash.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

const std::string kUnit = "Szkoła";
const RecordedMessage kExists{"Istnieje już taka klasa w tej jednostce", "Błąd nazwy klasy",
                              Icon::Information};
const RecordedMessage kRequired{"Należy wypełnić wszystkie wymagane pola.",
                                "Nie wypełniono wymaganych danych.", Icon::Information};

// GoogleTest builds a new fixture for each test, so each one starts with its own data root holding
// one unit without classes. Folders and messages left by one test can't reach the next, but rows
// looped inside one test do share them, and such loops have to reset what they check.
class ClassesTest : public ::testing::Test {
 protected:
  ClassesTest() { root_.makeUnit(kUnit); }

  // Reads the names back from disk, so a test sees what really happened to the folders and not
  // just what the call returned.
  std::vector<std::string> classes() const { return TFileFunctions::ListujKlasy(kUnit); }

  // Must stay declared before trash_, whose initialiser calls root_.path(): members are
  // constructed in declaration order.
  TempDataRoot root_;
  ScriptedRozmowa rozmowa_;
  RecordingTrash trash_{root_.path() / "kosz"};
};

TEST_F(ClassesTest, AClassNeedsAUnit) {
  // The unit made by the fixture is enough here. This call must also stay silent, because the
  // single message expected below belongs to the second call.
  EXPECT_TRUE(canAddClass(rozmowa_));
  fs::remove_all(unitFolder(kUnit));
  EXPECT_FALSE(canAddClass(rozmowa_));
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(RecordedMessage{"Aby dodać klasę, należy wcześniej utworzyć jednostkę.",
                                          "Nie można dodać klasy", Icon::Information}));
}

TEST_F(ClassesTest, NewClassIsCleanedButNotTrimmed) {
  // A slash and a dot each become an underscore, while the trailing space survives: "kl. 2b " is
  // stored as "kl_ 2b ". The result has to report the stored name, since that is the one the
  // folder carries.
  const struct {
    std::string typed;
    std::string stored;
  } cases[] = {{"3 a", "3 a"}, {"3/a", "3_a"}, {"kl. 2b ", "kl_ 2b "}};
  for (const auto& c : cases) {
    const ClassPostResult result = postClass(kUnit, EditMode::New, c.typed, {}, rozmowa_);
    EXPECT_TRUE(result.posted) << c.typed;
    EXPECT_EQ(result.nazwa, c.stored);
    EXPECT_TRUE(fs::is_directory(classFolder(kUnit, c.stored))) << c.stored;
  }
  // Checked once after the loop, so it covers all three rows: a name changed by the cleaning is
  // accepted without telling the user.
  EXPECT_THAT(rozmowa_.messages, IsEmpty());
}

TEST_F(ClassesTest, ALongNameIsRefusedNeverCut) {
  const RecordedMessage tooLong{"Nazwa klasy może mieć najwyżej 25 znaków.", "Za długa nazwa klasy",
                                Icon::Information};
  // The three Polish letters take two bytes each, making 28 bytes in UTF-8. A limit counted in
  // bytes would refuse this name.
  const std::string fits = "Klasa z językiem żeńskim ";  // 25 characters, the space included
  ASSERT_EQ(kMaxClassNameLength, 25);
  // The class created here is also the one that the rename further down starts from.
  EXPECT_TRUE(postClass(kUnit, EditMode::New, fits, {}, rozmowa_).posted);
  const ClassPostResult refused = postClass(kUnit, EditMode::New, fits + "x", {}, rozmowa_);
  EXPECT_FALSE(refused.posted);
  EXPECT_TRUE(refused.nameInvalid);
  EXPECT_FALSE(fs::exists(classFolder(kUnit, fits + "x")));
  // 27 characters, this time as a rename. The listing below still shows the old name, so the
  // length is refused before the folder is touched.
  EXPECT_FALSE(postClass(kUnit, EditMode::Edit, fits + "xy", fits, rozmowa_).posted);
  EXPECT_THAT(rozmowa_.messages, ElementsAre(tooLong, tooLong));
  EXPECT_THAT(classes(), ElementsAre(fits));
}

TEST_F(ClassesTest, AnEmptyOrBlankNameIsRefused) {
  // The element type is spelled out so that the literals become std::string objects. Two spaces
  // count as empty, although spaces around a real name are kept.
  for (const std::string name : {"", "  "}) {
    // Without this the second pass would find two messages where exactly one is expected.
    rozmowa_.messages.clear();
    const ClassPostResult result = postClass(kUnit, EditMode::New, name, {}, rozmowa_);
    EXPECT_FALSE(result.posted);
    EXPECT_TRUE(result.nameInvalid);
    EXPECT_THAT(rozmowa_.messages, ElementsAre(kRequired));
  }
  EXPECT_THAT(classes(), IsEmpty());
}

TEST_F(ClassesTest, ClashRulesOfNewAndRenamedClasses) {
  struct Case {
    // The first entry gets the student file, and in the Edit rows it is also the class being
    // renamed.
    std::vector<std::string> existing;
    EditMode mode;
    std::string oldName;
    std::string name;
    bool posted;
    std::vector<std::string> after;
  };
  // For "Ab" to "aB" the old name upper-cased is "AB", not "aB", and the new one upper-cased is
  // "AB", not "Ab", so the clash test runs and refuses. For "3a" to "3A" the upper-cased old name
  // equals the new one, so it is skipped. Saving "1a" under its own name is no clash either.
  const Case cases[] = {
      // Any existing class in any letter case blocks a new one.
      {{"3a"}, EditMode::New, "", "3A", false, {"3a"}},
      {{"ąb"}, EditMode::New, "", "ĄB", false, {"ąb"}},
      // An upper-cased old name equal to the new one, or the reverse, skips the test.
      {{"3a"}, EditMode::Edit, "3a", "3A", true, {"3A"}},
      {{"AB"}, EditMode::Edit, "AB", "ab", true, {"ab"}},
      // Neither upper-cased form matches, and the folder exists in another case.
      {{"Ab"}, EditMode::Edit, "Ab", "aB", false, {"Ab"}},
      {{"1a", "2A"}, EditMode::Edit, "1a", "2a", false, {"1a", "2A"}},
      // Both folders exist where names are case-sensitive: no rename onto the other one.
      {{"3a", "3A"}, EditMode::Edit, "3a", "3A", false, {"3a", "3A"}},
      {{"1a"}, EditMode::Edit, "1a", "1a", true, {"1a"}},
      {{"1a"}, EditMode::Edit, "1a", "1 b", true, {"1 b"}},
  };
  for (const Case& c : cases) {
    // The unit is rebuilt for each row, otherwise classes left by the row before would take part
    // in the clash test.
    fs::remove_all(unitFolder(kUnit));
    root_.makeUnit(kUnit);
    for (const std::string& klasa : c.existing) {
      root_.makeClass(kUnit, klasa);
    }
    root_.writeFile("świadectwa/" + kUnit + "/" + c.existing[0] + "/Nowak Jan.xml", "<a/>");
    rozmowa_.messages.clear();
    const ClassPostResult result = postClass(kUnit, c.mode, c.name, c.oldName, rozmowa_);
    const std::string label = c.oldName + " -> " + c.name;
    EXPECT_EQ(result.posted, c.posted) << label;
    // In this table a clash is the sole reason for refusal, so the invalid-name flag has to be the
    // exact opposite of posted.
    EXPECT_EQ(result.nameInvalid, !c.posted) << label;
    if (c.posted) {
      EXPECT_THAT(rozmowa_.messages, IsEmpty()) << label;
    } else {
      EXPECT_THAT(rozmowa_.messages, ElementsAre(kExists)) << label;
    }
    // Compared without regard to order, but letter case counts: a rename from "3a" to "3A" must
    // really change the folder's spelling.
    EXPECT_THAT(classes(), UnorderedElementsAreArray(c.after)) << label;
    // The students move with their class.
    const std::string holder = c.posted && c.mode == EditMode::Edit ? c.name : c.existing[0];
    // After "1a" to "1 b" the file must be in "1 b". After the refused "1a" to "2a", or when a new
    // class is refused, it must still be in the first existing class.
    EXPECT_TRUE(fs::exists(classFolder(kUnit, holder) / "Nowak Jan.xml")) << label;
  }
}

TEST_F(ClassesTest, FailedFolderOperationsAreReported) {
  const std::string tail =
      " nie powiodła się. Sprawdź, czy w nazwie jednostki nie ma znaków niedozwolonych - znaków "
      "zapytania, znaku / lub \\";
  // Class "1a" was never created, so there is no folder to rename and the operation itself fails,
  // not a name check.
  EXPECT_FALSE(postClass(kUnit, EditMode::Edit, "2a", "1a", rozmowa_).posted);
  EXPECT_FALSE(postClass("Nie ma takiej", EditMode::New, "1a", {}, rozmowa_).posted);
  EXPECT_THAT(
      rozmowa_.messages,
      ElementsAre(RecordedMessage{"Zmiana nazwy jednostki" + tail, "Błąd edycji jednostki",
                                  Icon::Information},
                  RecordedMessage{"Dodanie klasy nie powiodło się. Sprawdź, czy w nazwie jednostki "
                                  "nie ma znaków niedozwolonych - znaków zapytania, znaku / lub \\",
                                  "Błąd dodawania jednostki", Icon::Information}));
  // Adding a class must not create a missing unit folder on the way.
  EXPECT_FALSE(fs::exists(unitFolder("Nie ma takiej")));
}

TEST_F(ClassesTest, DeleteTrashesAClassWithoutStudentsOnly) {
  const RecordedMessage hasStudents{
      "Nie można usunąć wybranej klasy ponieważ zawiera ona uczniów. Aby usunąć klasę najpierw "
      "usuń uczniów.",
      "Nie można usunąć klasy", Icon::Information};
  // What blocks deletion is a file directly in the class folder, whatever its extension, as
  // "notatki.txt" shows. Exempt are common.ini in any letter case, a file whose name starts with a
  // dot, and files inside subfolders.
  const struct {
    std::vector<std::string> files;  // relative to the class folder
    bool deleted;
  } cases[] = {
      {{}, true},
      {{"common.ini"}, true},
      {{"COMMON.INI", ".ukryty.txt", "stare/Nowak Jan.xml"}, true},
      {{"common.ini", "Kowalski Jan.xml"}, false},
      {{"notatki.txt"}, false},
  };
  // Confirms the deletion in each row, so a refusal can come from the folder's content alone.
  rozmowa_.defaultAnswer = Answer::Yes;
  std::size_t trashed = 0;
  for (const auto& c : cases) {
    root_.makeClass(kUnit, "1a");
    for (const std::string& file : c.files) {
      root_.writeFile("świadectwa/" + kUnit + "/1a/" + file, "x");
    }
    rozmowa_.messages.clear();
    const DeleteOutcome outcome = deleteClass(kUnit, "1a", trash_, rozmowa_);
    // Calling back() on an empty vector is undefined, so the row without files needs a label of
    // its own.
    const std::string label = c.files.empty() ? "(pusta)" : c.files.back();
    if (c.deleted) {
      // Raised before the bin is searched, because bin items are numbered from 1: the first
      // deleted class is binItem(1).
      ++trashed;
      EXPECT_EQ(outcome, DeleteOutcome::Deleted) << label;
      EXPECT_THAT(rozmowa_.messages, IsEmpty()) << label;
      EXPECT_THAT(classes(), IsEmpty()) << label;
      for (const std::string& file : c.files) {
        // The folder goes to the bin whole, so the exempt files must be found there under their
        // old relative paths.
        EXPECT_TRUE(fs::exists(trash_.binItem(trashed) / fsPath(file))) << file;
      }
    } else {
      EXPECT_EQ(outcome, DeleteOutcome::Refused) << label;
      EXPECT_THAT(rozmowa_.messages, ElementsAre(hasStudents)) << label;
      EXPECT_THAT(classes(), ElementsAre("1a")) << label;
      // A refused class stays on disk. It is removed here so that its files don't carry over into
      // the next row's "1a".
      fs::remove_all(classFolder(kUnit, "1a"));
    }
    EXPECT_EQ(trash_.moved.size(), trashed) << label;
  }
}

TEST_F(ClassesTest, DeleteAsksAndReportsAFailedTrash) {
  root_.makeClass(kUnit, "1a");
  // Used up in order: the first deletion is declined, the second confirmed and then stopped by the
  // failing bin.
  rozmowa_.answers = {Answer::No, Answer::Yes};
  EXPECT_EQ(deleteClass(kUnit, "1a", trash_, rozmowa_), DeleteOutcome::Declined);
  trash_.failure = "Kosz jest niedostępny.";
  EXPECT_EQ(deleteClass(kUnit, "1a", trash_, rozmowa_), DeleteOutcome::Failed);
  const RecordedQuestion question{"Czy na pewno chcesz skasować zaznaczoną klasę?",
                                  "Czy na pewno skasować", Icon::Warning, Buttons::YesNo};
  EXPECT_THAT(rozmowa_.questions, ElementsAre(question, question));
  // The one message comes from the failed attempt; declining is silent. The bin's own error text
  // is not passed on to the user.
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(RecordedMessage{"Usunięcie klasy nie powiodło się.",
                                          "Błąd usuwania klasy", Icon::Information}));
  EXPECT_THAT(classes(), ElementsAre("1a"));
}

TEST_F(ClassesTest, ClosingOnAnotherUnitForgetsTheClassAndStudent) {
  const HandOver stored{kUnit, "1a", "Nowak Jan"};
  // A full hand-over is needed first, or the test couldn't tell a kept class and student from ones
  // that were never there.
  ASSERT_TRUE(writeHandOver(stored));

  // Closing with no unit chosen and closing on the stored unit are both expected to change
  // nothing, so one read after the two calls checks both.
  ASSERT_TRUE(handOverFromClasses(std::nullopt));
  ASSERT_TRUE(handOverFromClasses(kUnit));
  HandOver now = readHandOver();
  EXPECT_EQ(now.jednostka, kUnit);
  EXPECT_EQ(now.klasa, "1a");
  EXPECT_EQ(now.uczen, "Nowak Jan");

  // No folder exists for this unit: the hand-over compares names and doesn't need the unit on
  // disk. Class and student are emptied because they belonged to the old unit.
  ASSERT_TRUE(handOverFromClasses(std::string("Technikum")));
  now = readHandOver();
  EXPECT_EQ(now.jednostka, "Technikum");
  EXPECT_EQ(now.klasa, "");
  EXPECT_EQ(now.uczen, "");
}

TEST_F(ClassesTest, ClosingWithoutAnyUnitWritesNothing) {
  fs::remove_all(unitFolder(kUnit));
  // Having nothing to write counts as success, so the result alone proves little. The missing
  // settings file shows that no write took place.
  ASSERT_TRUE(handOverFromClasses(std::nullopt));
  EXPECT_FALSE(fs::exists(settingsIniPath()));
}

}  // namespace
}  // namespace cenzurka::test
