// Promotion to the next school year: what the wizard opens on, the names it proposes and checks,
// and the run with its archive, school years, levels, grades, set-apart students, leaving
// classes, renames and new first classes.
#include "registry/promotion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/backup.h"
#include "registry/promotion_run.h"
#include "store/atomic_file.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

const std::string kUnit = "Szkoła";
const RecordedQuestion kClearQuestion{
    "Czy chcesz, aby po promocji uczniowie mieli wyczyszczone pola z ocenami?",
    "Czy wyczyścić oceny uczniów?", Icon::Question, Buttons::YesNo};
const RecordedMessage kDone{
    "Promocja została wykonana pomyślnie.\r\nDane sprzed promocji zostały automatycznie "
    "zarchiwizowane w katalogu archiwum/auto.",
    "Promocja zakończona.", Icon::Information};
const RecordedMessage kRepeated{"Nowe nazwy przypisywane klasom nie mogą się powtarzać!",
                                "Powtarzająca się nazwa.", Icon::Information};

// Each call parses the file afresh, so the value is the one on disk at that moment. A failed load
// is recorded as a test failure but does not stop the caller.
std::string field(const fs::path& file, std::string_view path) {
  TXMLParser document;
  EXPECT_TRUE(document.load(file)) << file;
  return document.readField(path);
}

// The lock is written on each call, so leaving out `locked` also unlocks a document that was
// locked. A failed assertion here returns only from this helper; the test that called it goes on.
void setFields(const fs::path& file,
               const std::vector<std::pair<std::string_view, std::string>>& values,
               bool locked = false) {
  TXMLParser document;
  ASSERT_TRUE(document.load(file)) << file;
  for (const auto& [path, value] : values) {
    document.writeField(path, value);
  }
  document.setLocked(locked);
  ASSERT_TRUE(document.save(file));
}

bool isLocked(const fs::path& file) {
  TXMLParser document;
  EXPECT_TRUE(document.load(file));
  return document.locked();
}

// Builds a path from the names alone, so it also serves for checking that a file is gone. After a
// run, pass the class name as it is then, not the one the student started in.
fs::path studentFile(std::string_view unit, std::string_view klasa, std::string_view name) {
  return TFileFunctions::SciezkaUcznia(unit, klasa, std::string(name) + ".xml");
}

class PromotionTest : public ::testing::Test {
 protected:
  // The wizard left as it opens, then adjusted by `adjust`.
  PromotionOutcome promote(const std::function<void(PromotionChoices&)>& adjust = {}) {
    // The setup is read from the disk here, so classes and students have to be made before the
    // call. A test that must change the disk between reading the setup and running calls
    // runPromotion itself.
    PromotionChoices choices = defaultChoices(readPromotionSetup(rozmowa_));
    if (adjust) {
      adjust(choices);
    }
    return runPromotion(choices, rozmowa_);
  }

  // Moves a class from the renames to the leaving ones. The erase matters: a class starts with a
  // rename row, and without it the choices would name the class both as leaving and as renamed.
  static void leave(PromotionChoices& choices, const std::string& unit, const std::string& klasa) {
    choices.leaving.push_back({unit, klasa});
    std::erase_if(choices.renames,
                  [&](const ClassRename& row) { return row.unit == unit && row.klasa == klasa; });
  }

  // Matches on the name alone, across units and classes, so two students of one name are both
  // ticked. A name that matches nobody is passed over in silence, and the test then runs with the
  // defaults.
  static void notPromoted(PromotionChoices& choices, const std::string& name, bool ticked = true) {
    for (PromotionStudent& student : choices.students) {
      if (student.nazwiskoImie() == name) {
        student.notPromoted = ticked;
      }
    }
  }

  // Matches the class name in each unit, so a name used in two units is changed in both. As with
  // notPromoted, a name that is not found changes nothing and reports nothing.
  static void rename(PromotionChoices& choices, const std::string& klasa,
                     const std::string& nowaNazwa) {
    for (ClassRename& row : choices.renames) {
      if (row.klasa == klasa) {
        row.nowaNazwa = nowaNazwa;
      }
    }
  }

  // Tests set 0 when the list of classes should hold only what the renames and set-apart students
  // leave behind.
  static void setCounts(PromotionChoices& choices, int count) {
    for (NewFirstClasses& unit : choices.units) {
      unit.count = count;
    }
  }

  std::vector<std::string> classes(const std::string& unit = kUnit) const {
    return TFileFunctions::ListujKlasy(unit);
  }

  TempDataRoot root_;
  ScriptedRozmowa rozmowa_;
};

// Only the first character counts, and only when it is a digit: "12c" becomes "22c", not "13c". A
// nine wraps round to one, so "9a" gives "1a", while "0" gives "1". Names that start with a
// letter, and the empty name, come back as they are.
TEST(ProposedClassName, ALeadingDigitGoesUpByOne) {
  const struct {
    std::string klasa;
    std::string proposed;
  } cases[] = {{"1a", "2a"}, {"3 TI", "4 TI"}, {"9a", "1a"}, {"0", "1"},
               {"b3", "b3"}, {"", ""},         {"Ła", "Ła"}, {"12c", "22c"}};
  for (const auto& c : cases) {
    EXPECT_EQ(proposedClassName(c.klasa), c.proposed) << c.klasa;
  }
}

// Names are compared within one unit, without regard to letter case, Polish letters included, and
// in their cleaned form. The length limit is 25 characters: "4a z rozszerzoną matematyką" has 27
// and is refused, while a class already called "Klasa z rozszerzoną matematyką", 30 characters,
// may keep its name. A name of spaces alone counts as not filled in.
TEST(CheckNewNames, NamesRepeatedWithinAUnitOrMissingAreRefused) {
  const struct {
    std::vector<ClassRename> rows;
    std::vector<RecordedMessage> shown;
  } cases[] = {
      {{{"A", "3a", "4a"}, {"A", "3b", "4b"}}, {}},
      {{{"A", "3a", "4a"}, {"A", "3b", "4a"}}, {kRepeated}},
      {{{"A", "3a", "4a"}, {"A", "3b", "4A"}}, {kRepeated}},
      {{{"A", "3a", "Łb"}, {"A", "3b", "łB"}}, {kRepeated}},
      // Stored names are cleaned, so these two would meet in one folder.
      {{{"A", "3a", "4/a"}, {"A", "3b", "4_a"}}, {kRepeated}},
      {{{"A", "3a", "4a"}, {"B", "3a", "4a"}}, {}},
      // A name longer than a class name may be is refused, unless the class already has it.
      {{{"A", "3a", "4a z rozszerzoną matematyką"}},
       {{"Nazwa klasy może mieć najwyżej 25 znaków.", "Za długa nazwa klasy", Icon::Information}}},
      {{{"A", "Klasa z rozszerzoną matematyką", "Klasa z rozszerzoną matematyką"}}, {}},
      {{{"A", "3a", " "}},
       {{"Należy wypełnić wszystkie wymagane pola.", "Nie wypełniono wymaganych danych.",
         Icon::Information}}},
  };
  for (const auto& c : cases) {
    ScriptedRozmowa rozmowa;
    // The result and the message go together: true comes with no message, false with exactly the
    // one expected.
    EXPECT_EQ(checkNewNames(c.rows, rozmowa), c.shown.empty());
    EXPECT_THAT(rozmowa.messages, ElementsAreArray(c.shown));
  }
}

TEST_F(PromotionTest, SetupListsEveryClassAndStudentWithTheDefaults) {
  root_.makeStudent("B", "2b", "Zając Ewa");
  root_.makeStudent("A", "1a", "Nowak Jan");
  root_.makeStudent("A", "1a", "Adamska Ola");
  // The value is stored with spaces around it, and the student must still be listed as not
  // promoted.
  setFields(root_.makeStudent("A", "3c", "Kot Ala"), {{pola::kKreskalubnie, " nie "}});
  root_.makeClass("A", "2a");
  // The damaged file still gets a row: "Zły Plik" is expected as number 3 of class 1a.
  root_.writeFile("świadectwa/A/1a/Zły Plik.xml", "<to nie jest xml");

  const PromotionSetup setup = readPromotionSetup(rozmowa_);
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  // An assertion rather than an expectation, because the loop below indexes both lists with one
  // counter.
  ASSERT_EQ(setup.units.size(), units.size());
  for (std::size_t n = 0; n < units.size(); ++n) {
    EXPECT_EQ(setup.units[n].unit, units[n]);
    EXPECT_EQ(setup.units[n].count, 3);
  }
  // Each row is flattened to one string, such as "A/1a/2 Nowak Jan", so that order, numbering and
  // the tick are compared at once. Numbers start again at 1 in each class and follow the sorted
  // names: Adamska comes before Nowak although her file was made later.
  std::vector<std::string> rows;
  for (const PromotionStudent& student : setup.students) {
    rows.push_back(student.unit + "/" + student.klasa + "/" + std::to_string(student.lp) + " " +
                   student.nazwiskoImie() + (student.notPromoted ? " nie" : ""));
  }
  const std::vector<std::string> ofA = {"A/1a/1 Adamska Ola", "A/1a/2 Nowak Jan", "A/1a/3 Zły Plik",
                                        "A/3c/1 Kot Ala nie"};
  const std::vector<std::string> ofB = {"B/2b/1 Zając Ewa"};
  // The order of the units is whatever ListujJednostki returns, so the expected rows are put
  // together to match it. Only the order inside a unit is fixed here.
  std::vector<std::string> expected = units.front() == "A" ? ofA : ofB;
  expected.insert(expected.end(), units.front() == "A" ? ofB.begin() : ofA.begin(),
                  units.front() == "A" ? ofB.end() : ofA.end());
  EXPECT_EQ(rows, expected);
  // A class without students gives no student row but must still be in the list of classes, or it
  // could not be renamed or marked as leaving.
  EXPECT_THAT(setup.classes, ::testing::Contains(PromotionClass{"A", "2a"}));
  // The damaged file was repaired on the way, with its message.
  ASSERT_EQ(rozmowa_.messages.size(), 1u);
  EXPECT_EQ(rozmowa_.messages[0].caption, "Odczyt pliku");
}

TEST_F(PromotionTest, NoStudentAnywhereMeansNoPromotion) {
  // An empty class folder does not count; it takes one student file to make the promotion
  // possible.
  root_.makeClass(kUnit, "1a");
  EXPECT_FALSE(canPromote(rozmowa_));
  EXPECT_THAT(
      rozmowa_.messages,
      ElementsAre(RecordedMessage{"Nie można wykonać promocji, gdy nie ma żadnych uczniów w bazie!",
                                  "Brak uczniów w bazie", Icon::Information}));
  root_.makeStudent(kUnit, "1a", "Nowak Jan");
  EXPECT_TRUE(canPromote(rozmowa_));
}

// The order of the steps shows in the result. The old 3a has to be gone before 2a can take its
// name, and 2a has to move before 1a can become 2a. Only then is the name 1A free for a new first
// class, since an existing 1a would count as that class.
TEST_F(PromotionTest, LeavingClassGoesAndTheOthersMoveUp) {
  const fs::path first = root_.makeStudent(kUnit, "1a", "Nowak Jan");
  root_.makeStudent(kUnit, "2a", "Kowalska Anna");
  root_.makeStudent(kUnit, "3a", "Wiśniewski Piotr");

  ASSERT_EQ(promote([](PromotionChoices& c) { leave(c, kUnit, "3a"); }), PromotionOutcome::Done);

  EXPECT_THAT(classes(), ElementsAre("1A", "1B", "1C", "2a", "3a"));
  EXPECT_FALSE(fs::exists(studentFile(kUnit, "3a", "Wiśniewski Piotr")));
  EXPECT_TRUE(fs::exists(studentFile(kUnit, "3a", "Kowalska Anna")));
  const fs::path moved = studentFile(kUnit, "2a", "Nowak Jan");
  // Both levels move one step together with the folder: the student of 1a now attends the second
  // and is promoted to the third.
  EXPECT_EQ(field(moved, pola::kUczeszczalDoKlasy), "drugiej");
  EXPECT_EQ(field(moved, pola::kPromowanyDoKlasy), "trzeciej");
  // The student was moved, not copied, so nothing is left at the old path.
  EXPECT_FALSE(fs::exists(first));

  EXPECT_THAT(rozmowa_.questions, ElementsAre(kClearQuestion));
  EXPECT_THAT(rozmowa_.messages, ElementsAre(kDone));
  EXPECT_THAT(rozmowa_.wait.shown,
              ElementsAre(ScriptedWaitWindow::Shown{"Proszę czekać", 3, 0, 0}));
  // The wait window was shown once during the run and must be closed again when it returns.
  EXPECT_FALSE(rozmowa_.wait.isShown());
  // The archive holds the data as they were before.
  EXPECT_TRUE(fs::exists(autoArchivePath(kPromocja)));
}

TEST_F(PromotionTest, NotPromotedStudentsAreSetApartWithTheirLevelsKept) {
  const fs::path staying = root_.makeStudent(kUnit, "2a", "Nowak Jan");
  root_.makeStudent(kUnit, "2a", "Kowalska Anna");
  root_.makeStudent(kUnit, "3a", "Wiśniewski Piotr");

  // Covers both origins of a set-apart student: one from a class that moves up and one from a
  // class that leaves. Each goes to a folder named after the class he was in, "Niepromowani z 2a"
  // and "Niepromowani z 3a".
  ASSERT_EQ(promote([](PromotionChoices& c) {
              notPromoted(c, "Nowak Jan");
              notPromoted(c, "Wiśniewski Piotr");
              leave(c, kUnit, "3a");
            }),
            PromotionOutcome::Done);

  // The 3a in this list is the former 2a. The old 3a was deleted, so its student had to be taken
  // out before the deletion and before the name was used again.
  EXPECT_THAT(classes(),
              ElementsAre("1A", "1B", "1C", "3a", "Niepromowani z 2a", "Niepromowani z 3a"));
  const fs::path setApart = studentFile(kUnit, "Niepromowani z 2a", "Nowak Jan");
  EXPECT_EQ(field(setApart, pola::kKreskalubnie), "nie");
  EXPECT_EQ(field(setApart, pola::kIlube), "i");
  // The levels stay at second and third, while Kowalska from the same class moves on from second
  // to third. A set-apart student must be left out when the levels are advanced.
  EXPECT_EQ(field(setApart, pola::kUczeszczalDoKlasy), "drugiej");
  EXPECT_EQ(field(setApart, pola::kPromowanyDoKlasy), "trzeciej");
  // A student of the leaving class survives its deletion.
  const fs::path survivor = studentFile(kUnit, "Niepromowani z 3a", "Wiśniewski Piotr");
  EXPECT_EQ(field(survivor, pola::kKreskalubnie), "nie");
  EXPECT_EQ(field(survivor, pola::kUczeszczalDoKlasy), "trzeciej");
  // The promoted classmate gets "-" in the field where the set-apart students get "nie".
  const fs::path promoted = studentFile(kUnit, "3a", "Kowalska Anna");
  EXPECT_EQ(field(promoted, pola::kKreskalubnie), "-");
  EXPECT_EQ(field(promoted, pola::kUczeszczalDoKlasy), "trzeciej");
  EXPECT_FALSE(fs::exists(staying));
}

TEST_F(PromotionTest, SchoolYearAdvancesOnlyFromAWholeNumber) {
  // The second year is worked out from the first, not advanced by itself: " 2023 " gives 2024 and
  // 2025 whatever stood in the second field. When the first is not a whole number both fields
  // stay, which is why the second starts with a text that is easy to recognise.
  const struct {
    std::string rok1;
    std::string expected1;
    std::string expected2;
  } cases[] = {{"2023", "2024", "2025"},
               {" 2023 ", "2024", "2025"},
               {"", "", "bez zmian"},
               {"2023/24", "2023/24", "bez zmian"},
               {"dwa", "dwa", "bez zmian"}};
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    // This class name has no leading digit, so its proposed new name is the same and the files are
    // found at the same path after the run.
    setFields(
        root_.makeStudent(kUnit, "Niepromowani z 1a", "Uczeń " + std::to_string(n)),
        {{"./jednostka/rok_szkolny1", cases[n].rok1}, {"./jednostka/rok_szkolny2", "bez zmian"}});
  }
  ASSERT_EQ(promote(), PromotionOutcome::Done);
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const fs::path file = studentFile(kUnit, "Niepromowani z 1a", "Uczeń " + std::to_string(n));
    EXPECT_EQ(field(file, "./jednostka/rok_szkolny1"), cases[n].expected1) << cases[n].rok1;
    EXPECT_EQ(field(file, "./jednostka/rok_szkolny2"), cases[n].expected2) << cases[n].rok1;
  }
}

TEST_F(PromotionTest, LevelsGoUpToEleventhAndUnknownWordsStartAtFirst) {
  // The eleventh level is the last and maps to itself. Letter case is ignored, so "DRUGIEJ" gives
  // "trzeciej". An empty field or a word that is not on the list, such as "piata" without its
  // Polish letter, becomes the first level rather than being left alone.
  const struct {
    std::string level;
    std::string next;
  } cases[] = {{"pierwszej", "drugiej"},
               {"dziesiątej", "jedenastej"},
               {"jedenastej", "jedenastej"},
               {"DRUGIEJ", "trzeciej"},
               {"", "pierwszej"},
               {"piata", "pierwszej"}};
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    // Both fields start with the same word, so each is seen to advance by itself; neither is
    // worked out from the other.
    setFields(
        root_.makeStudent(kUnit, "Zerówka", "Uczeń " + std::to_string(n)),
        {{pola::kUczeszczalDoKlasy, cases[n].level}, {pola::kPromowanyDoKlasy, cases[n].level}});
  }
  ASSERT_EQ(promote(), PromotionOutcome::Done);
  for (std::size_t n = 0; n < std::size(cases); ++n) {
    const fs::path file = studentFile(kUnit, "Zerówka", "Uczeń " + std::to_string(n));
    EXPECT_EQ(field(file, pola::kUczeszczalDoKlasy), cases[n].next) << cases[n].level;
    EXPECT_EQ(field(file, pola::kPromowanyDoKlasy), cases[n].next) << cases[n].level;
  }
}

TEST_F(PromotionTest, SharedSchoolYearAndLevelsMoveForwardWithTheDocuments) {
  const std::string rok1 = "./jednostka/rok_szkolny1";
  const std::string rok2 = "./jednostka/rok_szkolny2";
  root_.makeStudent(kUnit, "7a", "Kowalska Anna");
  root_.makeStudent(kUnit, "8a", "Nowak Jan");
  root_.makeStudent(kUnit, "Zerówka", "Wiśniewski Piotr");
  root_.makeStudent("Liceum", "1a", "Zając Ewa");
  // The two units differ in their first year: "2024" is a whole number and advances, "2024/25" is
  // not, so that unit's file has to keep both values, even the "x".
  ASSERT_TRUE(writeSharedValues(unitCommonIniPath(kUnit), {{rok1, "2024"}, {rok2, "2025"}}));
  ASSERT_TRUE(writeSharedValues(unitCommonIniPath("Liceum"), {{rok1, "2024/25"}, {rok2, "x"}}));
  // These values are written for 7a and read back below under 8a, because the shared file travels
  // with the class folder when it is renamed.
  ASSERT_TRUE(writeSharedValues(classCommonIniPath(kUnit, "7a"),
                                {{std::string(pola::kUczeszczalDoKlasy), "siódmej"},
                                 {std::string(pola::kPromowanyDoKlasy), "ósmej"},
                                 {rok1, "2024"},
                                 {rok2, "2025"}}));
  ASSERT_TRUE(
      writeSharedValue(classCommonIniPath(kUnit, "Zerówka"), pola::kPromowanyDoKlasy, "zerowej"));

  // The old 8a has to leave, or its folder would still hold the name that 7a is to take.
  ASSERT_EQ(promote([](PromotionChoices& c) { leave(c, kUnit, "8a"); }), PromotionOutcome::Done);

  // The same rule as for the students' documents: 2024 becomes 2025, and the second year is one
  // more, 2026.
  EXPECT_EQ(readSharedValue(unitCommonIniPath(kUnit), rok1), "2025");
  EXPECT_EQ(readSharedValue(unitCommonIniPath(kUnit), rok2), "2026");
  // No shared file was ever written for the old 8a, so whatever is read here came with the former
  // 7a: "siódmej" has become "ósmej" and "ósmej" has become "dziewiątej".
  const fs::path eighth = classCommonIniPath(kUnit, "8a");
  EXPECT_EQ(readSharedValue(eighth, pola::kUczeszczalDoKlasy), "ósmej");
  EXPECT_EQ(readSharedValue(eighth, pola::kPromowanyDoKlasy), "dziewiątej");
  EXPECT_EQ(readSharedValue(eighth, rok1), "2025");
  EXPECT_EQ(readSharedValue(eighth, rok2), "2026");
  // As in the documents: a word that is no level starts at the first, a year that is no whole
  // number stays, and a key the file does not hold is not added.
  const fs::path zerowka = classCommonIniPath(kUnit, "Zerówka");
  EXPECT_EQ(readSharedValue(zerowka, pola::kPromowanyDoKlasy), "pierwszej");
  EXPECT_THAT(readSharedValues(zerowka), ElementsAre(std::pair<std::string, std::string>(
                                             pola::kPromowanyDoKlasy, "pierwszej")));
  EXPECT_EQ(readSharedValue(unitCommonIniPath("Liceum"), rok1), "2024/25");
  EXPECT_EQ(readSharedValue(unitCommonIniPath("Liceum"), rok2), "x");
  // The class 1a of this unit had no shared file, and moving it to 2a must not create one.
  EXPECT_FALSE(fs::exists(classCommonIniPath("Liceum", "2a")));
}

TEST_F(PromotionTest, GradesAreClearedAndUnlockedOnlyWhenAsked) {
  const std::vector<std::pair<std::string_view, std::string>> grades = {
      {"./uczen/oceny/ocena1", "dobry"},
      {"./uczen/oceny/ocena40", "celujący"},
      {"./uczen/oceny/ocena_religia", "bardzo dobry"},
      {"./uczen/oceny/ocena_zachowanie", "wzorowe"},
      {"./uczen/oceny/zachowanie_opisowe", "Grzeczny<BR>i pilny"},
      {"./uczen/oceny/jezyk_polski_opisowe", "Czyta płynnie"},
      {"./uczen/oceny/szczegolne_osiagniecia", "Olimpiada"},
      {"./uczen/oceny/zajecia_dodatkowe_ocena7", "dobry"},
      {"./uczen/oceny/indywidualny_program", "tak"}};
  // Each answer gets a data root and a dialog script of its own, so the second pass starts from a
  // freshly made, locked document and not from what the first one left.
  for (const bool clear : {true, false}) {
    SCOPED_TRACE(clear ? "cleared" : "kept");
    TempDataRoot root;
    ScriptedRozmowa rozmowa;
    const fs::path file = root.makeStudent(kUnit, "Niepromowani z 1a", "Nowak Jan");
    setFields(file, grades, true);
    // The answer has to be queued before the run, because the question comes up inside
    // runPromotion. The fixture's promote() is not used here, as it talks to the fixture's own
    // dialogs.
    rozmowa.answers.push_back(clear ? Answer::Yes : Answer::No);
    ASSERT_EQ(runPromotion(defaultChoices(readPromotionSetup(rozmowa)), rozmowa),
              PromotionOutcome::Done);
    EXPECT_THAT(rozmowa.questions, ElementsAre(kClearQuestion));
    for (const auto& [path, value] : grades) {
      EXPECT_EQ(field(file, path), clear ? "" : value) << path;
    }
    // A lock does not keep the grades from being cleared: with Yes the document ends empty and
    // unlocked. With No both the grades and the lock survive the run.
    EXPECT_EQ(isLocked(file), !clear);
    // Grades of the gradebook and the record sheet are not the certificate's.
    EXPECT_EQ(field(file, pola::kImieNazwisko), "Jan Nowak");
  }
}

TEST_F(PromotionTest, AGivenAnswerToTheGradeQuestionIsNotAskedAgain) {
  const fs::path file = root_.makeStudent(kUnit, "Niepromowani z 1a", "Nowak Jan");
  setFields(file, {{"./uczen/oceny/ocena1", "dobry"}});
  // The default choices leave this value open, and that is what brings up the question in the
  // other tests. Once it is set, the run takes it as the answer.
  ASSERT_EQ(promote([](PromotionChoices& c) { c.clearGrades = true; }), PromotionOutcome::Done);
  EXPECT_THAT(rozmowa_.questions, IsEmpty());
  EXPECT_EQ(field(file, "./uczen/oceny/ocena1"), "");
}

TEST_F(PromotionTest, NewFirstClassesFollowTheCountOfEachUnit) {
  // The names run from 1A to 1O, so fifteen is the most a unit can get. A count of 40 gives the
  // same fifteen classes as a count of 15 and is not an error.
  const struct {
    int count;
    std::vector<std::string> created;
  } cases[] = {
      {0, {}},
      {1, {"1A"}},
      {15,
       {"1A", "1B", "1C", "1D", "1E", "1F", "1G", "1H", "1I", "1J", "1K", "1L", "1M", "1N", "1O"}},
      {40,
       {"1A", "1B", "1C", "1D", "1E", "1F", "1G", "1H", "1I", "1J", "1K", "1L", "1M", "1N", "1O"}}};
  for (const auto& c : cases) {
    // The classes() helper takes no root and lists the data root in force, which is the one made
    // here for this case.
    TempDataRoot root;
    ScriptedRozmowa rozmowa;
    root.makeStudent(kUnit, "Zerówka", "Nowak Jan");
    PromotionChoices choices = defaultChoices(readPromotionSetup(rozmowa));
    setCounts(choices, c.count);
    ASSERT_EQ(runPromotion(choices, rozmowa), PromotionOutcome::Done);
    std::vector<std::string> expected = c.created;
    // Appending is enough to keep the expected list in order, as "Zerówka" sorts after the names
    // that begin with a digit.
    expected.push_back("Zerówka");
    EXPECT_EQ(classes(), expected) << c.count;
  }
}

TEST_F(PromotionTest, AnExistingFirstClassInAnyLetterCaseIsKept) {
  root_.makeStudent(kUnit, "1a", "Nowak Jan");
  // The default would move 1a up to 2a; renaming it to itself keeps it in place. Of the three
  // first classes asked for by default, 1A then counts as present because of 1a, and only 1B and
  // 1C are made. The missing one is not replaced by 1D.
  ASSERT_EQ(promote([](PromotionChoices& c) { rename(c, "1a", "1a"); }), PromotionOutcome::Done);
  EXPECT_THAT(classes(), ElementsAre("1a", "1B", "1C"));
  EXPECT_TRUE(fs::exists(studentFile(kUnit, "1a", "Nowak Jan")));
}

TEST_F(PromotionTest, SameNewNameInTwoUnitsIsAccepted) {
  root_.makeStudent("A", "3a", "Nowak Jan");
  root_.makeStudent("B", "3b", "Kowalska Anna");
  ASSERT_EQ(promote([](PromotionChoices& c) {
              // The helper matches on the class name alone, so the two classes carry different
              // names to begin with. The new names may be equal because each unit has folders of
              // its own.
              rename(c, "3a", "4x");
              rename(c, "3b", "4x");
              setCounts(c, 0);
            }),
            PromotionOutcome::Done);
  EXPECT_THAT(classes("A"), ElementsAre("4x"));
  EXPECT_THAT(classes("B"), ElementsAre("4x"));
}

TEST_F(PromotionTest, RepeatedNewNamesChangeNothing) {
  const fs::path file = root_.makeStudent(kUnit, "3a", "Nowak Jan");
  root_.makeStudent(kUnit, "3b", "Kowalska Anna");
  const std::string before = field(file, pola::kUczeszczalDoKlasy);
  ASSERT_EQ(promote([](PromotionChoices& c) {
              rename(c, "3a", "4a");
              // The two names differ only in letter case, which is enough for a refusal.
              rename(c, "3b", "4A");
            }),
            PromotionOutcome::Refused);
  EXPECT_THAT(rozmowa_.messages, ElementsAre(kRepeated));
  // The names are checked before anything else happens: no question is put, no wait window
  // appears, no archive is made and the files stay as they were.
  EXPECT_THAT(rozmowa_.questions, IsEmpty());
  EXPECT_THAT(rozmowa_.wait.shown, IsEmpty());
  EXPECT_THAT(classes(), ElementsAre("3a", "3b"));
  EXPECT_EQ(field(file, pola::kUczeszczalDoKlasy), before);
  EXPECT_FALSE(fs::exists(autoArchivePath(kPromocja)));
}

TEST_F(PromotionTest, ARenameNeverTakesThePlaceOfAnotherClass) {
  // "1a" and "9a" swap names: each target still exists when its rename comes, so neither moves
  // (an empty folder would otherwise be replaced and the other class renamed back).
  root_.makeClass(kUnit, "1a");
  root_.makeStudent(kUnit, "9a", "Nowak Jan");
  ASSERT_EQ(promote([](PromotionChoices& c) {
              // Only this rename has to be set, since "9a" is proposed as "1a" by default. A
              // rename whose target is taken is passed over, and the run still ends as Done.
              rename(c, "1a", "9a");
              setCounts(c, 0);
            }),
            PromotionOutcome::Done);
  EXPECT_THAT(classes(), ElementsAre("1a", "9a"));
  EXPECT_TRUE(fs::exists(studentFile(kUnit, "9a", "Nowak Jan")));
}

TEST_F(PromotionTest, NewNamesAreStoredCleaned) {
  root_.makeStudent(kUnit, "3a", "Nowak Jan");
  ASSERT_EQ(promote([](PromotionChoices& c) {
              // Each of the six dots and slashes becomes an underscore, so the class stays inside
              // its unit's folder and is called "______4a".
              rename(c, "3a", "../../4a");
              setCounts(c, 0);
            }),
            PromotionOutcome::Done);
  EXPECT_THAT(classes(), ElementsAre("______4a"));
  EXPECT_TRUE(fs::exists(studentFile(kUnit, "______4a", "Nowak Jan")));
}

TEST_F(PromotionTest, AStudentIsNeverSetApartOverAnother) {
  // Last year's "Niepromowani z 3a" still holds a student of the same name.
  const fs::path earlier = root_.makeStudent(kUnit, "niepromowani z 3a", "Nowak Jan");
  // The number marks the earlier file, so the check after the run can tell whether it was
  // overwritten by the newer student of the same name.
  setFields(earlier, {{pola::kPesel, "01010112345"}});
  const fs::path now = root_.makeStudent(kUnit, "3a", "Nowak Jan");
  root_.makeStudent(kUnit, "3a", "Kowalska Anna");
  root_.makeStudent(kUnit, "3a", "Zając Ewa");

  ASSERT_EQ(promote([](PromotionChoices& c) {
              // The helper notPromoted() would tick both students called Nowak Jan, so the ticks
              // are set by class here. Nowak and Zając of 3a are held back, Kowalska leaves with
              // the class, and the student already set apart stays unticked.
              for (PromotionStudent& student : c.students) {
                student.notPromoted =
                    student.klasa == "3a" && student.nazwiskoImie() != "Kowalska Anna";
              }
              leave(c, kUnit, "3a");
              setCounts(c, 0);
            }),
            PromotionOutcome::Done);

  EXPECT_EQ(field(earlier, pola::kPesel), "01010112345");
  // The leaving class keeps only the student who could not be set apart.
  EXPECT_EQ(field(now, pola::kKreskalubnie), "nie");
  // Kowalska was deleted with the leaving class and Zając was moved out. Nowak could not be moved,
  // so his file stays, and the class folder stays with it.
  EXPECT_EQ(TFileFunctions::ListujUczniow(kUnit, "3a", rozmowa_),
            std::vector<std::string>{"Nowak Jan.xml"});
  // The folder from last year is used although its name begins with a small letter; no second one
  // with a capital appears in the list of classes below.
  EXPECT_TRUE(fs::exists(studentFile(kUnit, "niepromowani z 3a", "Zając Ewa")));
  EXPECT_THAT(classes(), ElementsAre("3a", "niepromowani z 3a"));
  // The run still counts as done. The warning comes after the success message and ends with the
  // unit, class and name of the student who was left behind.
  ASSERT_EQ(rozmowa_.messages.size(), 2u);
  EXPECT_EQ(rozmowa_.messages[0], kDone);
  EXPECT_EQ(rozmowa_.messages[1].icon, Icon::Warning);
  EXPECT_THAT(rozmowa_.messages[1].text, ::testing::EndsWith("\r\nSzkoła / 3a / Nowak Jan"));
}

TEST_F(PromotionTest, WithoutTheArchiveNothingChanges) {
  const fs::path file = root_.makeStudent(kUnit, "1a", "Nowak Jan");
  std::string before;
  ASSERT_TRUE(readWholeFile(file, before));
  // A plain file takes the name of the archive folder, so the folder cannot be created and the
  // backup fails.
  root_.writeFile("archiwum", "to plik, nie folder");

  // Stopped stands for a run that ended before any change to the data. A run that had begun its
  // changes and was undone gives Failed, as in the next test.
  EXPECT_EQ(promote(), PromotionOutcome::Stopped);
  std::string after;
  ASSERT_TRUE(readWholeFile(file, after));
  // The whole file is compared byte by byte, so even a save with the same values but another
  // layout would be noticed.
  EXPECT_EQ(after, before);
  EXPECT_THAT(classes(), ElementsAre("1a"));
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(RecordedMessage{
                  "Nie można utworzyć automatycznej kopii danych w katalogu archiwum/auto, "
                  "dlatego promocja nie została wykonana. Dane nie zostały zmienione.",
                  "Błąd promocji", Icon::Error}));
  EXPECT_FALSE(rozmowa_.wait.isShown());
}

TEST_F(PromotionTest, AStudentFileThatCannotBeReadStopsTheRunAndUndoesIt) {
  const fs::path first = root_.makeStudent(kUnit, "1a", "Adamska Ola");
  root_.makeStudent(kUnit, "1a", "Nowak Jan");
  PromotionChoices choices = defaultChoices(readPromotionSetup(rozmowa_));
  // Removed after the setup was read, so the choices still name a student whose file is gone.
  // Adamska sorts before Nowak, which puts her document ahead of the failure.
  fs::remove(studentFile(kUnit, "1a", "Nowak Jan"));
  std::string before;
  ASSERT_TRUE(readWholeFile(first, before));

  EXPECT_EQ(runPromotion(choices, rozmowa_), PromotionOutcome::Failed);
  ASSERT_EQ(rozmowa_.messages.size(), 1u);
  EXPECT_EQ(rozmowa_.messages[0].caption, "Błąd promocji");
  // The text is checked only at both ends: the reason comes first and the notice that the data
  // were restored comes last, with the file's name between them.
  EXPECT_THAT(
      rozmowa_.messages[0].text,
      ::testing::StartsWith("Promocja została przerwana. Nie można odczytać pliku ucznia „"));
  EXPECT_THAT(rozmowa_.messages[0].text,
              ::testing::EndsWith("\r\nDane sprzed promocji zostały przywrócone z "
                                  "automatycznego archiwum w katalogu archiwum/auto."));
  EXPECT_FALSE(rozmowa_.wait.isShown());
  // The student advanced before the failure is as he was; the classes never changed.
  std::string after;
  ASSERT_TRUE(readWholeFile(first, after));
  EXPECT_EQ(after, before);
  EXPECT_THAT(classes(), ElementsAre("1a"));
  // The marker of a run in progress has to be gone after a successful undo; a marker left behind
  // makes the next promotion refuse to start.
  EXPECT_FALSE(fs::exists(root_.path() / "promocja.w-toku"));
}

TEST_F(PromotionTest, AnInterruptedRunNotYetUndoneRefusesANewOne) {
  const fs::path file = root_.makeStudent(kUnit, "1a", "Nowak Jan");
  // The marker names an archive that does not exist, so the interrupted run cannot be undone from
  // it.
  root_.writeFile("promocja.w-toku", "archiwum\tarchiwum/auto/brak.CZK\n");
  std::string before;
  ASSERT_TRUE(readWholeFile(file, before));
  EXPECT_EQ(promote(), PromotionOutcome::Stopped);
  ASSERT_EQ(rozmowa_.messages.size(), 1u);
  EXPECT_EQ(rozmowa_.messages[0].icon, Icon::Error);
  EXPECT_THAT(rozmowa_.messages[0].text,
              ::testing::StartsWith("Poprzednia promocja została przerwana i nie udało się jej "
                                    "cofnąć"));
  std::string after;
  ASSERT_TRUE(readWholeFile(file, after));
  EXPECT_EQ(after, before);
  // The refusal comes before the backup step, so no new archive is made from data that may be half
  // promoted.
  EXPECT_FALSE(fs::exists(autoArchivePath(kPromocja)));
}

}  // namespace
}  // namespace cenzurka::test
