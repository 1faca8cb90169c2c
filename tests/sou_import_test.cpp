/*
 * Imports SOU files into temporary data roots and checks the stored student documents, the
 * messages and what remains on disk after a refusal, a cancel or a failure. Each test writes a
 * file, gives importujSou a scripted answer for the unit's kind and a scripted conversation, and
 * then reads the documents back. Path helpers such as classFolder take no root, so a TempDataRoot
 * has to exist before they are called. A malformed file leaves the stored data as it was, while
 * later trouble keeps the students already imported.
 */
#include "exchange/sou_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/backup.h"
#include "exchange/import_run.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::RecordedMessage;

// Compared character by character, so the "\n\r" order of the line breaks and the space at the end
// belong to the expected text.
const RecordedMessage kKoniec{
    "Import wykonany pomyślnie. Należy ponownie uruchomić program.\n\rJeżeli w pliku były "
    "zawarte oceny, należy przypisać uczniom\n\rwłaściwe wzory świadectw w module UCZNIOWIE, a "
    "następnie skorzystać z funkcji UZUPEŁNIJ OCENAMI Z DZIENNIKA KRV/pliku SOU znajdującej się "
    "w module WYPEŁNIANIE. ",
    "Koniec importu", Icon::Information};

// Gives the same kind for each unit and records the question, which lets a test check whether the
// import asked at all and how often.
class AnsweredKind : public WyborJednostki {
 public:
  std::string rodzajJednostki(const std::string& unit) override {
    asked.push_back(unit);
    return "Liceum Ogólnokształcące";
  }
  std::vector<std::string> asked;
};

// The file as the school-office program writes it: Windows-1250.
fs::path writeSou(const test::TempDataRoot& root, std::string_view utf8Text,
                  std::string_view name = "uczniowie.sou") {
  const fs::path file = root.path() / fsPath(name);
  // The stream is a temporary that closes at the end of this statement, so the content is on disk
  // before the path is returned.
  std::ofstream(file, std::ios::binary) << utf8ToCp1250(utf8Text);
  return file;
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Maps each path under the documents' folder to its bytes. Folders are listed too, so even an
// empty folder left behind by a refused import makes two snapshots differ.
std::map<std::string, std::string> snapshot() {
  std::map<std::string, std::string> files;
  const fs::path swiadectwa = underDataRoot(kSwiadectwa);
  for (const auto& entry : fs::recursive_directory_iterator(swiadectwa)) {
    files[utf8(entry.path().lexically_relative(swiadectwa))] =
        entry.is_regular_file() ? read(entry.path()) : "<folder>";
  }
  return files;
}

// Held as UTF-8 here and turned into the declared Windows-1250 by writeSou. The data is varied on
// purpose: the mother stands before the father, the relations differ in letter case, one grade is
// "0", one is not a number, and the second student has no MIEJSCE.
constexpr std::string_view kFile = R"(<?xml version="1.0" encoding="windows-1250"?>
<DANE_SOU>
 <ZRODLO_DANYCH program="sekretariat"/>
 <UCZEN nazwisko="Żółkiewski" imie="Łukasz" imie2="Jan" pesel="05281204567" data_ur="2005-08-12"
        msc_ur="Kraków" msc_ur_m="Krakowie" woj_ur="małopolskie">
  <ADRES_U ulica="Długa" nr_domu="3" nr_lok="4" miejscowosc="Wieliczka" poczta="Kraków" kod="30-001"/>
  <SRODOWISKO>
   <OPIEKUN stopien_pokrew="Matka" imie="Ewa" nazwisko="Żółkiewska">
    <ADRES_O ulica="Długa" nr_domu="3" miejscowosc="Kraków" poczta="Kraków" kod="30-001"/>
   </OPIEKUN>
   <OPIEKUN stopien_pokrew="OJCIEC" imie="Adam" nazwisko="Żółkiewski"/>
  </SRODOWISKO>
  <SZKOLA skrot="LO 2" nazwa="II Liceum Ogólnokształcące" numer="2" patron="Jana Kochanowskiego">
   <ADRES_S woj="małopolskie" msc_m="Krakowie" miejscowosc="Kraków"/>
   <MIEJSCE poziom="3" symbol="c" rok_szk_o="2024" profil="matematyczny" nr_ku="112"/>
   <ARKUSZ_OCEN>
    <OCENA nazwa_zajec="Matematyka" wartosc="5"/>
    <OCENA nazwa_zajec="Zachowanie" wartosc="4"/>
    <OCENA nazwa_zajec="Fizyka" wartosc="0"/>
    <OCENA nazwa_zajec="Chemia" wartosc="zw"/>
   </ARKUSZ_OCEN>
  </SZKOLA>
 </UCZEN>
 <UCZEN nazwisko="Bez" imie="Miejsca"><SZKOLA skrot="LO 2"/></UCZEN>
</DANE_SOU>
)";

TEST(SouImport, SubjectIdentifier) {
  // By the same sum as in the Windows-1250 example below, first byte subtracted and last byte
  // added: 200 - 97 + 99. An empty name has neither and gives "0".
  EXPECT_EQ(identyfikatorPrzedmiotuSou("abc"), "202");
  EXPECT_EQ(identyfikatorPrzedmiotuSou(""), "0");
  // "Łą" in Windows-1250 is A3 B9: 200 - 163 + 185.
  EXPECT_EQ(identyfikatorPrzedmiotuSou("Łą"), "222");
}

TEST(SouImport, WritesEveryFieldOfTheTableAndTheGradeList) {
  test::TempDataRoot root;
  test::ScriptedRozmowa rozmowa;
  AnsweredKind wybor;
  EXPECT_EQ(importujSou(writeSou(root, kFile), wybor, rozmowa), ImportOutcome::Done);
  EXPECT_EQ(rozmowa.messages, std::vector<RecordedMessage>{kKoniec});
  // One question for the unit, although two students in the file name it.
  EXPECT_EQ(wybor.asked, std::vector<std::string>{"LO 2"});
  EXPECT_EQ(readUnitSettings("LO 2").rodzajSzkoly, "Liceum Ogólnokształcące");
  EXPECT_TRUE(fs::exists(autoArchivePath(kImportZSOU)));
  ASSERT_EQ(rozmowa.wait.shown.size(), 1u);
  EXPECT_EQ(rozmowa.wait.shown[0].firstMaximum, 3);
  EXPECT_EQ(rozmowa.wait.closed, 1);
  // The second student has no class and is passed over without a message: the import still ends
  // with the success text alone.
  EXPECT_FALSE(fs::exists(classFolder("LO 2", "") / "Bez Miejsca.xml"));

  TXMLParser doc;
  ASSERT_TRUE(doc.load(classFolder("LO 2", "3c") / "Żółkiewski Łukasz Jan.xml"));
  // Some values change on the way. The school year 2024 gives 2025 as its second part, and the _m
  // suffix swaps sides: msc_ur_m goes to miejscowosc_urodzenia and msc_ur to
  // miejscowosc_urodzenia_m. The town is left out of an address when it equals the post office,
  // and the father comes first whatever the order in the file. Behaviour "4" becomes "dobre" and
  // takes no slot, while Fizyka with "0" keeps slot 2 but leaves it empty, so Chemia stays in slot
  // 3.
  const std::map<std::string, std::string> expected = {
      {"./uczen/imie_nazwisko", "Łukasz Jan Żółkiewski"},
      {"./jednostka/nazwa_placowki1", "II Liceum Ogólnokształcące"},
      {"./jednostka/numer_szkoly", "2"},
      {"./jednostka/imie_szkoly", "Jana Kochanowskiego"},
      {"./jednostka/rok_szkolny1", "2024"},
      {"./jednostka/rok_szkolny2", "2025"},
      {"./jednostka/wojewodztwo", "małopolskie"},
      {"./jednostka/miejscowosc", "Krakowie"},
      {"./jednostka/miejscowosc_wystawienia", "Kraków"},
      {"./klasa/profil_klasy", "matematyczny"},
      {"./uczen/miejscowosc_urodzenia", "Krakowie"},
      {"./uczen/miejscowosc_urodzenia_m", "Kraków"},
      {"./uczen/wojewodztwo_urodzenia", "małopolskie"},
      {"./uczen/dzien_miesiac_urodzenia", "12 sierpnia"},
      {"./uczen/rok_urodzenia", "2005"},
      {"./uczen/pesel", "05281204567"},
      {"./uczen/numer_ucznia", "112"},
      {"./uczen/arkusz_ocen/numer_w_ksiedze_uczniow", "112"},
      {"./uczen/arkusz_ocen/adres_zamieszkania_ucznia", "30-001 Kraków, Wieliczka ul. Długa 3/4"},
      {"./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow",
       "Adam Żółkiewski ; Ewa Żółkiewska 30-001 Kraków, ul. Długa 3"},
      {"./import_z_dziennika", "TAK"},
      {"./uczen/oceny/ocena_zachowanie", "dobre"},
      {"./uczen/oceny/przedmiot_dziennik1", "Matematyka"},
      {"./uczen/oceny/ocena_dziennik1", "5"},
      {"./uczen/oceny/id_przedmiot_dziennik1", identyfikatorPrzedmiotuSou("Matematyka")},
      {"./uczen/oceny/przedmiot_dziennik2", ""},
      {"./uczen/oceny/ocena_dziennik2", ""},
      {"./uczen/oceny/przedmiot_dziennik3", "Chemia"},
      {"./uczen/oceny/ocena_dziennik3", "zw"},
      {"./uczen/oceny/id_przedmiot_dziennik3", identyfikatorPrzedmiotuSou("Chemia")},
  };
  for (const auto& [path, value] : expected) {
    EXPECT_EQ(doc.readField(path), value) << path;
  }
}

// One student with subjects P1 to Pn, used on both sides of the limit: 41 subjects are refused and
// 40 are accepted.
std::string withGrades(int count) {
  std::string grades;
  for (int i = 1; i <= count; ++i) {
    grades += "<OCENA nazwa_zajec=\"P" + std::to_string(i) + "\" wartosc=\"4\"/>";
  }
  return "<R><UCZEN nazwisko=\"A\" imie=\"B\"><SZKOLA skrot=\"S\"><MIEJSCE poziom=\"1\" "
         "symbol=\"a\"/><ARKUSZ_OCEN>" +
         grades + "</ARKUSZ_OCEN></SZKOLA></UCZEN></R>";
}

TEST(SouImport, MalformedFilesAreRefusedWithTheirReason) {
  test::TempDataRoot root;
  // A stored student gives the snapshots something to lose, so damage to existing documents would
  // show as well as new files.
  root.makeStudent("LO 2", "3c", "Żółkiewski Łukasz Jan");
  const std::string good(kFile);
  struct Case {
    const char* name;
    std::string bytes;  // written as they are
    std::string reason;
  };
  // Each reason is a part of the message that must appear. In the encoding case "Ł" becomes the
  // byte A3, which can't begin a character in UTF-8, so the declaration and the content contradict
  // each other.
  const Case cases[] = {
      {"not XML", "to nie jest XML", "nie jest poprawnym plikiem XML"},
      {"truncated", utf8ToCp1250(good.substr(0, good.size() / 2)),
       "nie jest poprawnym plikiem XML"},
      {"declared UTF-8, written in Windows-1250",
       utf8ToCp1250("<?xml version=\"1.0\" encoding=\"UTF-8\"?><R><UCZEN nazwisko=\"Łoś\"/></R>"),
       "złe kodowanie znaków"},
      {"no student", "<R><ZRODLO_DANYCH/></R>", "nie zawiera żadnego ucznia"},
      {"school without a short name",
       "<R><UCZEN nazwisko=\"A\" imie=\"B\"><SZKOLA><MIEJSCE poziom=\"1\"/></SZKOLA></UCZEN></R>",
       "wiersz 1: szkoła ucznia bez skrótu"},
      {"student without a name",
       "<R><UCZEN imie=\"B\"><SZKOLA skrot=\"S\"><MIEJSCE poziom=\"1\"/></SZKOLA></UCZEN></R>",
       "uczeń bez nazwiska lub imienia"},
      {"no class",
       "<R><UCZEN nazwisko=\"A\" imie=\"B\"><SZKOLA skrot=\"S\"><MIEJSCE/></SZKOLA></UCZEN></R>",
       "bez klasy"},
      {"bad birth date",
       "<R><UCZEN nazwisko=\"A\" imie=\"B\" data_ur=\"12.08.2005\"><SZKOLA skrot=\"S\"><MIEJSCE "
       "poziom=\"1\"/></SZKOLA></UCZEN></R>",
       "nie ma postaci RRRR-MM-DD"},
      {"41 subjects", withGrades(41), "ma oceny z 41 przedmiotów"},
      {"entity declarations",
       "<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY a \"aaaa\">]><R>&a;</R>",
       "deklarację typu dokumentu"},
      {"huge value", "<R><UCZEN nazwisko=\"" + std::string(100000, 'x') + "\"/></R>",
       "zbyt długą wartość: atrybut nazwisko elementu UCZEN"},
  };
  const auto before = snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The file is overwritten for each case and lies outside the documents' folder, so it does not
    // appear in the snapshots.
    const fs::path file = root.path() / "zły.sou";
    std::ofstream(file, std::ios::binary) << c.bytes;
    test::ScriptedRozmowa rozmowa;
    AnsweredKind wybor;
    EXPECT_EQ(importujSou(file, wybor, rozmowa), ImportOutcome::Failed);
    ASSERT_EQ(rozmowa.messages.size(), 1u);
    EXPECT_NE(rozmowa.messages[0].text.find("zły.sou"), std::string::npos)
        << rozmowa.messages[0].text;
    EXPECT_NE(rozmowa.messages[0].text.find(c.reason), std::string::npos)
        << rozmowa.messages[0].text;
    EXPECT_EQ(rozmowa.messages[0].caption, "Błąd importu z SOU");
    // The refusal comes before the first question about a unit, so the user never answers for a
    // file that can't be imported.
    EXPECT_TRUE(wybor.asked.empty());
    EXPECT_EQ(snapshot(), before);
  }
  // Forty subjects fit.
  test::ScriptedRozmowa rozmowa;
  AnsweredKind wybor;
  EXPECT_EQ(importujSou(writeSou(root, withGrades(40)), wybor, rozmowa), ImportOutcome::Done);
}

// A student of class 1a.
std::string souStudent(std::string_view nazwisko, std::string_view imie, std::string_view imie2,
                       std::string_view pesel, std::string_view unit = "LO 2") {
  // The values go into the XML without escaping, so callers must not pass quotes, "&" or "<".
  return "<UCZEN nazwisko=\"" + std::string(nazwisko) + "\" imie=\"" + std::string(imie) +
         "\" imie2=\"" + std::string(imie2) + "\" pesel=\"" + std::string(pesel) +
         "\"><SZKOLA skrot=\"" + std::string(unit) +
         "\"><MIEJSCE poziom=\"1\" symbol=\"a\"/></SZKOLA></UCZEN>";
}

// The tests give each student entry a different number, which makes this field tell which entry a
// stored document came from.
std::string pesel(const fs::path& file) {
  TXMLParser doc;
  EXPECT_TRUE(doc.load(file)) << file;
  return doc.readField("./uczen/pesel");
}

// A student first listed under surname and first name, then with the second name too: the
// short-named document the import wrote earlier is replaced as a stored one would be.
TEST(SouImport, ShortAndFullNameOfOneStudentInOneFile) {
  test::TempDataRoot root;
  test::ScriptedRozmowa rozmowa;
  // The first value true accepts the replacement; the failure test below passes false to keep the
  // stored document.
  rozmowa.replaceAnswers = {{true, false}};
  AnsweredKind wybor;
  const fs::path file = writeSou(root, "<R>" + souStudent("Nowak", "Anna", "", "1") +
                                           souStudent("Nowak", "Anna", "Maria", "2") + "</R>");
  EXPECT_EQ(importujSou(file, wybor, rozmowa), ImportOutcome::Done);
  EXPECT_EQ(rozmowa.messages, std::vector<RecordedMessage>{kKoniec});
  ASSERT_EQ(rozmowa.replaceQuestions.size(), 1u);
  EXPECT_EQ(rozmowa.replaceQuestions[0].caption, "Nowak Anna Maria (LO 2, kl. 1a)");
  // The contents are read from the same files they are compared with, so this checks the set of
  // names: no "Nowak Anna.xml" may remain. The number checked next proves that the second entry
  // won.
  EXPECT_EQ(snapshot(), (std::map<std::string, std::string>{
                            {"LO 2", "<folder>"},
                            {"LO 2/common.ini", read(unitCommonIniPath("LO 2"))},
                            {"LO 2/1a", "<folder>"},
                            {"LO 2/1a/Nowak Anna Maria.xml",
                             read(classFolder("LO 2", "1a") / "Nowak Anna Maria.xml")}}));
  EXPECT_EQ(pesel(classFolder("LO 2", "1a") / "Nowak Anna Maria.xml"), "2");
}

// A cancelled import and one a student ended keep the students imported before, on disk.
TEST(SouImport, StudentsImportedBeforeACancelOrAFailureStay) {
  const std::string body = "<R>" + souStudent("Adamski", "Jan", "", "1") +
                           souStudent("Bielski", "Piotr", "", "2") +
                           souStudent("Cieślak", "Ewa", "", "3") + "</R>";
  struct Case {
    const char* name;
    bool cancel;  // else Bielski's stored document is damaged, and kept
    ImportOutcome outcome;
    std::string message;
  };
  const Case cases[] = {
      {"cancelled", true, ImportOutcome::Stopped, "Import przerwany."},
      {"failed", false, ImportOutcome::Failed,
       "Nie można zaimportować ucznia Bielski Piotr: Nie można odczytać pliku ucznia Bielski "
       "Piotr.xml.\r\nUczniowie zaimportowani wcześniej pozostają w programie;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDataRoot root;
    test::ScriptedRozmowa rozmowa;
    AnsweredKind wybor;
    if (c.cancel) {
      // The cancel takes effect after one step, when Adamski is done and Bielski is not.
      rozmowa.wait.cancelAfterSteps = 1;
    } else {
      // The text is an unclosed tag, so the document can't be parsed. Answering that it should be
      // kept makes the import read it, and it fails at the second of three students.
      root.writeFile("świadectwa/LO 2/1a/Bielski Piotr.xml", "<niedokończony");
      rozmowa.replaceAnswers = {{false, false}};
    }
    EXPECT_EQ(importujSou(writeSou(root, body), wybor, rozmowa), c.outcome);
    ASSERT_EQ(rozmowa.messages.size(), 1u);
    EXPECT_TRUE(rozmowa.messages[0].text.starts_with(c.message)) << rozmowa.messages[0].text;
    EXPECT_EQ(pesel(classFolder("LO 2", "1a") / "Adamski Jan.xml"), "1");
    // The third student comes after the stop in both cases, so the document must not exist.
    EXPECT_FALSE(fs::exists(classFolder("LO 2", "1a") / "Cieślak Ewa.xml"));
  }
}

// A commit the disk refuses ends the import as failed, naming the student that did not land.
TEST(SouImport, ACommitThatFailsIsTheImportsFailure) {
  test::TempDataRoot root;
  test::ScriptedRozmowa rozmowa;
  // While the second student's new unit is set up, the first one's class folder goes.
  class FolderGoes : public WyborJednostki {
   public:
    std::string rodzajJednostki(const std::string& unit) override {
      // The question about LO 3 comes up only when the second student is reached, and that about
      // LO 2 must pass without harm. Adamski's document still waits for its commit then, so
      // removing the folder makes that write fail.
      if (unit == "LO 3") {
        fs::remove_all(classFolder("LO 2", "1a"));
      }
      return "Liceum Ogólnokształcące";
    }
  } wybor;
  const fs::path file =
      writeSou(root, "<R>" + souStudent("Adamski", "Jan", "", "1") +
                         souStudent("Bielski", "Piotr", "", "2", "LO 3") + "</R>");
  EXPECT_EQ(importujSou(file, wybor, rozmowa), ImportOutcome::Failed);
  ASSERT_EQ(rozmowa.messages.size(), 1u);
  EXPECT_EQ(rozmowa.messages[0].caption, "Błąd importu z SOU");
  EXPECT_EQ(rozmowa.messages[0].icon, Icon::Error);
  EXPECT_TRUE(rozmowa.messages[0].text.starts_with("Nie można zapisać pliku "))
      << rozmowa.messages[0].text;
  EXPECT_NE(rozmowa.messages[0].text.find("Adamski Jan.xml"), std::string::npos);
  EXPECT_NE(rozmowa.messages[0].text.find("Uczniowie zaimportowani wcześniej pozostają"),
            std::string::npos);
  // One failed commit does not hold back the others: the second student is stored although the
  // first is not.
  EXPECT_EQ(pesel(classFolder("LO 3", "1a") / "Bielski Piotr.xml"), "2");
}

}  // namespace
}  // namespace cenzurka
