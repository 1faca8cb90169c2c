/*
 * Feeds made-up QNT exports to the importer and checks the files and dialogs that come out. The
 * helpers build an export in layers: a map of column numbers to text becomes a table row, rows are
 * wrapped in the page QNT writes, and the bytes go to a file in a temporary data root. The tests
 * then follow the import from the repair of the HTML, through the questions about units and
 * places, to the students' documents, and check that a malformed table leaves no trace.
 */
#include "exchange/qnt_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/backup.h"
#include "filling/declension.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/xml_parser.h"
#include "support/scripted_import_questions.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"
#include "support/tree_snapshot.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The bytes QNT writes for some Polish letters instead of their Windows-1250 code.
constexpr std::string_view kBrokenS = "\xC2\x8C";  // Ś
constexpr std::string_view kBrokenA = "\xC5\xA1";  // ą

// One table row of 23 cells (Windows-1250); cells not given are empty.
std::string row(const std::map<int, std::string>& cells, int count = 23) {
  // Columns are counted from 1. A smaller `count` gives a row that is too short, which the
  // importer has to refuse.
  std::string text = "<TR>";
  for (int n = 1; n <= count; ++n) {
    const auto found = cells.find(n);
    text += (n == 1 ? "<TD ALIGN=right>" : "<TD>") +
            (found != cells.end() ? found->second : std::string()) + "</TD>";
  }
  return text + "</TR>\r\n";
}

// The literals here are UTF-8 and the export is Windows-1250, so text with Polish letters has to
// pass through this. Plain ASCII is the same in both and is used directly.
std::string cp(std::string_view text) {
  return utf8ToCp1250(text);
}

// A QNT export: the page head, the table with its title row and heading row, then `rows`, cut
// off after "</T" as QNT writes it.
std::string qntFile(const std::string& rows) {
  return "<html><head><meta charset=windows-1250><title>Wykaz ucznia</title>\r\n"
         "<TABLE CELLSPACING=1 CELLPADDING=1 BORDER WIDTH=3388>\r\n"
         "<TR><TD COLSPAN=2>" +
         cp("Wykaz uczniów") + "</TD></TR>\r\n" + row({{2, "Nazwisko"}, {3, cp("Imię")}}) + rows +
         "</T\r\n";
}

std::map<int, std::string> student(std::string surname, std::string first) {
  // The keys are column numbers. The address is built from 10 to 15: postcode, two towns, street,
  // house and flat, giving "30-001 Kraków, ul. Długa 5/2", with the town written once when both
  // are equal. Column 21 is the unit's code and 23 the class. The place of birth, column 6, is
  // left out and added by the tests that need it.
  return {{1, "1"},
          {2, std::move(surname)},
          {3, std::move(first)},
          {5, "2011-03-09"},
          {7, cp("małopolskie")},
          {8, "11030912345"},
          {10, "30-001"},
          {11, cp("Kraków")},
          {12, cp("Kraków")},
          {13, cp("Długa")},
          {14, "5"},
          {15, "2"},
          {19, "7"},
          {21, "001"},
          {22, "12/2017"},
          {23, "3a"}};
}

fs::path writeFile(const test::TempDataRoot& root, std::string_view name, std::string_view bytes) {
  const fs::path file = root.path() / fsPath(name);
  // Binary mode keeps the line ends and the Windows-1250 bytes exactly as they were built. The
  // unnamed stream closes at the end of the statement, so the import reads a complete file.
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

void expectFields(const fs::path& file, const std::map<std::string, std::string>& expected) {
  TXMLParser doc;
  // Stops only this helper when the document is missing; the test goes on to the next student.
  ASSERT_TRUE(doc.load(file)) << file;
  for (const auto& [path, value] : expected) {
    EXPECT_EQ(doc.readField(path), value) << utf8(file.filename()) << " " << path;
  }
}

TEST(QntImport, HtmlBecomesXml) {
  std::string html =
      "<HTML><TITLE>t</TiTlE><TABLE CELLSPACING=1 CELLPADDING=1 BORDER WIDTH=3388>"
      "<TR><TD COLSPAN=2>x</TD></TR><TR><TD ALIGN=right>";
  // The twelve pairs appear in the result in this order, from "ś" to "Ł". The single byte added
  // after the loop is the regular Windows-1250 code for "ą", so both ways of writing a letter are
  // covered in one cell.
  for (std::string_view broken :
       {"\xC2\x9C", "\xC4\x99", "\xC3\xB3", "\xC5\x82", "\xC4\x87", "\xC5\x84", "\xC5\xA1",
        "\xC2\x8C", "\xC5\xBB", "\xC5\xBC", "\xC2\x9F", "\xC5\x81"}) {
    html += broken;
  }
  html += "\xB9</TD></TR></T\r\n";
  std::string xml;
  ASSERT_TRUE(qntDoXml(html, "a.html", xml));
  // The title row and the attributes are dropped, and the cut-off "</T" is completed to
  // "</TABLE>". The closing title tag in mixed case must still be recognised as the end of the
  // title.
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?><TABLE><TR><TD>"
            "śęółćńąŚŻżźŁą</TD></TR></TABLE>\r\n");
}

TEST(QntImport, WritesEveryFieldAndAsksEachUnitCodeOnce) {
  test::TempDataRoot root;
  // The surname is put together from broken bytes and must come out as "Świątek", in the file's
  // name as well as in the document.
  auto zofia = student(std::string(kBrokenS) + "wi" + std::string(kBrokenA) + "tek", "Zofia");
  zofia[6] = cp("Kraków");
  auto jan = student(cp("Łoś"), "Jan");
  jan[9] = "M";
  jan[10] = "30-002";
  jan[12] = "Zielonki";
  jan[13] = "Zielonki Parkowa";
  jan[14] = "3";
  jan[15] = "";
  auto ola = student("Kot", "Ola");
  ola[6] = "Zakopane";
  ola[9] = "K";
  ola[12] = "Wola";
  ola[13] = cp("Leśna");
  ola[23] = "3b";
  // This student has no unit code and the next one has no class. Their rows lie between good ones
  // and are passed over without stopping the import.
  auto noCode = student("Bez", "Kodu");
  noCode[21] = "";
  auto noClass = student("Bez", "Klasy");
  noClass[23] = "";
  const fs::path file =
      writeFile(root, "uczniowie.html",
                qntFile(row(zofia) + row(noCode) + row(jan) + row(noClass) + row(ola)));

  test::ScriptedRozmowa rozmowa;
  test::ScriptedPytaniaImportu pytania;
  // The quotes cannot stay in a folder name. The name is cleaned before it is used further, so the
  // next question and the folders already show "SP _Orlęta_".
  pytania.unitNames = {{"001", "SP \"Orlęta\""}};
  pytania.locatives = {{"Kraków", "Krakowie"}};
  ASSERT_EQ(importujQnt(file, pytania, rozmowa), ImportOutcome::Done);
  EXPECT_EQ(rozmowa.messages, (std::vector<test::RecordedMessage>{
                                  {"Import wykonany pomyślnie. Należy ponownie uruchomić program.",
                                   "Koniec importu", Icon::Information}}));
  // Several rows carry the code 001, yet it is asked for once, and the empty code is not asked for
  // at all.
  EXPECT_EQ(pytania.codesAsked, std::vector<std::string>{"001"});
  EXPECT_EQ(pytania.kindAskedFor, std::vector<std::string>{"SP _Orlęta_"});
  // Each place of birth is listed once and in the order of the rows. Jan has none, so no empty row
  // is shown for him.
  const std::vector<DeclensionRow> places = {{"Kraków", ""}, {"Zakopane", ""}};
  EXPECT_EQ(pytania.declensionShown, std::vector<std::vector<DeclensionRow>>{places});
  EXPECT_TRUE(fs::exists(autoArchivePath(kImportZQNT)));

  const fs::path klasa = classFolder("SP _Orlęta_", "3a");
  // Shows how one row spreads over the fields: the date 2011-03-09 is split into "09 marca" and
  // "2011", and the place of birth is kept both in the locative given in the dialog and as it
  // stood in the export. The student's number is written to two fields.
  expectFields(klasa / "Świątek Zofia.xml",
               {{"./uczen/imie_nazwisko", "Zofia Świątek"},
                {"./uczen/aluby", "a"},
                {"./uczen/kalubkreska", "ka"},
                {"./uczen/alubkreska", "a"},
                {"./uczen/dzien_miesiac_urodzenia", "09 marca"},
                {"./uczen/rok_urodzenia", "2011"},
                {"./uczen/miejscowosc_urodzenia", "Krakowie"},
                {"./uczen/miejscowosc_urodzenia_m", "Kraków"},
                {"./uczen/wojewodztwo_urodzenia", "małopolskie"},
                {"./uczen/pesel", "11030912345"},
                {"./uczen/numer_ucznia", "12/2017"},
                {"./uczen/arkusz_ocen/numer_w_ksiedze_uczniow", "12/2017"},
                {"./uczen/numer_w_dzienniku", "7"},
                {"./uczen/arkusz_ocen/adres_zamieszkania_ucznia", "30-001 Kraków, ul. Długa 5/2"},
                {"./import_z_dziennika", "NIE"}});
  // The town already begins the street; no place of birth gives an empty locative.
  expectFields(klasa / "Łoś Jan.xml", {{"./uczen/aluby", "y"},
                                       {"./uczen/kalubkreska", "-"},
                                       {"./uczen/alubkreska", "-"},
                                       {"./uczen/miejscowosc_urodzenia", ""},
                                       {"./uczen/arkusz_ocen/adres_zamieszkania_ucznia",
                                        "30-002 Kraków, ul. Zielonki Parkowa 3/"}});
  // A name left without a locative in the dialog is its own locative.
  expectFields(
      classFolder("SP _Orlęta_", "3b") / "Kot Ola.xml",
      {{"./uczen/miejscowosc_urodzenia", "Zakopane"},
       {"./uczen/arkusz_ocen/adres_zamieszkania_ucznia", "30-001 Kraków, Wola ul. Leśna 5/2"}});
  // Only Świątek and Łoś are in 3a, so neither of the incomplete rows left a file there.
  EXPECT_EQ(test::treeSnapshot(klasa).size(), 2u);
  EXPECT_EQ(test::treeSnapshot(unitFolder("SP _Orlęta_")).size(), 6u);  // common.ini, 2 + 1 + 2
}

TEST(QntImport, MalformedTablesAreRefusedAndNothingIsWritten) {
  const std::string good = row(student("Nowak", "Jan"));
  auto badDate = student("Nowak", "Jan");
  badDate[5] = "9.03.2011";
  auto noName = student("", "Jan");
  struct Case {
    std::string bytes;
    std::string message;
  };
  // Each case breaks one thing: the page head, the table, the rows, the number of cells, the form
  // of the date, the name, the XML itself. The short row follows a good one, so the whole table
  // has to be checked before the first student is written. The last case declares an entity that
  // would supply the surname; the declaration alone is enough for a refusal.
  const std::vector<Case> cases = {
      {"<TABLE><TR><TD>1</TD></TR></TABLE>", "nie jest plikiem programu QNT: brak nagłówka"},
      {"<html><title>x</title><TABLE></TABLE>", "nie zawiera tabeli uczniów"},
      {qntFile(""), "Nie znaleziono danych uczniów w podanym pliku."},
      {qntFile(good + row({{2, "Nowak"}}, 5)), "wiersz tabeli ma 5 komórek"},
      {qntFile(row(badDate)), "data urodzenia \"9.03.2011\" ucznia Nowak Jan nie ma postaci"},
      {qntFile(row(noName)), "uczeń bez nazwiska lub imienia"},
      {qntFile(row({{2, "Nowak & syn"}})), "nie jest poprawnym plikiem XML"},
      {"<html><title>x</title><!DOCTYPE TABLE [<!ENTITY e \"Kowalski\">]>"
       "<TABLE><TR><TD>1</TD></TR>" +
           row({{2, "&e;"}}) + "</T\r\n",
       "deklarację typu dokumentu"},
  };
  for (const Case& c : cases) {
    test::TempDataRoot root;
    const fs::path file = writeFile(root, "zły.html", c.bytes);
    // Taken after the input file is written, because that file lies in the same data root and
    // would otherwise show up as a change.
    const auto before = test::treeSnapshot();
    test::ScriptedRozmowa rozmowa;
    test::ScriptedPytaniaImportu pytania;
    EXPECT_EQ(importujQnt(file, pytania, rozmowa), ImportOutcome::Failed) << c.message;
    ASSERT_EQ(rozmowa.messages.size(), 1u) << c.message;
    EXPECT_THAT(rozmowa.messages[0].text, HasSubstr(c.message));
    EXPECT_EQ(rozmowa.messages[0].caption, "Błąd importu");
    // The table is refused before the user is asked about any unit, and before the automatic
    // archive is made.
    EXPECT_TRUE(pytania.codesAsked.empty());
    EXPECT_EQ(test::treeSnapshot(), before);
    EXPECT_FALSE(fs::exists(autoArchivePath(kImportZQNT)));
  }
}

}  // namespace
}  // namespace cenzurka
