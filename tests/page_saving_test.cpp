/*
 * Saves edited certificate pages into student XML files and locks those files, then checks what
 * reached the disk. A test creates a student in a temporary data root, describes the page as field
 * descriptions plus typed values, and calls the save or lock function. It then reads the file back
 * through a new TXMLParser, so nothing held in memory can hide a missing write. Questions go to a
 * scripted dialog, so its answers have to be set before the call that asks. The lock exists twice,
 * in the file and in FillingContext, and the tests keep both in step.
 */
#include "filling/page_saving.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "filling/lock.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/xml_parser.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUnit = "Szkoła nr 1";
constexpr std::string_view kClass = "4a";
constexpr std::string_view kCertificate = "SP/1 świadectwo promocyjne";
// Used by one promotion case: the failing grade that gives "nie" under kCertificate leaves "-"
// under this template.
constexpr std::string_view kDescriptive = "SP/2 świadectwo opisowe";

// Describes a field whose value lives in the student document: source "xml", with wartosc as its
// path there. The defaults make it editable and not shared; "klasa" or "jednostka" in wspolne ties
// it to the common values of the class or the unit.
PageFieldInfo dataField(std::string_view id, std::string_view wartosc,
                        std::string_view wspolne = "nie", bool readOnly = false) {
  return PageFieldInfo{std::string(id), "xml", std::string(wartosc), std::string(wspolne), "opis",
                       readOnly,        ""};
}

// GoogleTest builds a new fixture for each test, so recorded questions do not carry over between
// tests. They do carry over between rounds of a loop inside one test, as do student files, which
// is why the loops delete the file at the end of each round.
class PageSavingTest : public ::testing::Test {
 protected:
  // The second setting switches automatic promotion on, so it is active in every fixture test that
  // does not rewrite the unit settings.
  PageSavingTest() { root_.makeUnit(kUnit, UnitSettings{"Szkoła podstawowa", true, false}); }

  // Binds a template because the promotion is worked out only for a student who has one. The check
  // is EXPECT_TRUE since ASSERT_TRUE cannot be used in a function that returns a value.
  fs::path student(std::string_view name = "Nowak Jan",
                   std::string_view certificate = kCertificate) {
    const fs::path file = root_.makeStudent(kUnit, kClass, name);
    EXPECT_TRUE(bindCertificateTemplate(file, certificate));
    return file;
  }

  // Loads the file anew on every call, so it sees only saved data. A grade never written to a new
  // student reads as an empty string.
  static std::string field(const fs::path& file, std::string_view path) {
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    return document.readField(path);
  }

  // Gives the whole document as text, for checks that cannot name one path: that nothing at all
  // changed, or that a value landed nowhere.
  static std::string text(const fs::path& file) {
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    return document.serialize();
  }

  // Reads the lock stored in the file, which is separate from the locked flag of a FillingContext.
  static bool isLocked(const fs::path& file) {
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    return document.locked();
  }

  // Prepares a document without going through savePage, so no promotion or shared value is
  // touched. A failed ASSERT_TRUE here leaves only this helper; the calling test carries on.
  static void setField(const fs::path& file, std::string_view path, std::string_view value) {
    TXMLParser document;
    ASSERT_TRUE(document.load(file));
    document.writeField(path, value);
    ASSERT_TRUE(document.save(file));
  }

  // Sets the flag in the file alone, with no question and no page save. The context handed to
  // savePage has to be given locked = true separately.
  static void lock(const fs::path& file) {
    TXMLParser document;
    ASSERT_TRUE(document.load(file));
    document.setLocked(true);
    ASSERT_TRUE(document.save(file));
  }

  // The locked argument is taken as given and not read from the file, so the caller must match it
  // to the file's state.
  static FillingContext context(const fs::path& file, bool sheetMode = false, bool locked = false) {
    return FillingContext{std::string(kUnit), std::string(kClass), file, sheetMode, locked};
  }

  // Always reports a page as shown. The default mode lets a test save without scripting an answer.
  SaveOutcome save(const FillingContext& shown, const std::vector<PageFieldInfo>& fields,
                   const std::vector<FieldValue>& values,
                   SaveMode mode = SaveMode::WithoutQuestion) {
    return savePage(shown, true, fields, values, mode, rozmowa_);
  }

  test::TempDataRoot root_;
  test::ScriptedRozmowa rozmowa_;
};

TEST(FailsPromotion, FailingGradesOutsideReligionAndTheGradebook) {
  struct Case {
    std::string_view path;
    std::string_view value;
    bool fails;
  };
  // The whole value has to match: a leading space or a trailing "<BR>poprawka" makes a failing
  // grade harmless. The feminine form counts both as the letter ą and as its character reference
  // "&#261;". The path decides too: religion, behaviour, extra classes and gradebook columns never
  // fail a pupil here, and "nie" counts in kreskalubnie but not in a grade.
  const Case cases[] = {
      {"./uczen/oceny/ocena3", "niedostateczny", true},
      {"./uczen/oceny/ocena3", "niedostateczn&#261;", true},
      {"./uczen/oceny/ocena3", "niedostateczną", true},
      {"./uczen/oceny/ocena3", "nieklasyfikowany", true},
      {"./uczen/oceny/ocena3", "nieklasyfikowana", true},
      {"./uczen/oceny/ocena3", "dopuszczający", false},
      {"./uczen/oceny/ocena3", "niedostateczny<BR>poprawka", false},
      {"./uczen/oceny/ocena3", " niedostateczny", false},
      {"./uczen/oceny/ocena_religia", "niedostateczny", false},
      {"./uczen/oceny/ocena_zachowanie", "nieklasyfikowany", false},
      {"./uczen/oceny/zajecia_dodatkowe_ocena1", "niedostateczny", false},
      {"./uczen/oceny/ocena_dziennik4", "niedostateczny", false},
      {"./uczen/kreskalubnie", "nie", true},
      {"./uczen/kreskalubnie", "-", false},
      {"./uczen/oceny/ocena3", "nie", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(failsPromotion(c.path, c.value), c.fails) << c.path << " " << c.value;
  }
}

TEST_F(PageSavingTest, AsksFirstAndWritesNothingOnNo) {
  const fs::path file = student();
  // Taken before the save, so that the comparison at the end covers the entire document and not
  // just the one field.
  const std::string before = text(file);
  rozmowa_.answers = {Answer::No};
  EXPECT_EQ(save(context(file), {dataField("p_1", "./uczen/pesel")},
                 {{"p_1", "./uczen/pesel", "1"}}, SaveMode::AskFirst),
            SaveOutcome::Declined);
  // Stops the test if no question was recorded, because the next line indexes the first one.
  ASSERT_EQ(rozmowa_.questions.size(), 1u);
  EXPECT_EQ(rozmowa_.questions[0],
            (test::RecordedQuestion{"Czy chcesz zapisać bieżące zmiany?", "Czy zapisać zmiany",
                                    Icon::Question, Buttons::YesNo}));
  EXPECT_EQ(text(file), before);
}

TEST_F(PageSavingTest, QuotesAndMarkersDependOnHowTheSaveStarted) {
  struct Case {
    SaveMode mode;
    std::string_view stored;
  };
  // One typed value is stored in two ways. AskFirst turns quotes and apostrophes into entities and
  // drops the ^ and * markers; WithoutQuestion keeps all of them. Both write "<br>" as "<BR>".
  const Case cases[] = {
      {SaveMode::AskFirst, "&quot;Orlik&quot; O&apos;Neil a<BR>b"},
      {SaveMode::WithoutQuestion, "\"Orlik\"^ O'Neil* a<BR>b"},
  };
  for (const Case& c : cases) {
    const fs::path file = student();
    // Assigning replaces the list, so an answer left unused in one round cannot reach the next.
    rozmowa_.answers = {Answer::Yes};
    ASSERT_EQ(save(context(file), {dataField("s_1", "./uczen/oceny/szczegolne_osiagniecia")},
                   {{"s_1", "./uczen/oceny/szczegolne_osiagniecia", "\"Orlik\"^ O'Neil* a<br>b"}},
                   c.mode),
              SaveOutcome::Saved);
    EXPECT_EQ(field(file, "./uczen/oceny/szczegolne_osiagniecia"), c.stored);
    // The next round creates a student of the same name and must not start from this round's
    // value.
    fs::remove(file);
  }
}

TEST_F(PageSavingTest, BreaksAtTheEndOfAValueAreNotStored) {
  // Only breaks at the end are cut, in any spelling and with the spaces around them: "dobry <BR>
  // <br/>" becomes "dobry", and a lone "<br>" becomes empty. A break at the start or in the middle
  // stays and is written in capitals.
  const struct {
    std::string_view typed;
    std::string_view stored;
  } cases[] = {{"dobry<br><br>", "dobry"},
               {"dobry <BR> <br/>", "dobry"},
               {"<br>", ""},
               {"pierwsza<br>druga<br>", "pierwsza<BR>druga"},
               {"<br>druga", "<BR>druga"}};
  for (const auto& c : cases) {
    const fs::path file = student();
    ASSERT_EQ(save(context(file), {dataField("o_1", "./uczen/oceny/ocena1")},
                   {{"o_1", "./uczen/oceny/ocena1", std::string(c.typed)}}),
              SaveOutcome::Saved);
    EXPECT_EQ(field(file, "./uczen/oceny/ocena1"), c.stored) << c.typed;
    fs::remove(file);
  }
}

TEST_F(PageSavingTest, WritesOnlyEditableDataFieldsWithPlainPaths) {
  const fs::path file = student();
  // An old value makes a skipped write visible: the read-only field must still hold "stary", not
  // "nowy".
  setField(file, "./uczen/pesel", "stary");
  // One field may be written and three may not: the second is read-only, the third comes from the
  // stylesheet and not from the document, and the last has the path ".", which names no field
  // below the root.
  const std::vector<PageFieldInfo> fields = {
      dataField("imie_1", "./uczen/imie_nazwisko"),
      dataField("pesel_1", "./uczen/pesel", "nie", true),
      PageFieldInfo{"tekst_1", "xsl", "text", "nie", "", true, "RZECZPOSPOLITA"},
      dataField("zle_1", "."),
  };
  const std::vector<FieldValue> values = {{"imie_1", "./uczen/imie_nazwisko", "Jan Nowak"},
                                          {"pesel_1", "./uczen/pesel", "nowy"},
                                          {"tekst_1", "text", "zmieniony"},
                                          {"zle_1", ".", "korzeń"}};
  ASSERT_EQ(save(context(file), fields, values), SaveOutcome::Saved);
  EXPECT_EQ(field(file, "./uczen/imie_nazwisko"), "Jan Nowak");
  EXPECT_EQ(field(file, "./uczen/pesel"), "stary");
  // The path "." gives no field to read back, so the whole text is searched for the value.
  EXPECT_EQ(text(file).find("korzeń"), std::string::npos);
}

TEST_F(PageSavingTest, LockedCertificateKeepsItsFieldsButNotItsSheet) {
  const fs::path file = student();
  lock(file);
  const std::vector<PageFieldInfo> fields = {
      dataField("o_1", "./uczen/oceny/ocena1"),
      dataField("s_1", "./uczen/arkusz_ocen/semestr1/ocena1"),
  };
  const std::vector<FieldValue> values = {{"o_1", "./uczen/oceny/ocena1", "dobry"},
                                          {"s_1", "./uczen/arkusz_ocen/semestr1/ocena1", "dobry"}};
  // The save reports Saved although the lock kept both fields out, so this outcome does not prove
  // that a value was written.
  ASSERT_EQ(save(context(file, false, true), fields, values), SaveOutcome::Saved);
  EXPECT_EQ(field(file, "./uczen/oceny/ocena1"), "");
  EXPECT_EQ(field(file, "./uczen/arkusz_ocen/semestr1/ocena1"), "");

  // The sheet stays editable on a finished certificate; its own fields only.
  FillingContext sheet = context(file, true, true);
  // In sheet mode the page description marks the certificate grade read-only, while the sheet
  // column stays editable. The same values are sent again, so only the mode and this flag differ
  // from the save above.
  std::vector<PageFieldInfo> sheetFields = fields;
  sheetFields[0].readOnly = true;
  ASSERT_EQ(save(sheet, sheetFields, values), SaveOutcome::Saved);
  EXPECT_EQ(field(file, "./uczen/oceny/ocena1"), "");
  EXPECT_EQ(field(file, "./uczen/arkusz_ocen/semestr1/ocena1"), "dobry");
  // The promotion of a locked certificate is left alone.
  EXPECT_EQ(field(file, "./uczen/kreskalubnie"), "-");
}

TEST_F(PageSavingTest, NothingHappensWithoutAShownPage) {
  const fs::path file = student();
  // Calls savePage directly because the save helper always passes true. AskFirst is chosen to show
  // that the missing page is noticed before any question is asked.
  EXPECT_EQ(savePage(context(file), false, {dataField("a_1", "./uczen/pesel")},
                     {{"a_1", "./uczen/pesel", "1"}}, SaveMode::AskFirst, rozmowa_),
            SaveOutcome::NothingShown);
  EXPECT_TRUE(rozmowa_.questions.empty());
  EXPECT_EQ(field(file, "./uczen/pesel"), "");
}

TEST_F(PageSavingTest, AutomaticPromotion) {
  struct Case {
    std::string_view name;
    bool autoPromocja;
    std::string_view certificate;
    std::string_view savedPath;  // the page holds this field only
    std::string_view savedValue;
    // Lets a row place a failing grade outside the saved page. The promotion looks at the whole
    // document: saving only the name still gives "nie" when ocena7 holds "nieklasyfikowany".
    std::string_view otherGrade;  // ./uczen/oceny/ocena7 already in the document
    std::string_view kreskalubnie;
    std::string_view ilube;
  };
  // The two results change together: "nie" with "i" when the pupil fails, "-" with "ę" otherwise.
  // The last three rows save a failing grade and still expect the second pair, because the unit
  // has the calculation off, the template is descriptive, or the grade belongs to the sheet.
  const Case cases[] = {
      {"failing grade", true, kCertificate, "./uczen/oceny/ocena2", "niedostateczny", "", "nie",
       "i"},
      {"feminine form", true, kCertificate, "./uczen/oceny/ocena2", "niedostateczn&#261;", "",
       "nie", "i"},
      {"passing grades", true, kCertificate, "./uczen/oceny/ocena2", "dobry", "dostateczny", "-",
       "ę"},
      {"failing religion", true, kCertificate, "./uczen/oceny/ocena_religia", "niedostateczny", "",
       "-", "ę"},
      {"typed nie", true, kCertificate, "./uczen/kreskalubnie", "nie", "", "nie", "i"},
      {"grade on another page", true, kCertificate, "./uczen/imie_nazwisko", "Jan Nowak",
       "nieklasyfikowany", "nie", "i"},
      {"unit without automatic promotion", false, kCertificate, "./uczen/oceny/ocena2",
       "niedostateczny", "", "-", "ę"},
      {"descriptive certificate", true, kDescriptive, "./uczen/oceny/ocena2", "niedostateczny", "",
       "-", "ę"},
      {"sheet column", true, kCertificate, "./uczen/arkusz_ocen/semestr1/ocena2", "niedostateczny",
       "", "-", "ę"},
  };
  for (const Case& c : cases) {
    // savePage receives only the unit's name through the context, so the setting has to be on disk
    // before the save.
    ASSERT_TRUE(writeUnitSettings(kUnit, UnitSettings{"Szkoła podstawowa", c.autoPromocja, false}));
    const fs::path file = student("Nowak Jan", c.certificate);
    setField(file, "./uczen/oceny/ocena7", c.otherGrade);
    ASSERT_EQ(save(context(file), {dataField("f_1", c.savedPath)},
                   {{"f_1", std::string(c.savedPath), std::string(c.savedValue)}}),
              SaveOutcome::Saved)
        << c.name;
    EXPECT_EQ(field(file, "./uczen/kreskalubnie"), c.kreskalubnie) << c.name;
    EXPECT_EQ(field(file, "./uczen/ilube"), c.ilube) << c.name;
    fs::remove(file);
  }
}

TEST_F(PageSavingTest, NoPromotionWithoutACertificateTemplate) {
  // Created without the student helper, which would bind a template.
  const fs::path file = root_.makeStudent(kUnit, kClass, "Nowak Jan");
  // Emptied first, so that any result written by the calculation would show, even the "-" of a
  // passing pupil.
  setField(file, "./uczen/kreskalubnie", "");
  ASSERT_EQ(save(context(file), {dataField("o_1", "./uczen/oceny/ocena1")},
                 {{"o_1", "./uczen/oceny/ocena1", "niedostateczny"}}),
            SaveOutcome::Saved);
  EXPECT_EQ(field(file, "./uczen/kreskalubnie"), "");
}

TEST_F(PageSavingTest, RemembersRecentValuesAndSharedValuesOnlyWhereMissing) {
  const fs::path file = student();
  // Must exist before the save: it is the value that the page's "piątej" may not replace.
  ASSERT_TRUE(writeSharedValue(classCommonIniPath(kUnit, kClass), "./klasa/uczeszczal_do_klasy",
                               "czwartej"));
  // The wspolne argument picks the destination: "klasa" goes to the class file and "jednostka" to
  // the unit file. The plain name is remembered among recent values, while the field marked "inne"
  // is not.
  const std::vector<PageFieldInfo> fields = {
      dataField("imie_1", "./uczen/imie_nazwisko"),
      dataField("kl_1", "./klasa/uczeszczal_do_klasy", "klasa"),
      dataField("kl_2", "./klasa/promowany_do_klasy", "klasa"),
      dataField("sz_1", "./jednostka/nazwa_placowki1", "jednostka"),
      dataField("x_1", "./uczen/pesel", "inne"),
  };
  const std::vector<FieldValue> values = {
      {"imie_1", "./uczen/imie_nazwisko", "Jan<br>Nowak"},
      {"kl_1", "./klasa/uczeszczal_do_klasy", "piątej"},
      {"kl_2", "./klasa/promowany_do_klasy", "szóstej"},
      {"sz_1", "./jednostka/nazwa_placowki1", "SP 1"},
      {"x_1", "./uczen/pesel", "123"},
  };
  ASSERT_EQ(save(context(file), fields, values), SaveOutcome::Saved);
  // The remembered text has the stored form, with "<br>" already written as "<BR>".
  EXPECT_EQ(readSharedValue(recentIniPath(), "./uczen/imie_nazwisko"), "Jan<BR>Nowak");
  EXPECT_EQ(readSharedValue(recentIniPath(), "./uczen/pesel"), "");
  const fs::path classIni = classCommonIniPath(kUnit, kClass);
  // The existing entry wins over "piątej"; promowany_do_klasy had no entry and so takes "szóstej"
  // from the page.
  EXPECT_EQ(readSharedValue(classIni, "./klasa/uczeszczal_do_klasy"), "czwartej");
  EXPECT_EQ(readSharedValue(classIni, "./klasa/promowany_do_klasy"), "szóstej");
  EXPECT_EQ(readSharedValue(unitCommonIniPath(kUnit), "./jednostka/nazwa_placowki1"), "SP 1");
}

// Both flags must be true for a save. A lock then rules it out unless the page is a sheet, which
// stays editable. The contexts name a file the test never creates.
TEST(SaveOnLeave, OnlyAModifiedEditablePage) {
  const FillingContext unlocked{"J", "K", "/x/a.xml", false, false};
  const FillingContext locked{"J", "K", "/x/a.xml", false, true};
  const FillingContext lockedSheet{"J", "K", "/x/a.xml", true, true};
  EXPECT_TRUE(saveNeededOnLeave(unlocked, true, true));
  EXPECT_FALSE(saveNeededOnLeave(unlocked, true, false));
  EXPECT_FALSE(saveNeededOnLeave(unlocked, false, true));
  EXPECT_FALSE(saveNeededOnLeave(locked, true, true));
  EXPECT_TRUE(saveNeededOnLeave(lockedSheet, true, true));
}

TEST_F(PageSavingTest, LockSavesThePageThenLocks) {
  const fs::path file = student();
  FillingContext shown = context(file);
  rozmowa_.answers = {Answer::Yes};
  // The page has to be saved before the lock is set, since a save on a locked certificate would
  // drop the grade. The context is updated too, and the later calls rely on that to ask about
  // unlocking.
  ASSERT_EQ(toggleLock(shown, true, {dataField("o_1", "./uczen/oceny/ocena1")},
                       {{"o_1", "./uczen/oceny/ocena1", "celujący"}}, rozmowa_),
            LockOutcome::Changed);
  EXPECT_TRUE(shown.locked);
  EXPECT_EQ(rozmowa_.questions.back().text,
            "Czy chcesz zablokować możliwość edycji świadectwa ucznia?");
  EXPECT_EQ(rozmowa_.questions.back().caption, "Blokada edycji");
  EXPECT_TRUE(isLocked(file));
  EXPECT_EQ(field(file, "./uczen/oceny/ocena1"), "celujący");
  // The caption names the action the button offers next, so a locked certificate shows the
  // unlocking text.
  EXPECT_EQ(lockButtonCaption(true), "&Odblokuj\n\rświadectwo");

  // Unlocking asks the other question; No changes nothing.
  rozmowa_.answers = {Answer::No};
  // A refusal must leave shown.locked true as well, or the next call would lock again instead of
  // unlocking.
  EXPECT_EQ(toggleLock(shown, true, {}, {}, rozmowa_), LockOutcome::Declined);
  EXPECT_EQ(rozmowa_.questions.back().text,
            "Czy chcesz odblokować możliwość edycji świadectwa ucznia?");
  EXPECT_TRUE(isLocked(file));
  rozmowa_.answers = {Answer::Yes};
  EXPECT_EQ(toggleLock(shown, true, {}, {}, rozmowa_), LockOutcome::Changed);
  EXPECT_FALSE(isLocked(file));
  EXPECT_EQ(lockButtonCaption(false), "Świadectwo\n\r&gotowe");
}

TEST_F(PageSavingTest, SetLockOnAFile) {
  const fs::path file = student();
  // Used in order, one for each setLock call below. Unlike toggleLock, setLock is told the wanted
  // state and needs no page or context.
  rozmowa_.answers = {Answer::Yes, Answer::No, Answer::Yes};
  EXPECT_EQ(setLock(file, true, rozmowa_), LockOutcome::Changed);
  EXPECT_TRUE(isLocked(file));
  EXPECT_EQ(setLock(file, false, rozmowa_), LockOutcome::Declined);
  EXPECT_TRUE(isLocked(file));
  EXPECT_EQ(setLock(file, false, rozmowa_), LockOutcome::Changed);
  EXPECT_FALSE(isLocked(file));
  rozmowa_.answers = {Answer::Yes};
  // Yes is scripted so that the failure comes from the absent file and not from a refusal. The
  // user is also told, through a message.
  EXPECT_EQ(setLock(root_.path() / "brak.xml", true, rozmowa_), LockOutcome::Failed);
  EXPECT_EQ(rozmowa_.messages.back().caption, "Zapis pliku");
}

}  // namespace
}  // namespace cenzurka
