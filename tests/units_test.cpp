// Units: adding, renaming, re-classifying and deleting, with the messages the user sees.
#include "registry/units.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/atomic_file.h"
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

// The expected texts are compared whole, so a changed space or punctuation mark in a user message
// fails the tests here. The advice about forbidden characters belongs to any failed folder
// creation: the test for it uses the valid name "Nowa".
const std::string kCreateFailed =
    "Dodanie jednostki nie powiodło się. Sprawdź, czy w nazwie jednostki nie ma znaków "
    "niedozwolonych - znaków zapytania, znaku / lub \\";
const std::string kRenameFailed =
    "Zmiana nazwy jednostki nie powiodła się. Sprawdź, czy w nazwie jednostki nie ma znaków "
    "niedozwolonych - znaków zapytania, znaku / lub \\";
// Expected for an empty name, an empty kind, both at once, and a name made of spaces.
const RecordedMessage kRequired{"Musisz wypełnić wszystkie wymagane pola!",
                                "Nie wypełniono wymaganych pól.", Icon::Information};
const RecordedMessage kExists{"Istnieje już taka jednostka", "Błąd nazwy szkoły",
                              Icon::Information};
const RecordedQuestion kDeleteQuestion{"Czy na pewno chcesz skasować zaznaczoną jednostkę ?",
                                       "Czy na pewno skasować", Icon::Warning, Buttons::YesNo};

// Goes through listUnits, so the names come in display order. ElementsAre checks that order too,
// and tests must write their expected names sorted.
std::vector<std::string> unitNames() {
  std::vector<std::string> names;
  for (const UnitRow& row : listUnits()) {
    names.push_back(row.nazwa);
  }
  return names;
}

// Gives the raw bytes of a unit's settings file, so a test can check the stored words TAK and NIE,
// which readUnitSettings has already turned into bools.
std::string commonIni(std::string_view unit) {
  std::string bytes;
  readWholeFile(unitCommonIniPath(unit), bytes);
  return bytes;
}

// Each test gets a fresh fixture: its own data root, recorded dialogs and trash. The dialogs and
// the trash are passed in as arguments, while the data root is found by the tested functions
// themselves.
class UnitsTest : public ::testing::Test {
 protected:
  // Posts the form as a new unit, with an empty old name. The defaults form a valid request, so a
  // test passes only the field it is about.
  UnitPostResult add(const std::string& name, const std::string& kind = "Technikum",
                     bool autoPromocja = true, bool tylkoNowe = true) {
    return postUnit(EditMode::New, {name, kind, autoPromocja, tylkoNowe}, {}, rozmowa_);
  }
  // Always posts the flags true and false, so a rename through this helper can also change a
  // unit's stored flags. Tests that care about flags call postUnit directly.
  UnitPostResult rename(const std::string& oldName, const std::string& name,
                        const std::string& kind = "Technikum") {
    return postUnit(EditMode::Edit, {name, kind, true, false}, oldName, rozmowa_);
  }

  // Must stay declared before trash_, whose initialiser calls root_.path(). Members are built in
  // declaration order and destroyed in reverse, so the root also outlives the trash.
  TempDataRoot root_;
  ScriptedRozmowa rozmowa_;
  RecordingTrash trash_{root_.path() / "kosz"};
};

// Runs the four combinations of the two flags, so a swapped or hard-wired flag shows up in at
// least one case.
TEST_F(UnitsTest, NewUnitGetsItsFolderAndAllThreeKeys) {
  struct Case {
    bool autoPromocja;
    bool tylkoNowe;
    const char* autoText;
    const char* noweText;
  };
  const Case cases[] = {{true, true, "TAK", "TAK"},
                        {false, true, "NIE", "TAK"},
                        {true, false, "TAK", "NIE"},
                        {false, false, "NIE", "NIE"}};
  int n = 0;
  for (const Case& c : cases) {
    // The number makes the names differ, "Szkoła 1" to "Szkoła 4". With one repeated name, the
    // second add would be refused as a clash.
    const std::string name = "Szkoła " + std::to_string(++n);
    const UnitPostResult result = add(name, "Liceum Ogólnokształcące", c.autoPromocja, c.tylkoNowe);
    EXPECT_TRUE(result.posted);
    EXPECT_EQ(result.nazwa, name);
    const UnitSettings settings = readUnitSettings(name);
    EXPECT_EQ(settings.rodzajSzkoly, "Liceum Ogólnokształcące");
    EXPECT_EQ(settings.autoPromocja, c.autoPromocja);
    EXPECT_EQ(settings.tylkoNoweWzory, c.tylkoNowe);
    // Reading back through readUnitSettings could not tell a stored value from a default. The raw
    // text proves that both keys were written.
    const std::string ini = commonIni(name);
    EXPECT_NE(ini.find(std::string("AutoPromocja=") + c.autoText), std::string::npos) << ini;
    EXPECT_NE(ini.find(std::string("TylkoNoweWzory=") + c.noweText), std::string::npos) << ini;
  }
  // Messages are not cleared inside the loop, so this covers the four additions together.
  EXPECT_THAT(rozmowa_.messages, IsEmpty());
  EXPECT_THAT(unitNames(), ElementsAre("Szkoła 1", "Szkoła 2", "Szkoła 3", "Szkoła 4"));
  // A new form starts with both boxes ticked.
  EXPECT_TRUE(UnitForm{}.autoPromocja);
  EXPECT_TRUE(UnitForm{}.tylkoNoweWzory);
}

// Covers the two kinds of refusal: a required field left empty and a kind outside the known list.
// The invalid flags must point at the fields that are wrong, and both are set when both are empty.
TEST_F(UnitsTest, MissingOrUnknownFieldsAreRefusedAndNothingIsCreated) {
  const RecordedMessage unknownKind{
      "„Przedszkole” nie jest rodzajem jednostki. Wybierz jeden z rodzajów: Szkoła podstawowa, "
      "Gimnazjum, Szkoła Specjalna, Liceum Ogólnokształcące, LO Uzupełniające, Liceum "
      "Profilowane, Liceum Techniczne, Technikum, Technikum Uzupełniające, Szkoła Policealna, "
      "Zasadnicza Szkoła Zawodowa, Branżowa I stopnia, Branżowa II stopnia, Szkoła artystyczna, "
      "Inna.",
      "Nieznany rodzaj jednostki", Icon::Information};
  struct Case {
    std::string name;
    std::string kind;
    bool nameInvalid;
    bool kindInvalid;
    RecordedMessage message;
  };
  // An empty kind gives the required-fields message, not the unknown-kind one, so emptiness is
  // judged first. Three spaces count as an empty name.
  const Case cases[] = {
      {"", "Gimnazjum", true, false, kRequired},
      {"SP 1", "", false, true, kRequired},
      {"", "", true, true, kRequired},
      {"   ", "Gimnazjum", true, false, kRequired},
      {"SP 1", "Przedszkole", false, true, unknownKind},
  };
  for (const Case& c : cases) {
    // The recorder keeps adding to its list. Without this, ElementsAre would also see the messages
    // of earlier cases.
    rozmowa_.messages.clear();
    const UnitPostResult result = add(c.name, c.kind);
    EXPECT_FALSE(result.posted) << c.name << "/" << c.kind;
    EXPECT_EQ(result.nameInvalid, c.nameInvalid) << c.name << "/" << c.kind;
    EXPECT_EQ(result.kindInvalid, c.kindInvalid) << c.name << "/" << c.kind;
    EXPECT_THAT(rozmowa_.messages, ElementsAre(c.message));
  }
  EXPECT_THAT(unitNames(), IsEmpty());
  // An empty unit name still yields a path, so an empty listing alone would not show a settings
  // file written there.
  EXPECT_FALSE(fs::exists(unitCommonIniPath("")));
}

// A slash or colon becomes one underscore, outer spaces are dropped and inner ones stay. In ".."
// both dots are replaced, giving "__", because a folder name of two dots would mean the parent
// folder.
TEST_F(UnitsTest, NamesAreCleanedAndTrimmedBeforeTheyBecomeFolders) {
  const struct {
    std::string typed;
    std::string stored;
  } cases[] = {
      {"SP 5 / filia", "SP 5 _ filia"},
      {"  Szkoła nr 1 w Łodzi: filia  ", "Szkoła nr 1 w Łodzi_ filia"},
      {"..", "__"},
  };
  for (const auto& c : cases) {
    const UnitPostResult result = add(c.typed);
    EXPECT_TRUE(result.posted) << c.typed;
    // The result carries the cleaned name, not the typed one, so a caller can find the unit that
    // was really created.
    EXPECT_EQ(result.nazwa, c.stored);
    EXPECT_TRUE(fs::is_directory(unitFolder(c.stored))) << c.stored;
  }
  EXPECT_THAT(unitNames(), ElementsAre("__", "SP 5 _ filia", "Szkoła nr 1 w Łodzi_ filia"));
}

// The limit counts characters, not bytes: 100 letters "ż" take 200 bytes in UTF-8 and are
// accepted, while one more letter is refused. The message spells out 100 but the loop uses
// kMaxUnitNameLength, so the two must change together.
TEST_F(UnitsTest, ALongNameIsRefusedNeverCut) {
  const RecordedMessage tooLong{"Nazwa jednostki może mieć najwyżej 100 znaków.",
                                "Za długa nazwa jednostki", Icon::Information};
  std::string longName;
  for (int n = 0; n < kMaxUnitNameLength; ++n) {
    longName += "ż";  // counted as one character, though two bytes
  }
  EXPECT_TRUE(add(longName).posted);
  const UnitPostResult refused = add(longName + "a");
  EXPECT_FALSE(refused.posted);
  EXPECT_TRUE(refused.nameInvalid);
  EXPECT_THAT(rozmowa_.messages, ElementsAre(tooLong));
  EXPECT_THAT(unitNames(), ElementsAre(longName));
  // A unit that already has a longer name keeps it when only its kind changes.
  root_.makeUnit(longName + "ab");
  // makeUnit sets up the 102-character unit without postUnit's length check. Keeping that name is
  // accepted, but changing it to 103 characters is refused, so the limit applies to a name that
  // changes.
  rozmowa_.messages.clear();
  EXPECT_TRUE(rename(longName + "ab", longName + "ab", "Liceum Ogólnokształcące").posted);
  EXPECT_FALSE(rename(longName + "ab", longName + "abc").posted);
  EXPECT_THAT(rozmowa_.messages, ElementsAre(tooLong));
}

// Case folding must reach beyond ASCII: "łódź" has to clash with "ŁÓDŹ", which folding only A to Z
// would miss. The third name clashes letter for letter.
TEST_F(UnitsTest, NameClashesCompareWithoutLetterCase) {
  root_.makeUnit("szkoła podstawowa nr 5");
  root_.makeUnit("ŁÓDŹ");
  root_.makeUnit("Inna");
  for (const std::string name : {"Szkoła Podstawowa nr 5", "łódź", "Inna"}) {
    rozmowa_.messages.clear();
    const UnitPostResult result = add(name);
    EXPECT_FALSE(result.posted) << name;
    EXPECT_TRUE(result.nameInvalid) << name;
    EXPECT_THAT(rozmowa_.messages, ElementsAre(kExists)) << name;
  }
  // The existing spellings remain. The order also shows that sorting is not by bytes, since "Ł"
  // starts with a byte above "s" and would then come last.
  EXPECT_THAT(unitNames(), ElementsAre("Inna", "ŁÓDŹ", "szkoła podstawowa nr 5"));
}

// Without letter case, "sp 5" equals the unit's own old name. The clash check must therefore leave
// out the unit being renamed, or this change would be refused.
TEST_F(UnitsTest, RenameMovesTheWholeFolderAndAllowsALetterCaseChange) {
  root_.makeUnit("SP 5", {"Gimnazjum", true, true});
  const fs::path student = root_.makeStudent("SP 5", "1a", "Nowak Jan");
  ASSERT_TRUE(writeHandOver({"SP 5", "1a", "Nowak Jan"}));

  const UnitPostResult result = rename("SP 5", "sp 5", "Technikum");
  EXPECT_TRUE(result.posted);
  EXPECT_THAT(rozmowa_.messages, IsEmpty());
  EXPECT_THAT(unitNames(), ElementsAre("sp 5"));
  EXPECT_TRUE(fs::exists(classFolder("sp 5", "1a") / "Nowak Jan.xml"));
  // The settings are saved under the new name. The unit began with tylkoNoweWzory true, and the
  // helper posts false, so the value read here must come from the rename.
  const UnitSettings settings = readUnitSettings("sp 5");
  EXPECT_EQ(settings.rodzajSzkoly, "Technikum");
  EXPECT_FALSE(settings.tylkoNoweWzory);
  // The hand-over keeps the old name until another view writes it.
  EXPECT_EQ(readHandOver().jednostka, "SP 5");
}

TEST_F(UnitsTest, KeepingTheNameChangesOnlyKindAndFlags) {
  root_.makeUnit("SP 5", {"Gimnazjum", true, true});
  // Puts a value into the same common.ini that the unit form does not hold. Saving the form must
  // update its own keys and leave this one alone, not write the file afresh.
  ASSERT_TRUE(writeSharedValue(unitCommonIniPath("SP 5"), "./jednostka/miejscowosc", "Łodzi"));
  const UnitPostResult result =
      postUnit(EditMode::Edit, {"SP 5", "Szkoła podstawowa", false, false}, "SP 5", rozmowa_);
  EXPECT_TRUE(result.posted);
  const UnitForm form = unitForm("SP 5");
  EXPECT_EQ(form.rodzajSzkoly, "Szkoła podstawowa");
  EXPECT_FALSE(form.autoPromocja);
  EXPECT_FALSE(form.tylkoNoweWzory);
  EXPECT_EQ(readSharedValue(unitCommonIniPath("SP 5"), "./jednostka/miejscowosc"), "Łodzi");
}

// The first pair is the same change that succeeds when "sp 5" does not exist. Here it is a
// separate unit, so a rename would collide with it. The other two pairs clash through letter case
// alone.
TEST_F(UnitsTest, RenameOntoAnotherUnitIsRefused) {
  root_.makeUnit("SP 5");
  root_.makeUnit("sp 5");  // both exist where names are case-sensitive
  root_.makeUnit("Technikum");
  root_.makeStudent("sp 5", "1a", "Nowak Jan");
  const struct {
    std::string oldName;
    std::string name;
  } cases[] = {{"SP 5", "sp 5"}, {"SP 5", "TECHNIKUM"}, {"Technikum", "Sp 5"}};
  for (const auto& c : cases) {
    rozmowa_.messages.clear();
    EXPECT_FALSE(rename(c.oldName, c.name).posted) << c.oldName << " -> " << c.name;
    EXPECT_THAT(rozmowa_.messages, ElementsAre(kExists));
  }
  EXPECT_THAT(unitNames(), ElementsAre("SP 5", "sp 5", "Technikum"));
  // The student's file sits in the target unit, so its presence shows that a refused rename did
  // not replace or empty that folder.
  EXPECT_TRUE(fs::exists(classFolder("sp 5", "1a") / "Nowak Jan.xml"));
}

TEST_F(UnitsTest, FailedFolderOperationsAreReported) {
  root_.makeUnit("Stara");
  // The new name is valid and free, so the failure comes from the old folder not existing.
  EXPECT_FALSE(rename("Nie ma takiej", "Nowa").posted);
  EXPECT_THAT(rozmowa_.messages, ElementsAre(RecordedMessage{kRenameFailed, "Błąd edycji jednostki",
                                                             Icon::Information}));
  EXPECT_THAT(unitNames(), ElementsAre("Stara"));

  rozmowa_.messages.clear();
  // Removes the folder that holds the units. Adding must then fail with a message instead of
  // quietly building the missing parent.
  fs::remove_all(underDataRoot(kSwiadectwa));
  EXPECT_FALSE(add("Nowa").posted);
  EXPECT_THAT(
      rozmowa_.messages,
      ElementsAre(RecordedMessage{kCreateFailed, "Błąd dodawania jednostki", Icon::Information}));
}

// One scripted No answers the question. Declined is a separate outcome from Refused and Failed,
// and the trash must not have been called.
TEST_F(UnitsTest, DeleteAsksFirstAndAnswerNoKeepsTheUnit) {
  root_.makeUnit("SP 5");
  rozmowa_.answers = {Answer::No};
  EXPECT_EQ(deleteUnit("SP 5", trash_, rozmowa_), DeleteOutcome::Declined);
  EXPECT_THAT(rozmowa_.questions, ElementsAre(kDeleteQuestion));
  EXPECT_THAT(trash_.moved, IsEmpty());
  EXPECT_THAT(unitNames(), ElementsAre("SP 5"));
}

// A unit holding a class is refused even with Yes as the answer. A folder whose name starts with a
// dot is not counted as a class, so the second unit can go.
TEST_F(UnitsTest, DeleteRefusesAUnitWithAClassAndTrashesOneWithout) {
  root_.makeUnit("Z klasą", {"Gimnazjum", true, false});
  root_.makeClass("Z klasą", "1a");
  root_.makeUnit("Z ukrytym folderem", {"Gimnazjum", true, false});
  root_.makeClass("Z ukrytym folderem", ".ukryty");
  rozmowa_.defaultAnswer = Answer::Yes;

  EXPECT_EQ(deleteUnit("Z klasą", trash_, rozmowa_), DeleteOutcome::Refused);
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(RecordedMessage{
                  "Nie można usunąć wybranej jednostki ponieważ zawiera ona przypisane klasy. "
                  "Aby usunąć jednostkę najpierw usuń klasy.",
                  "Nie można usunąć jednostki", Icon::Information}));
  EXPECT_THAT(trash_.moved, IsEmpty());

  rozmowa_.messages.clear();
  // The trash records the unit's original path. Its first item is this unit, because the refused
  // one never reached it.
  EXPECT_EQ(deleteUnit("Z ukrytym folderem", trash_, rozmowa_), DeleteOutcome::Deleted);
  EXPECT_THAT(rozmowa_.messages, IsEmpty());
  EXPECT_THAT(trash_.moved, ElementsAre(unitFolder("Z ukrytym folderem")));
  // The folder went to the trash whole, settings included.
  EXPECT_TRUE(fs::exists(trash_.binItem(1) / "common.ini"));
  EXPECT_TRUE(fs::exists(trash_.binItem(1) / ".ukryty"));
  EXPECT_THAT(unitNames(), ElementsAre("Z klasą"));
}

// The user sees a general message, without the trash's own failure text. The settings file still
// in place shows that there is no fallback to permanent deletion.
TEST_F(UnitsTest, ATrashThatCannotTakeTheUnitIsReportedAndTheUnitStays) {
  root_.makeUnit("SP 5", {"Gimnazjum", true, false});
  trash_.failure = "Kosz jest niedostępny.";
  rozmowa_.defaultAnswer = Answer::Yes;
  EXPECT_EQ(deleteUnit("SP 5", trash_, rozmowa_), DeleteOutcome::Failed);
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(RecordedMessage{"Usunięcie jednostki nie powiodło się.",
                                          "Błąd usuwania jednostki", Icon::Information}));
  EXPECT_TRUE(fs::exists(unitCommonIniPath("SP 5")));
}

// The dot folder and the plain file must both be skipped, leaving three rows. "adam" is made
// without settings and reads as "Gimnazjum".
TEST_F(UnitsTest, ListingSortsByNameAndGivesKindsWithTheDefault) {
  root_.makeUnit("Żak", {"Technikum", true, false});
  root_.makeUnit("adam");
  root_.makeUnit("Łąka", {"Inna", true, false});
  root_.makeUnit(".ukryta");
  root_.writeFile("świadectwa/plik.txt", "");
  const std::vector<UnitRow> rows = listUnits();
  // Stops the test on a wrong count, since the indexing below would otherwise run past the end.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].nazwa, "adam");
  EXPECT_EQ(rows[0].rodzajSzkoly, "Gimnazjum");
  EXPECT_EQ(rows[1].nazwa, "Łąka");
  EXPECT_EQ(rows[1].rodzajSzkoly, "Inna");
  EXPECT_EQ(rows[2].nazwa, "Żak");
  EXPECT_EQ(rows[2].rodzajSzkoly, "Technikum");
  EXPECT_EQ(unitTabs(), (std::vector<std::string>{"adam", "Łąka", "Żak"}));
}

// The result is a zero-based index, so "SP 2" gives 1. With no hand-over written there is no tab,
// and "sp 2" finds none either: unlike name clashes, this comparison respects letter case.
TEST_F(UnitsTest, StoredUnitPicksTheTabWithExactlyThatCaption) {
  const std::vector<std::string> tabs = {"SP 1", "SP 2"};
  EXPECT_EQ(storedUnitTab(tabs), std::nullopt);
  ASSERT_TRUE(writeHandOver({"SP 2", "", ""}));
  EXPECT_EQ(storedUnitTab(tabs), 1u);
  ASSERT_TRUE(writeHandOver({"sp 2", "", ""}));
  EXPECT_EQ(storedUnitTab(tabs), std::nullopt);
}

}  // namespace
}  // namespace cenzurka::test
