/*
 * Exercises the carrying of gradebook grades and subject names into the rows of a student's
 * certificate document. The tests write gradebook slots into a document on disk, fill a dialog
 * object from it, pick positions through its menu handler, confirm, and read the file again.
 * Filling comes before picking, because the picks refer to the rows it creates, and confirming is
 * the step that saves. A mapping can be handed from one dialog to the next before that one is
 * filled; it goes by subject identifier, not by slot number. Subject names take the same path
 * through ExportujPrzedmioty and BtnZatwierdzClick2.
 */
#include "filling/subject_mapping.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "filling/subject_names.h"
#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/xml_parser.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using Fields = std::map<std::string, std::string>;

// Stops in the middle of the attribute value; whoever uses it adds the number or suffix and the
// closing quote.
constexpr std::string_view kRow = "<DIV source=\"xml\" wartosc=\"./uczen/oceny/ocena";

// A page with `rows` grade fields, each followed by its value line, and the two fields that are
// not rows.
std::string pageText(int rows) {
  std::string text = "<xsl:template>\r\n";
  text += std::string(kRow) + "_religia\" id=\"r\">\r\n<xsl:value-of/>\r\n";
  // The value line after each field matters: counting passes over the line that follows a counted
  // one, so fields placed directly below each other would be counted by halves.
  for (int n = 1; n <= rows; ++n) {
    text += std::string(kRow) + std::to_string(n) + "\" id=\"o" + std::to_string(n) +
            "\">\r\n<xsl:value-of/>\r\n</DIV>\r\n";
  }
  text += std::string(kRow) + "_zachowanie\" id=\"z\">\r\n";
  return text;
}

std::string grades(std::string_view name) {
  return "./uczen/oceny/" + std::string(name);
}
// Builds a numbered path: "ocena" and 5 give "./uczen/oceny/ocena5".
std::string grades(std::string_view family, int n) {
  return grades(std::string(family) + std::to_string(n));
}

class SubjectMappingTest : public ::testing::Test {
 protected:
  SubjectMappingTest() {
    // The 16 grade rows of this page decide how many numbered positions the menu offers.
    page_ = root_.writeFile("szablony/T_C_2.xsl", pageText(16));
    boy_ = root_.makeStudent("Szkoła", "4a", "Nowak Jan");
    girl_ = root_.makeStudent("Szkoła", "4a", "Nowak Anna");
  }

  // Changes just the fields given and leaves the others in the document. The lock is set on every
  // call, so a write without the last argument also unlocks.
  static void write(const fs::path& file, const Fields& fields, bool locked = false) {
    TXMLParser document;
    ASSERT_TRUE(document.load(file));
    for (const auto& [path, value] : fields) {
      document.writeField(path, value);
    }
    document.setLocked(locked);
    ASSERT_TRUE(document.save(file));
  }

  static std::string field(const fs::path& file, std::string_view path) {
    TXMLParser document;
    EXPECT_TRUE(document.load(file));
    return document.readField(path);
  }

  // Gradebook slot n: subject name, grade and identifier.
  static Fields slot(int n, const std::string& name, const std::string& grade, int id) {
    // The identifier is kept apart from the slot number because the same subject can sit in
    // another slot for the next student.
    return {{grades("przedmiot_dziennik", n), name},
            {grades("ocena_dziennik", n), grade},
            {grades("id_przedmiot_dziennik", n), std::to_string(id)}};
  }

  // Each dialog starts with an empty mapping. Tests set further options on the returned object
  // before they fill it.
  PowiazaniePrzedmiotow dialogFor(const fs::path& file) const {
    PowiazaniePrzedmiotow dialog;
    dialog.document = file;
    dialog.page = page_;
    return dialog;
  }

  test::TempDataRoot root_;
  fs::path page_;
  fs::path boy_;
  fs::path girl_;
};

TEST(GradebookGradeCell, ConvertsGradesAsTheGridShowsThem) {
  struct Case {
    std::string grade;
    std::string ending;
    std::string cell;
  };
  // Decimals are cut, not rounded: 4.99 gives "4". Values below 1, negative ones too, become
  // "nieklasyfikowan" plus the ending, and "zw" is recognised in either case.
  const std::vector<Case> cases = {
      {"4.5", "y", "4"},
      {"4.99", "a", "4"},
      {"6", "y", "6"},
      {"1.0", "y", "1"},
      {"0.5", "y", "nieklasyfikowany"},
      {"0", "a", "nieklasyfikowana"},
      {"-3", "y", "nieklasyfikowany"},
      {"zw", "a", "zwolniona"},
      {"ZW", "y", "zwolniony"},
      {"", "y", ""},
  };
  for (const Case& c : cases) {
    // Filled beforehand to show that an empty grade empties the cell instead of leaving the old
    // text.
    std::string cell = "old";
    ASSERT_TRUE(gradebookGradeCell(c.grade, c.ending, cell)) << c.grade;
    EXPECT_EQ(cell, c.cell) << c.grade;
  }
  // A decimal comma, a word and a trailing sign are refused. So is "nan", which the standard
  // number parsers would accept.
  for (const std::string bad : {"4,5", "bdb", "5+", "nan"}) {
    std::string cell;
    const Status converted = gradebookGradeCell(bad, "y", cell);
    ASSERT_FALSE(converted) << bad;
    EXPECT_NE(converted.error().find(bad), std::string::npos);
  }
}

TEST_F(SubjectMappingTest, GradeRowsCountEveryOtherConsecutiveLine) {
  int rows = 0;
  ASSERT_TRUE(countGradeRows(page_, rows));
  EXPECT_EQ(rows, 16);
  // Grade fields on consecutive lines: the line after a counted one is passed over.
  std::string packed;
  // Six fields on six adjoining lines: 1, 3 and 5 are counted, 2, 4 and 6 passed over, which gives
  // 3.
  for (int n = 1; n <= 6; ++n) {
    packed += std::string(kRow) + std::to_string(n) + "\">\r\n";
  }
  ASSERT_TRUE(countGradeRows(root_.writeFile("szablony/packed_2.xsl", packed), rows));
  EXPECT_EQ(rows, 3);
  // A missing page has to be an error and not a count of 0.
  EXPECT_FALSE(countGradeRows(root_.path() / "szablony" / "missing_2.xsl", rows));
}

TEST_F(SubjectMappingTest, ConfirmedGradesFollowEveryRuleOfTheGrid) {
  struct Case {
    std::string name;
    fs::path student;
    std::string grade;
    int position;
    bool automaticPromotion;
    Fields expected;
  };
  // A failing grade sets kreskalubnie to "nie". Grade 1 and values below 1 fail, but the same 0.5
  // counts as passed when automatic promotion is off, and a 1 in religion does not fail at all.
  const std::vector<Case> cases = {
      {"decimal cut to a whole grade",
       boy_,
       "4.5",
       1,
       true,
       {{grades("ocena1"), "dobry"}, {"./uczen/kreskalubnie", "-"}, {"./uczen/ilube", "ę"}}},
      {"below 1 fails with automatic promotion",
       boy_,
       "0.5",
       2,
       true,
       {{grades("ocena2"), "nieklasyfikowany"},
        {"./uczen/kreskalubnie", "nie"},
        {"./uczen/ilube", "i"}}},
      {"below 1 without automatic promotion",
       boy_,
       "0.5",
       2,
       false,
       {{grades("ocena2"), "nieklasyfikowany"},
        {"./uczen/kreskalubnie", "-"},
        {"./uczen/ilube", "ę"}}},
      {"grade 1 fails",
       boy_,
       "1",
       3,
       true,
       {{grades("ocena3"), "niedostateczny"}, {"./uczen/kreskalubnie", "nie"}}},
      {"exempt written unchanged",
       girl_,
       "zw",
       4,
       true,
       {{grades("ocena4"), "zwolniona"}, {"./uczen/kreskalubnie", "-"}}},
      {"religion",
       boy_,
       "5",
       kReligionPosition,
       true,
       {{grades("ocena_religia"), "bardzo dobry"}, {grades("ocena5"), ""}}},
      {"grade 1 in religion does not fail",
       boy_,
       "1",
       kReligionPosition,
       true,
       {{grades("ocena_religia"), "niedostateczny"}, {"./uczen/kreskalubnie", "-"}}},
      {"cleared row writes nothing",
       boy_,
       "2",
       kClearedPosition,
       true,
       {{grades("ocena1"), "stara"}, {grades("ocena_religia"), ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share two students, so the fields are reset each time. "stara" shows whether a
    // cleared row leaves an existing grade alone, and "x" shows that the promotion field is
    // rewritten on a pass as well as on a fail.
    write(c.student, {{grades("ocena1"), "stara"},
                      {grades("ocena2"), ""},
                      {grades("ocena3"), ""},
                      {grades("ocena4"), ""},
                      {grades("ocena5"), ""},
                      {grades("ocena_religia"), ""},
                      {"./uczen/kreskalubnie", "x"}});
    Fields gradebook = slot(1, "Matematyka", c.grade, 7);
    // Adds the gradebook slot; the values reset just above remain, because write touches no other
    // fields.
    write(c.student, gradebook);
    PowiazaniePrzedmiotow dialog = dialogFor(c.student);
    dialog.automaticPromotion = c.automaticPromotion;
    ASSERT_TRUE(dialog.importujOceny());
    ASSERT_EQ(dialog.rows().size(), 1U);
    dialog.MenuOnClickProc(0, c.position);
    ASSERT_TRUE(dialog.BtnZatwierdzClick());
    for (const auto& [path, value] : c.expected) {
      EXPECT_EQ(field(c.student, path), value) << path;
    }
  }
}

TEST_F(SubjectMappingTest, GridShowsNamedSlotsAndRememberedPositions) {
  Fields fields = slot(1, "Matematyka", "5", 10);
  // merge moves over entries whose keys are not there yet. The slots have different numbers, so
  // nothing is lost.
  fields.merge(slot(2, "Fizyka", "zw", 11));
  fields.merge(slot(3, "Chemia", "3", 12));
  fields.merge(slot(4, "Ś", "3", 13));  // one letter: not a subject of the grid
  fields[grades("ocena_zachowanie_dziennik")] = "5";
  write(girl_, fields);

  PowiazaniePrzedmiotow first = dialogFor(girl_);
  ASSERT_TRUE(first.importujOceny());
  // Four slots but three rows: the one-letter name is dropped. "Ś" takes two bytes in UTF-8, so
  // the length must be counted in letters.
  ASSERT_EQ(first.rows().size(), 3U);
  EXPECT_EQ(first.rows()[1].grade, "zwolniona");
  first.MenuOnClickProc(0, 2);
  first.MenuOnClickProc(1, kReligionPosition);
  first.MenuOnClickProc(2, 5);
  first.MenuOnClickProc(2, kClearedPosition);  // chosen, then cleared again

  // Used positions are disabled for every row; religion once any row shows it.
  std::map<std::string, bool> enabled;
  for (const PositionMenuItem& item : first.positionMenu()) {
    if (!item.separator()) {
      enabled[item.caption] = item.enabled;
    }
  }
  // One entry per grade row of the page, plus "Wyczyść" and religion. Separators were left out
  // above.
  EXPECT_EQ(enabled.size(), 2U + 16U);
  EXPECT_FALSE(enabled["Pozycja 2"]);
  EXPECT_FALSE(enabled["Pozycja: Religia"]);
  // Picked and then cleared, so the position is free again.
  EXPECT_TRUE(enabled["Pozycja 5"]);
  EXPECT_TRUE(enabled["Wyczyść"]);
  EXPECT_TRUE(enabled["Pozycja 1"]);

  ASSERT_TRUE(first.BtnZatwierdzClick());
  EXPECT_EQ(field(girl_, grades("ocena2")), "bardzo dobry");
  EXPECT_EQ(field(girl_, grades("ocena_religia")), "zwolniona");
  EXPECT_EQ(field(girl_, grades("ocena5")), "");
  // The behaviour grade needs no row or pick. It is written on confirming, in the neuter form:
  // "dobre", not "dobry".
  EXPECT_EQ(field(girl_, grades("ocena_zachowanie")), "bardzo dobre");

  // The next student of the same mapping: slots in another order find their positions; the
  // cleared subject shows an empty position.
  Fields next = slot(1, "Chemia", "4", 12);
  next.merge(slot(2, "Matematyka", "3", 10));
  write(boy_, next);
  PowiazaniePrzedmiotow second = dialogFor(boy_);
  // Must be set before filling, as filling looks up the remembered positions by identifier.
  second.mapping = first.mapping;
  ASSERT_TRUE(second.importujOceny());
  ASSERT_EQ(second.rows().size(), 2U);
  EXPECT_EQ(second.rows()[0].position, " ");
  EXPECT_EQ(second.rowPosition(0), kClearedPosition);
  EXPECT_EQ(second.rows()[1].position, "2");
  // Subject 11 is still known although this student does not have it. Subject 13 never became a
  // row, so it was never remembered.
  EXPECT_TRUE(second.mapping.knows(11));
  EXPECT_FALSE(second.mapping.knows(13));
}

TEST_F(SubjectMappingTest, ConversionErrorsEndTheOperationWithNothingSaved) {
  struct Case {
    std::string name;
    Fields fields;
    bool failsWhenFilling;
    std::string inError;
  };
  // Bad grades and identifiers already fail while the grid is filled. A bad behaviour grade is
  // converted on confirming, so filling still succeeds there.
  const std::vector<Case> cases = {
      {"grade", slot(1, "Matematyka", "bdb", 1), true, "bdb"},
      {"identifier",
       {{grades("przedmiot_dziennik1"), "Fizyka"},
        {grades("ocena_dziennik1"), "4"},
        {grades("id_przedmiot_dziennik1"), "x7"}},
       true,
       "x7"},
      {"behaviour",
       [] {
         Fields f = slot(1, "Matematyka", "5", 1);
         f[grades("ocena_zachowanie_dziennik")] = "wzorowe";
         return f;
       }(),
       false, "wzorowe"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = root_.makeStudent("Szkoła", "4b", "Błąd " + c.name);
    write(file, c.fields);
    // The whole file is compared byte by byte, so even a save without changed values could be
    // noticed.
    std::string before;
    ASSERT_TRUE(readWholeFile(file, before));
    PowiazaniePrzedmiotow dialog = dialogFor(file);
    const Status filled = dialog.importujOceny();
    Status outcome = filled;
    if (filled) {
      dialog.MenuOnClickProc(0, 1);
      outcome = dialog.BtnZatwierdzClick();
    }
    EXPECT_EQ(!filled, c.failsWhenFilling);
    ASSERT_FALSE(outcome);
    EXPECT_NE(outcome.error().find(c.inError), std::string::npos) << outcome.error();
    std::string after;
    ASSERT_TRUE(readWholeFile(file, after));
    EXPECT_EQ(after, before);
  }
  PowiazaniePrzedmiotow noPage = dialogFor(boy_);
  // The page is needed for the number of rows, so filling fails without it even though the
  // document is in order.
  noPage.page = root_.path() / "szablony" / "missing_2.xsl";
  write(boy_, slot(1, "Matematyka", "5", 1));
  EXPECT_FALSE(noPage.importujOceny());
}

TEST_F(SubjectMappingTest, LockedCertificateIsLeftAsItWas) {
  write(boy_, slot(1, "Matematyka", "5", 1), true);
  std::string before;
  ASSERT_TRUE(readWholeFile(boy_, before));
  PowiazaniePrzedmiotow dialog = dialogFor(boy_);
  ASSERT_TRUE(dialog.importujOceny());
  dialog.MenuOnClickProc(0, 1);
  // Confirming reports success for a locked document although nothing is saved; wasLocked is how
  // the caller learns of it.
  ASSERT_TRUE(dialog.BtnZatwierdzClick());
  EXPECT_TRUE(dialog.wasLocked());
  std::string after;
  ASSERT_TRUE(readWholeFile(boy_, after));
  EXPECT_EQ(after, before);
}

TEST_F(SubjectMappingTest, SubjectBindingKeepsNamesOfGradedRowsOnly) {
  write(boy_, {{grades("ocena1"), "dobry"},
               {grades("ocena2"), "zwolniony"},
               {grades("ocena3"), ""},
               {grades("przedmiot_powiazanie3"), "Plastyka"},
               {grades("przedmiot_powiazanie4"), ""}});
  PowiazaniePrzedmiotow dialog = dialogFor(boy_);
  dialog.subjectBinding = true;
  // The index is one less than the position: entry 0 belongs to "Pozycja 1".
  dialog.positionNames[0] = "Matematyka";
  ASSERT_TRUE(dialog.ExportujPrzedmioty());
  // Positions 1 and 2 have a grade and 3 has a stored name. Position 4 has neither and gets no
  // row.
  ASSERT_EQ(dialog.rows().size(), 3U);
  EXPECT_EQ(dialog.rows()[0].name, "Matematyka");
  EXPECT_EQ(dialog.rows()[0].position, "Pozycja 1");
  EXPECT_EQ(dialog.rows()[2].name, "Plastyka");
  dialog.rows()[1].name = "Wychowanie fizyczne";
  ASSERT_TRUE(dialog.BtnZatwierdzClick2(false));
  EXPECT_EQ(field(boy_, grades("przedmiot_powiazanie1")), "Matematyka");
  // Exempt: no binding, although the name is remembered for the next student.
  EXPECT_EQ(field(boy_, grades("przedmiot_powiazanie2")), "");
  EXPECT_EQ(dialog.positionNames[1], "Wychowanie fizyczne");
  // No grade any more: the binding goes.
  EXPECT_EQ(field(boy_, grades("przedmiot_powiazanie3")), "");
  // The first argument decides whether the list of names is saved; with false no file may appear.
  EXPECT_FALSE(fs::exists(root_.path() / "przedmioty.dat"));

  std::vector<std::string> names = loadSubjectNames();
  EXPECT_TRUE(addSubjectName(names, "Edukacja dla bezpieczeństwa"));
  ASSERT_TRUE(dialog.BtnZatwierdzClick2(true, &names));
  std::string stored;
  ASSERT_TRUE(readWholeFile(root_.path() / "przedmioty.dat", stored));
  // rfind with position 0 tests for a prefix. The new name is expected in its sorted place after
  // "Chemia" and in code page 1250.
  EXPECT_EQ(stored.rfind(utf8ToCp1250("Biologia\r\nChemia\r\nEdukacja dla bezpieczeństwa\r\n"), 0),
            0U);
}

TEST_F(SubjectMappingTest, NameListIsSortedAndDefaultsWhenMissing) {
  EXPECT_EQ(loadSubjectNames(),
            (std::vector<std::string>{"Biologia", "Chemia", "Fizyka", "Geografia", "Historia",
                                      "Język polski", "Matematyka", "Wychowanie fizyczne"}));
  root_.writeFile("przedmioty.dat",
                  utf8ToCp1250("Zajęcia techniczne\r\nĄngielski\r\n\r\nAlgebra\r\n"));
  std::vector<std::string> names = loadSubjectNames();
  // The blank line is dropped and the unsorted file comes back sorted, with "Ą" right after "A"
  // and not behind "Z".
  EXPECT_EQ(names, (std::vector<std::string>{"Algebra", "Ąngielski", "Zajęcia techniczne"}));
  EXPECT_FALSE(addSubjectName(names, "Algebra"));
  EXPECT_FALSE(addSubjectName(names, ""));
  // Goes in at its sorted place, index 2 after "Algebra" and "Ąngielski", and not at the end.
  // Duplicates and the empty name were refused just before without changing the list.
  EXPECT_TRUE(addSubjectName(names, "Biologia"));
  EXPECT_EQ(names[2], "Biologia");
}

}  // namespace
}  // namespace cenzurka
