/*
 * Runs importujNabor on workbook fixtures and checks what it leaves on disk, what it asks and what
 * it tells the user. ScriptedPytaniaImportu holds the prepared answers to the import's questions,
 * while ScriptedRozmowa records messages and the wait window. A TempDataRoot has to exist before
 * the import is called, because unit folders, settings and the archive are looked up again through
 * the ordinary path functions. Successful runs are judged by reading the saved student XML back,
 * stopped and failed ones by comparing tree snapshots taken before and after.
 */
#include "exchange/recruitment_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/backup.h"
#include "filling/declension.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/scripted_import_questions.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"
#include "support/tree_snapshot.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using ::testing::StartsWith;

// Climbs from the source data directory to its sibling tests folder, so the workbooks are read
// from the source tree and not from the temporary root.
fs::path fixture(std::string_view name) {
  return fs::path(CENZURKA_SOURCE_DATA_DIR) / ".." / "tests" / "fixtures" / fsPath(name);
}

// Compares just the listed paths, so a field left out of the map goes unchecked. ASSERT_TRUE
// returns from this helper alone: after a failed load the calling test still runs its remaining
// checks.
void expectFields(const fs::path& file, const std::map<std::string, std::string>& expected) {
  TXMLParser doc;
  ASSERT_TRUE(doc.load(file)) << file;
  for (const auto& [path, value] : expected) {
    EXPECT_EQ(doc.readField(path), value) << utf8(file.filename()) << " " << path;
  }
}

TEST(RecruitmentImport, SingleSheetLayoutWritesEveryField) {
  test::TempDataRoot root;
  test::ScriptedRozmowa rozmowa;
  test::ScriptedPytaniaImportu pytania;
  pytania.newUnit = NowaJednostka{"LO nr 1 w Łodzi", "Liceum Ogólnokształcące"};
  // Only one of the three towns gets an answer. The other two stay without a locative, and the
  // import must still end as Done.
  pytania.locatives = {{"Łódź", "Łodzi"}};
  ASSERT_EQ(importujNabor(fixture("nabor_srednia.xls"), pytania, rozmowa), ImportOutcome::Done);
  EXPECT_EQ(rozmowa.messages.back().text, "Import wykonany pomyślnie.");
  EXPECT_EQ(rozmowa.messages.back().caption, "Import zakończony.");
  EXPECT_TRUE(fs::exists(autoArchivePath(kImportZNaboru)));
  // The towns of the addresses go to the declension dialog, once each.
  ASSERT_EQ(pytania.declensionShown.size(), 1u);
  // The second strings are empty because no locative is known yet when the dialog opens. Rąbień is
  // listed rather than its post office, Aleksandrów Łódzki.
  const std::vector<DeclensionRow> towns = {{"Łódź", ""}, {"Rąbień", ""}, {"Zgierz", ""}};
  EXPECT_EQ(pytania.declensionShown[0], towns);
  EXPECT_EQ(locativeOf("Łódź"), "Łodzi");

  // The unit's common.ini holds its kind only.
  const fs::path unit = unitFolder("LO nr 1 w Łodzi");
  EXPECT_EQ(readUnitSettings("LO nr 1 w Łodzi").rodzajSzkoly, "Liceum Ogólnokształcące");
  // The raw text is searched because readUnitSettings gives AutoPromocja its default when the key
  // is missing, which would hide whether the import wrote it.
  std::ifstream ini(unit / "common.ini");
  const std::string iniText((std::istreambuf_iterator<char>(ini)), {});
  EXPECT_EQ(iniText.find("AutoPromocja"), std::string::npos) << iniText;

  // The file is named surname first, while imie_nazwisko puts the given names first. The PESEL
  // agrees with the date: in 102705 the month carries 20 for the years 2000 to 2099, giving 5 July
  // 2010. The three gendered fields hold a, a, ka here and y, -, - for the boy below. When town
  // and post office are the same, the street follows the town after a comma.
  expectFields(
      classFolder("LO nr 1 w Łodzi", "1a") / "Żółkiewska Małgorzata Łucja.xml",
      {{"./uczen/pesel", "10270512345"},
       {"./uczen/imie_nazwisko", "Małgorzata Łucja Żółkiewska"},
       {"./uczen/dzien_miesiac_urodzenia", "05 lipca"},
       {"./uczen/rok_urodzenia", "2010"},
       {"./uczen/aluby", "a"},
       {"./uczen/alubkreska", "a"},
       {"./uczen/kalubkreska", "ka"},
       {"./uczen/arkusz_ocen/adres_zamieszkania_ucznia", "90-001 Łódź, ul. Piotrkowska 12/4"},
       {"./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow", ""}});
  // A date typed as text counts as well; the town differs from the post office.
  expectFields(classFolder("LO nr 1 w Łodzi", "1a") / "Wąs Ścibor.xml",
               {{"./uczen/dzien_miesiac_urodzenia", "30 listopada"},
                {"./uczen/rok_urodzenia", "2010"},
                {"./uczen/aluby", "y"},
                {"./uczen/alubkreska", "-"},
                {"./uczen/kalubkreska", "-"},
                {"./uczen/arkusz_ocen/adres_zamieszkania_ucznia",
                 "95-070 Aleksandrów Łódzki, Rąbień ul. Wiśniowa 3"}});
  // The blank row is passed over; the next class starts where columns D and E change.
  expectFields(classFolder("LO nr 1 w Łodzi", "1b") / "Nowak Ewa.xml",
               {{"./uczen/pesel", "10220233333"},
                {"./uczen/arkusz_ocen/adres_zamieszkania_ucznia", "95-100 Zgierz, ul. Długa 7"}});
  // Two entries mean that the blank row produced no file and that Nowak Ewa did not also land in
  // 1a.
  EXPECT_EQ(test::treeSnapshot(classFolder("LO nr 1 w Łodzi", "1a")).size(), 2u);
}

TEST(RecruitmentImport, SheetPerClassLayoutTakesTheSexFromTheNames) {
  test::TempDataRoot root;
  test::ScriptedRozmowa rozmowa;
  test::ScriptedPytaniaImportu pytania;
  pytania.newUnit = NowaJednostka{"SP 7", "Szkoła podstawowa"};
  ASSERT_EQ(importujNabor(fixture("nabor_gimnazjum.xls"), pytania, rozmowa), ImportOutcome::Done);
  EXPECT_TRUE(pytania.declensionShown.empty());
  // The wait window names the classes in sheet order, one message for each sheet.
  EXPECT_EQ(rozmowa.wait.messages, (std::vector<std::string>{"Klasa: 1a", "Klasa: 1b"}));
  expectFields(
      classFolder("SP 7", "1a") / "Kowalska Maria.xml",
      {{"./uczen/pesel", "12250511111"},
       {"./uczen/imie_nazwisko", "Maria Kowalska"},
       {"./uczen/dzien_miesiac_urodzenia", "25 maja"},
       {"./uczen/rok_urodzenia", "2012"},
       {"./uczen/aluby", "a"},
       {"./uczen/arkusz_ocen/adres_zamieszkania_ucznia", "91-222 Łódź, ul. Źródłowa 9"},
       // The typography rule binds "i" to the next word.
       {"./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow", "Anna i\u00A0Piotr Kowalscy"}});
  expectFields(classFolder("SP 7", "1a") / "Lis Jan.xml", {{"./uczen/aluby", "y"}});
  // The last row of a sheet is its footer, not a student.
  EXPECT_EQ(test::treeSnapshot(classFolder("SP 7", "1a")).size(), 2u);
  expectFields(classFolder("SP 7", "1b") / "Nowak Anna Zofia.xml",
               {{"./uczen/aluby", "a"}, {"./uczen/kalubkreska", "ka"}});
}

TEST(RecruitmentImport, AnUnreadableWorkbookChangesNothing) {
  struct Case {
    std::string file;
    std::string kind;
    std::string message;
  };
  // The first two cases use workbooks that import well in the tests above, but with another kind
  // of unit: the chosen kind decides which layout is expected. The messages are prefixes, so those
  // two can stop before the file name. In the last case the date is text in a form that is
  // refused, and the message names sheet, row and content.
  const std::vector<Case> cases = {
      {"nabor_gimnazjum.xls", "Technikum", "Nieprawidłowa struktura pliku.\r\nPlik "},
      {"nabor_srednia.xls", "Gimnazjum", "Nieprawidłowa struktura pliku.\r\nPlik "},
      {"nie_skoroszyt.xls", "Technikum",
       "Nieprawidłowa struktura pliku.\r\nPlik nie_skoroszyt.xls nie jest skoroszytem"},
      {"nabor_bez_nazwiska.xls", "Szkoła Specjalna", "Brak danych w wierszu 9\r\n"},
      {"nabor_zla_data.xls", "Technikum",
       "Nieprawidłowy format danych.\r\nPlik nabor_zla_data.xls: arkusz \"Uczniowie\", wiersz 2: "
       "data urodzenia \"5 lipca 2010\""},
  };
  for (const Case& c : cases) {
    test::TempDataRoot root;
    // A unit made earlier and still empty stays.
    root.makeUnit("Pusta");
    // Written before the snapshot, so the file itself cannot count as a change.
    const fs::path notWorkbook = root.path() / "nie_skoroszyt.xls";
    std::ofstream(notWorkbook) << "PESEL;Nazwisko\n";
    const auto before = test::treeSnapshot();
    // "Nowa" does not exist beforehand, so nothing of it may remain; "Pusta" does and must
    // survive. Both runs share one snapshot, so the first must leave the tree as it found it.
    for (const std::string unit : {"Nowa", "Pusta"}) {
      test::ScriptedRozmowa rozmowa;
      test::ScriptedPytaniaImportu pytania;
      pytania.newUnit = NowaJednostka{unit, c.kind};
      const fs::path file = c.file == "nie_skoroszyt.xls" ? notWorkbook : fixture(c.file);
      EXPECT_EQ(importujNabor(file, pytania, rozmowa), ImportOutcome::Failed) << c.file;
      ASSERT_EQ(rozmowa.messages.size(), 1u) << c.file;
      EXPECT_THAT(rozmowa.messages[0].text, StartsWith(c.message));
      EXPECT_EQ(rozmowa.messages[0].caption, "Import nie powiódł się.");
      // A failed import must still close the wait window, and exactly once.
      EXPECT_EQ(rozmowa.wait.closed, 1);
      EXPECT_EQ(test::treeSnapshot(), before) << c.file;
      EXPECT_FALSE(fs::exists(autoArchivePath(kImportZNaboru)));
    }
  }
}

TEST(RecruitmentImport, UnitDialogAnswers) {
  test::TempDataRoot root;
  const auto before = test::treeSnapshot();
  struct Case {
    std::optional<NowaJednostka> answer;
    std::vector<test::RecordedMessage> messages;
  };
  // No answer ends the import silently. A name of one space counts as empty, and "Przedszkole" is
  // refused although it is not blank, because it is not among the accepted kinds.
  const std::vector<Case> cases = {
      {std::nullopt, {}},
      {NowaJednostka{" ", "Technikum"},
       {{"Należy wpisać nazwę jednostki.", "Nie wpisano nazwy jednostki", Icon::Warning}}},
      {NowaJednostka{"LO", "Przedszkole"},
       {{"Należy wybrać rodzaj jednostki.", "Nie wybrano rodzaju jednostki", Icon::Warning}}},
  };
  for (const Case& c : cases) {
    test::ScriptedRozmowa rozmowa;
    test::ScriptedPytaniaImportu pytania;
    pytania.newUnit = c.answer;
    // The workbook is a good one, so the unit answer alone causes Stopped, which is distinct from
    // Failed.
    EXPECT_EQ(importujNabor(fixture("nabor_srednia.xls"), pytania, rozmowa),
              ImportOutcome::Stopped);
    EXPECT_EQ(rozmowa.messages, c.messages);
    EXPECT_EQ(test::treeSnapshot(), before);
  }
}

}  // namespace
}  // namespace cenzurka
