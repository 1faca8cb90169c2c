/*
 * Checks how values common to a unit or class travel between common.ini, the shared data editor
 * and the student documents. The editor rows are built from the fields of the shown page, and
 * typed cells are turned into stored markup before they reach common.ini. Confirming an edit
 * leaves the other students' documents alone until applySharedToAll copies the values into them.
 * The tests therefore write a value, apply it and read the XML back from disk. The scripted dialog
 * supplies answers and records messages, questions and the progress of the wait window.
 */
#include "filling/shared_data.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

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
// The parse counts asserted below, 2 and 6, depend on which pages these two templates have, so
// changing a template here may change them.
constexpr std::string_view kCertificate = "SP/1 świadectwo promocyjne";
constexpr std::string_view kSheet = "SP/4 arkusz ocen";
constexpr char kAttended[] = "./klasa/uczeszczal_do_klasy";
constexpr char kPromoted[] = "./klasa/promowany_do_klasy";
constexpr char kSchoolName[] = "./jednostka/nazwa_placowki1";
// Paths under arkusz_ocen are filled through the sheet template, so tests that read them create
// their student with withSheet set.
constexpr char kSheetSchoolName[] = "./uczen/arkusz_ocen/nazwa_szkoly";
constexpr char kResolution1[] = "./uczen/arkusz_ocen/semestr1/uchwala_rady_pedagogicznej";

// Fills PageFieldInfo by position, so the arguments must follow the order of its members. The
// wspolne text decides whose value the field takes: "jednostka", "klasa", or "nie" for a field
// that is not shared.
PageFieldInfo sharedField(std::string_view id, std::string_view wartosc, std::string_view wspolne,
                          std::string_view opis, std::string_view innerHtml = {}) {
  return PageFieldInfo{std::string(id),   "xml", std::string(wartosc),  std::string(wspolne),
                       std::string(opis), false, std::string(innerHtml)};
}

class SharedDataTest : public ::testing::Test {
 protected:
  // The unit has to exist before a student is made in it. root_ is a member, so it is already
  // constructed when this body runs.
  SharedDataTest() { root_.makeUnit(kUnit, UnitSettings{"Szkoła podstawowa", true, false}); }

  // Binding a template gives the document the pages that applying shared data later works through.
  // EXPECT is used because ASSERT cannot appear in a function that returns a value.
  fs::path student(std::string_view klasa, std::string_view name, bool withSheet = false) {
    const fs::path file = root_.makeStudent(kUnit, klasa, name);
    EXPECT_TRUE(bindCertificateTemplate(file, kCertificate));
    if (withSheet) {
      EXPECT_TRUE(bindSheetTemplate(file, kSheet));
    }
    return file;
  }

  // Loads the file anew on each call, so it sees what was saved and not something held in memory.
  static std::string field(const fs::path& file, std::string_view path) {
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    return document.readField(path);
  }

  // The lock must be saved to the file, since applySharedToAll is given a unit and class and not
  // this document object.
  static void lock(const fs::path& file) {
    TXMLParser document;
    ASSERT_TRUE(document.load(file));
    document.setLocked(true);
    ASSERT_TRUE(document.save(file));
  }

  // Names kClass in all cases, so a student passed here should be created in that class. An empty
  // file stands for no student.
  FillingContext context(const fs::path& file = {}) const {
    return FillingContext{std::string(kUnit), std::string(kClass), file, false, false};
  }

  test::TempDataRoot root_;
  test::ScriptedRozmowa rozmowa_;
};

TEST_F(SharedDataTest, EditorRowsComeFromThePageSortedWithTheirValuesOnOneLine) {
  ASSERT_TRUE(writeSharedValues(unitCommonIniPath(kUnit),
                                {{kSchoolName, "Szkoła Podstawowa<BR>im. Jana i Marii"},
                                 {"./jednostka/miejscowosc", "Łodzi &amp; okolicach^"}}));
  // Only the three "jednostka" fields may become rows, and their order here differs from the
  // expected one. Ą must sort before M and N as in the Polish alphabet; by UTF-8 bytes it would
  // come last.
  const std::vector<PageFieldInfo> fields = {
      sharedField("a_1", kSchoolName, "jednostka", "Nazwa szkoły"),
      sharedField("b_1", kAttended, "klasa", "Klasa"),
      sharedField("c_1", "./jednostka/miejscowosc", "jednostka", "Miejscowość"),
      sharedField("d_1", "./jednostka/numer_szkoly", "jednostka", "Ąkwizycja"),
      sharedField("e_1", "./uczen/pesel", "nie", "PESEL"),
  };
  const std::vector<SharedRow> rows =
      sharedEditorRows(context(), fields, SharedKind::Jednostka, rozmowa_);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].opis, "Ąkwizycja");
  EXPECT_EQ(rows[0].value, "");
  EXPECT_EQ(rows[1].opis, "Miejscowość");
  // The entity is decoded for editing and the ^ is dropped.
  EXPECT_EQ(rows[1].value, "Łodzi & okolicach");
  EXPECT_EQ(rows[2].opis, "Nazwa szkoły");
  EXPECT_EQ(rows[2].path, kSchoolName);
  // The line break appears as || so that the value fits on one line, and the space bound by the
  // typography rule is shown as a visible &nbsp;.
  EXPECT_EQ(rows[2].value, "Szkoła Podstawowa||im. Jana i&nbsp;Marii");
  EXPECT_TRUE(rozmowa_.messages.empty());
  EXPECT_EQ(sharedEditorCaption(SharedKind::Jednostka), "Edycja danych wspólnych dla jednostki");
  EXPECT_EQ(sharedEditorCaption(SharedKind::Klasa), "Edycja danych wspólnych dla klasy");
}

TEST_F(SharedDataTest, APageWithoutSharedFieldsSaysSoForItsKindOfTemplate) {
  const std::vector<PageFieldInfo> fields = {sharedField("e_1", "./uczen/pesel", "nie", "PESEL")};
  FillingContext shown = context();
  EXPECT_TRUE(sharedEditorRows(shown, fields, SharedKind::Klasa, rozmowa_).empty());
  // Only the mode changes between the two calls, so it alone selects the wording for certificate
  // or sheet.
  shown.sheetMode = true;
  EXPECT_TRUE(sharedEditorRows(shown, fields, SharedKind::Klasa, rozmowa_).empty());
  ASSERT_EQ(rozmowa_.messages.size(), 2u);
  EXPECT_EQ(
      rozmowa_.messages[0],
      (test::RecordedMessage{"W aktualnie wyświetlanym wzorze świadectwa nie ma danych wspólnych.",
                             "Brak danych wspólnych.", Icon::Information}));
  EXPECT_EQ(rozmowa_.messages[1].text,
            "W aktualnie wyświetlanym wzorze arkusza ocen nie ma danych wspólnych.");
}

TEST(SharedCell, TypedDayAndMonthBecomeWords) {
  struct Case {
    std::string_view typed;
    std::string_view shown;
  };
  // The day stays as typed, leading zero included, and a two-digit month becomes a word: "05 12"
  // gives "05 grudnia". Month 13 does not exist, so only the day is left. A one-digit month is not
  // converted, which leaves room to type on to 10, 11 or 12, and a dash does not count as the
  // separator.
  const Case cases[] = {{"05 12", "05 grudnia"}, {"5 03", "5 marca"}, {"12 13", "12"},
                        {"5-12", "5-12"},        {"05 1", "05 1"},    {"Gdańsk", "Gdańsk"}};
  for (const Case& c : cases) {
    EXPECT_EQ(sharedCellAfterKey(c.typed), c.shown) << c.typed;
  }
}

TEST(SharedCell, StoredForm) {
  struct Case {
    std::string_view cell;
    std::string_view stored;
  };
  // Turns || back into <BR>, writes quotes and apostrophes as entities and drops ^ and *.
  const Case cases[] = {
      {"first||second", "first<BR>second"},
      {"Szkoła \"Orlik\" im. O'Neila", "Szkoła &quot;Orlik&quot; im. O&apos;Neila"},
      {"a^b*c", "abc"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sharedValueFromCell(c.cell), c.stored) << c.cell;
  }
}

TEST_F(SharedDataTest, ConfirmWritesCommonIniButNotTheOtherStudents) {
  const fs::path first = student(kClass, "Nowak Jan");
  const fs::path second = student(kClass, "Kowalska Ewa");
  // Brings common.ini and both documents to one known value before the edit.
  ASSERT_TRUE(writeSharedValue(classCommonIniPath(kUnit, kClass), kAttended, "czwartej"));
  ASSERT_TRUE(applySharedToAll(kUnit, kClass, SharedKind::Klasa, rozmowa_));
  ASSERT_EQ(field(second, kAttended), "czwartej");

  std::vector<SharedRow> rows = {{"Klasa", std::string(kAttended), "piątej||\"A\""}};
  // The rows are passed by reference and rewritten in stored form, so the caller afterwards holds
  // what common.ini holds: || has become <BR> and the quotes are entities.
  ASSERT_TRUE(confirmSharedRows(context(first), SharedKind::Klasa, rows, rozmowa_));
  EXPECT_EQ(rows[0].value, "piątej<BR>&quot;A&quot;");
  EXPECT_EQ(readSharedValue(classCommonIniPath(kUnit, kClass), kAttended),
            "piątej<BR>&quot;A&quot;");
  // Confirming has changed common.ini alone as far as this student goes; the new value arrives
  // with the apply below.
  EXPECT_EQ(field(second, kAttended), "czwartej");

  ASSERT_TRUE(applySharedToAll(kUnit, kClass, SharedKind::Klasa, rozmowa_));
  EXPECT_EQ(field(second, kAttended), "piątej<BR>&quot;A&quot;");
}

TEST_F(SharedDataTest, RefreshRefillsTheShownPageAndSavesIt) {
  const fs::path file = student(kClass, "Nowak Jan");
  ASSERT_TRUE(writeSharedValue(classCommonIniPath(kUnit, kClass), kAttended, "piątej"));
  const std::vector<PageFieldInfo> fields = {
      sharedField("kl_1", kAttended, "klasa", "Klasa", "czwartej"),
      sharedField("kl_2", kPromoted, "klasa", "Promocja", "piątej"),
      sharedField("im_1", "./uczen/imie_nazwisko", "nie", "Imię", "Jan Nowak"),
  };
  // The first field takes "piątej" from common.ini in place of the shown text. The second is
  // shared but has no key there, so it is emptied. The third is not shared and passes through
  // unchanged.
  const std::vector<FieldValue> values =
      refreshSharedFields(context(file), true, fields,
                          {{"kl_1", std::string(kAttended), "czwartej"},
                           {"kl_2", std::string(kPromoted), "piątej"},
                           {"im_1", "./uczen/imie_nazwisko", "Jan Nowak"}},
                          rozmowa_);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0].innerHtml, "piątej");
  EXPECT_EQ(values[1].innerHtml, "");
  EXPECT_EQ(values[2].innerHtml, "Jan Nowak");
  // The refreshed values are also saved to the student's file, without a question to the user.
  EXPECT_EQ(field(file, kAttended), "piątej");
  EXPECT_EQ(field(file, kPromoted), "");
  EXPECT_TRUE(rozmowa_.questions.empty());
}

TEST_F(SharedDataTest, ApplyingToAClassOf30ParsesEachPageOnce) {
  std::vector<fs::path> files;
  // Counting from 100 gives the thirty students distinct surnames, and so distinct files.
  for (int i = 0; i < 30; ++i) {
    files.push_back(student(kClass, "Uczeń" + std::to_string(100 + i) + " Jan"));
  }
  ASSERT_TRUE(writeSharedValue(classCommonIniPath(kUnit, kClass), kAttended, "czwartej i piątej"));
  ApplyStatistics statistics;
  ASSERT_TRUE(applySharedToAll(kUnit, kClass, SharedKind::Klasa, rozmowa_, &statistics));
  // Pages are parsed once for the whole run and reused: 2 files for 30 documents, where parsing
  // them per student would take 60.
  EXPECT_EQ(statistics.pageFilesParsed, 2);
  EXPECT_EQ(statistics.documentsSaved, 30);
  EXPECT_EQ(statistics.classes, 1);
  for (const fs::path& file : files) {
    EXPECT_EQ(field(file, kAttended), "czwartej i\u00A0piątej");  // through the typography rule
    EXPECT_EQ(field(file, kPromoted), "");                        // a key missing in common.ini
  }
  const test::ScriptedWaitWindow& wait = rozmowa_.wait;
  ASSERT_EQ(wait.shown.size(), 1u);
  EXPECT_EQ(wait.shown[0].message, "Proszę czekać");
  EXPECT_EQ(wait.messages, std::vector<std::string>{"Proszę czekać. Aktualna klasa: 4a"});
  // The maximum equals the number of documents and one step is made for each, so the progress ends
  // exactly at its end.
  EXPECT_EQ(wait.maxima.back().first, 30);
  EXPECT_EQ(wait.steps, 30);
  EXPECT_FALSE(wait.isShown());
}

TEST_F(SharedDataTest, LockedCertificateKeepsItsPagesButItsSheetIsUpdated) {
  const fs::path file = student(kClass, "Nowak Jan", true);
  lock(file);
  // One value belongs to the certificate and one to the sheet, so a single run shows both sides of
  // the lock.
  ASSERT_TRUE(writeSharedValues(classCommonIniPath(kUnit, kClass),
                                {{kAttended, "piątej"}, {kResolution1, "20 czerwca 2024"}}));
  ApplyStatistics statistics;
  ASSERT_TRUE(applySharedToAll(kUnit, kClass, SharedKind::Klasa, rozmowa_, &statistics));
  // "czwartej" is what the document already held; "piątej" must not get past the lock.
  EXPECT_EQ(field(file, kAttended), "czwartej");
  EXPECT_EQ(field(file, kResolution1), "20 czerwca 2024");
  EXPECT_EQ(statistics.pageFilesParsed, 6);
}

TEST_F(SharedDataTest, ApplyingToAUnitUpdatesEveryClassFromTheUnitsValues) {
  const fs::path a = student("1a", "Nowak Jan", true);
  const fs::path b = student("2b", "Kowalska Ewa");
  const fs::path c = student("3c", "Wiśniewski Adam");
  // A class without students is not counted, which is why the statistics below say 3 classes and
  // not 4.
  root_.makeClass(kUnit, "pusta");
  ASSERT_TRUE(writeSharedValues(unitCommonIniPath(kUnit),
                                {{kSchoolName, "SP nr 1"}, {kSheetSchoolName, "SP 1 w Gdańsku"}}));
  // A competing value in the class's own common.ini must be ignored, since unit data is applied
  // from the unit's file.
  ASSERT_TRUE(writeSharedValue(classCommonIniPath(kUnit, "1a"), kSchoolName, "klasowa"));
  ApplyStatistics statistics;
  // The class name does not narrow the run: for unit data the students of 2b and 3c are updated
  // too.
  ASSERT_TRUE(applySharedToAll(kUnit, "1a", SharedKind::Jednostka, rozmowa_, &statistics));
  EXPECT_EQ(statistics.classes, 3);
  EXPECT_EQ(statistics.documentsSaved, 3);
  for (const fs::path& file : {a, b, c}) {
    EXPECT_EQ(field(file, kSchoolName), "SP nr 1") << file;
  }
  EXPECT_EQ(field(a, kSheetSchoolName), "SP 1 w\u00A0Gdańsku");
  EXPECT_EQ(field(a, kAttended), "pierwszej");  // class fields stay
}

TEST_F(SharedDataTest, ErasingTheClassDataEmptiesItEverywhere) {
  const fs::path file = student(kClass, "Nowak Jan");
  ASSERT_TRUE(writeSharedValue(classCommonIniPath(kUnit, kClass), kAttended, "czwartej"));
  ASSERT_TRUE(writeSharedValue(unitCommonIniPath(kUnit), kSchoolName, "SP nr 1"));
  ASSERT_TRUE(applySharedToAll(kUnit, kClass, SharedKind::Jednostka, rozmowa_));

  // Answers are used up in order, so the first call gets No and returns false and the second gets
  // Yes. Confirming merely asks; the erasing is a separate call.
  rozmowa_.answers = {Answer::No, Answer::Yes};
  EXPECT_FALSE(confirmEraseClassSharedData(rozmowa_));
  ASSERT_TRUE(confirmEraseClassSharedData(rozmowa_));
  EXPECT_EQ(rozmowa_.questions.back(),
            (test::RecordedQuestion{"Czy chcesz wymazać wszystkie wspólne dane klasy?",
                                    "Wymaż wspólne dane", Icon::Question, Buttons::YesNo}));
  // Empties the class's common.ini and carries the empty values into the documents in the same
  // call, with no separate apply. The school name belongs to the unit and must stay.
  ASSERT_TRUE(eraseClassSharedData(kUnit, kClass, rozmowa_));
  EXPECT_TRUE(readSharedValues(classCommonIniPath(kUnit, kClass)).empty());
  EXPECT_EQ(field(file, kAttended), "");
  EXPECT_EQ(field(file, kSchoolName), "SP nr 1");
}

}  // namespace
}  // namespace cenzurka
