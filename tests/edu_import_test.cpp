/*
 * Feeds EDU documents, written as text into a temporary data root, to importujEdu and checks the
 * student files, messages and questions that come out. The tests create the units, queue the
 * answers for the scripted dialogs, run the import and then read the results back from disk.
 * Answers have to be queued before the call, because an empty answer list in ScriptedPrzypisanie
 * means that the user cancels. Tests on refused input compare the whole folder tree before and
 * after, so a partly written import would be noticed.
 */
#include "exchange/edu_import.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/backup.h"
#include "filling/declension.h"
#include "store/paths.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/scripted_import_questions.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::RecordedMessage;
using test::RecordedQuestion;

const RecordedMessage kSukces{"Import uczniów z formatu EDU wykonany pomyślnie.",
                              "Import wykonany pomyślnie.", Icon::Information};
// Asked between schools, not after the last one: a file with three schools brings it up at most
// twice.
const RecordedQuestion kNastepnaSzkola{
    "Wskazany plik EDU, z którego importowane są dane zawiera informacje o kilku "
    "jednostkach.\r\nCzy chcesz zaimportować teraz dane z kolejnych jednostek ?",
    "Plik EDU z danymi z kilku jednostek", Icon::Question, Buttons::YesNo};

// Answers TFoImportEduPrzypisanie from a list, one round each; records what it was offered.
class ScriptedPrzypisanie : public EduPytania {
 public:
  std::optional<EduPrzypisanie> przypisz(const std::vector<std::string>& szkoly,
                                         const std::vector<std::string>& jednostki) override {
    // Each round overwrites the offer of the one before, so after the import only the last offer
    // can be checked. The round is counted even when it ends in a cancel.
    offeredSchools = szkoly;
    offeredUnits = jednostki;
    ++rounds;
    // Running out of answers acts as the user cancelling the dialog, so a test that queues nothing
    // tests the cancel path.
    if (answers.empty()) {
      return std::nullopt;
    }
    // The answer is copied before the erase, since front() returns a reference that the erase
    // would invalidate.
    EduPrzypisanie next = answers.front();
    answers.erase(answers.begin());
    return next;
  }
  // Used up from the front. Each entry pairs the position of a school in the offered list with the
  // name of the unit that receives it.
  std::vector<EduPrzypisanie> answers;
  std::vector<std::string> offeredSchools;
  std::vector<std::string> offeredUnits;
  int rounds = 0;
};

fs::path writeEdu(const test::TempDataRoot& root, std::string_view body,
                  std::string_view name = "uczniowie.EDU") {
  const fs::path file = root.path() / fsPath(name);
  // The stream is a temporary that is closed at the end of this statement, so the content is on
  // disk before the import opens the file. Binary mode keeps the bytes as given, which the case
  // with wrong encoding needs.
  std::ofstream(file, std::ios::binary) << body;
  return file;
}

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Maps each path below the kSwiadectwa folder to the content of the file. Folders are entered with
// a marker text, so a class folder created and left empty also makes two snapshots differ. The EDU
// file is written outside this folder and does not disturb the comparison.
std::map<std::string, std::string> snapshot() {
  std::map<std::string, std::string> files;
  const fs::path swiadectwa = underDataRoot(kSwiadectwa);
  for (const auto& entry : fs::recursive_directory_iterator(swiadectwa)) {
    // Keys are relative to the folder and thus do not depend on where the temporary root lies.
    files[utf8(entry.path().lexically_relative(swiadectwa))] =
        entry.is_regular_file() ? read(entry.path()) : "<folder>";
  }
  return files;
}

// The sample is built to tell rules apart: the mother is listed before the father, the two
// relationship names differ in letter case, one guardian has an address without a street and the
// other none, the behaviour grade occurs twice with different values, and Historia has a grade
// that is not final ahead of its final one.
constexpr std::string_view kOneStudent = R"(<?xml version="1.0" encoding="UTF-8"?>
<DANE>
 <SZKOLA nazwa="Szkoła Podstawowa nr 5 w Gdańsku">
  <KLASA poziom="2" oznaczenie="b">
   <UCZEN nazwisko="Wiśniewska" imie="Zofia" drugie_imie="Maria" PESEL="12241501234"
          data_urodzenia="2012-04-15" miejsce_urodzenia="Gdańsk" wojewodztwo_urodzenia="pomorskie"
          numer_w_ksiedze_uczniow="17/2019">
    <ADRES_ZAMIESZKANIA_UCZNIA ulica="Długa" numer_budynku="5" miejscowosc="Gdańsk"
                               poczta="Gdańsk" kod_pocztowy="80-001"/>
    <OPIEKUN rodzaj_pokrewienstwa="matka" imie="Anna" nazwisko="Wiśniewska">
     <ADRES_OPIEKUNA ulica="" numer_budynku="7" miejscowosc="Rotmanka" poczta="Pruszcz Gdański"
                     kod_pocztowy="83-000"/>
    </OPIEKUN>
    <OPIEKUN rodzaj_pokrewienstwa="Ojciec" imie="Jan" nazwisko="Wiśniewski"/>
    <ZACHOWANIE nazwa="dobre"/>
    <PRZEDMIOTY>
     <PRZEDMIOT id="11" nazwa="Język polski"><OCENA rodzaj="zwykla" opis="koncowa" wartosc="5"/></PRZEDMIOT>
     <PRZEDMIOT id="12" nazwa="Historia"><OCENA rodzaj="zwykla" opis="srodroczna" wartosc="3"/><OCENA rodzaj="zwykla" opis="koncowa" wartosc="4"/></PRZEDMIOT>
     <PRZEDMIOT id="13" nazwa="Zachowanie"><OCENA rodzaj="zachowanie" wartosc="bardzo dobre"/></PRZEDMIOT>
     <PRZEDMIOT id="14" nazwa="Matematyka"><OCENA rodzaj="zwykla" opis="koncowa" wartosc="6"/></PRZEDMIOT>
    </PRZEDMIOTY>
   </UCZEN>
  </KLASA>
 </SZKOLA>
</DANE>
)";

TEST(EduImport, WritesEveryFieldOfTheTable) {
  test::TempDataRoot root;
  root.makeUnit("SP 5");
  test::ScriptedRozmowa rozmowa;
  ScriptedPrzypisanie przypisanie;
  test::ScriptedPytaniaImportu pytania;
  // The place of birth is offered to the declension dialog before the students are written.
  pytania.locatives = {{"Gdańsk", "Gdańsku"}};
  przypisanie.answers = {{0, "SP 5"}};
  EXPECT_EQ(importujEdu(writeEdu(root, kOneStudent), przypisanie, pytania, rozmowa),
            ImportOutcome::Done);
  EXPECT_EQ(rozmowa.messages, std::vector<RecordedMessage>{kSukces});
  EXPECT_TRUE(rozmowa.questions.empty());
  EXPECT_EQ(przypisanie.offeredSchools,
            std::vector<std::string>{"Szkoła Podstawowa nr 5 w Gdańsku"});
  EXPECT_EQ(przypisanie.offeredUnits, std::vector<std::string>{"SP 5"});
  // The locative is offered empty because the table has no entry for the town yet.
  const std::vector<DeclensionRow> offered = {{"Gdańsk", ""}};
  EXPECT_EQ(pytania.declensionShown, std::vector<std::vector<DeclensionRow>>{offered});
  // The answer from the dialog must reach the stored table, not just the student document.
  EXPECT_EQ(locativeOf("Gdańsk"), "Gdańsku");
  EXPECT_TRUE(fs::exists(autoArchivePath(kImportZEDU)));
  // The declension table's save and the students, each behind the wait window.
  EXPECT_EQ(rozmowa.wait.shown.size(), 2u);
  EXPECT_EQ(rozmowa.wait.closed, 2);

  TXMLParser doc;
  // The class folder joins level "2" and mark "b", and the file name puts the surname before the
  // given names.
  ASSERT_TRUE(doc.load(classFolder("SP 5", "2b") / "Wiśniewska Zofia Maria.xml"));
  // How some values come about: 2012-04-15 is split into "15 kwietnia" and "2012"; the register
  // number fills two fields; the father comes first whatever the order in the file, and a guardian
  // without an address is just a name; an empty street leaves "Rotmanka 7". The behaviour grade
  // listed among the subjects wins over the ZACHOWANIE element and takes no subject slot. The
  // school fields hold the unit's "SP 5", not the name from the file.
  const std::map<std::string, std::string> expected = {
      {"./uczen/imie_nazwisko", "Zofia Maria Wiśniewska"},
      {"./uczen/pesel", "12241501234"},
      {"./uczen/dzien_miesiac_urodzenia", "15 kwietnia"},
      {"./uczen/rok_urodzenia", "2012"},
      {"./uczen/miejscowosc_urodzenia", "Gdańsku"},
      {"./uczen/miejscowosc_urodzenia_m", "Gdańsk"},
      {"./uczen/wojewodztwo_urodzenia", "pomorskie"},
      {"./uczen/numer_ucznia", "17/2019"},
      {"./uczen/arkusz_ocen/numer_w_ksiedze_uczniow", "17/2019"},
      {"./uczen/arkusz_ocen/adres_zamieszkania_ucznia", "80-001 Gdańsk, ul. Długa 5"},
      {"./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow",
       "Jan Wiśniewski ; Anna Wiśniewska 83-000 Pruszcz Gdański, Rotmanka 7"},
      {"./jednostka/nazwa_placowki1", "SP 5"},
      {"./uczen/arkusz_ocen/nazwa_szkoly", "SP 5"},
      {"./import_z_dziennika", "TAK"},
      {"./uczen/oceny/ocena_zachowanie", "bardzo dobre"},
      {"./uczen/oceny/przedmiot_dziennik1", "JĘZYK POLSKI"},
      {"./uczen/oceny/ocena_dziennik1", "5"},
      {"./uczen/oceny/id_przedmiot_dziennik1", "11"},
      // Historia's first grade is not the final one: Matematyka takes slot 2.
      {"./uczen/oceny/przedmiot_dziennik2", "MATEMATYKA"},
      {"./uczen/oceny/ocena_dziennik2", "6"},
      {"./uczen/oceny/id_przedmiot_dziennik2", "14"},
      {"./uczen/oceny/przedmiot_dziennik3", ""},
  };
  for (const auto& [path, value] : expected) {
    EXPECT_EQ(doc.readField(path), value) << path;
  }
}

TEST(EduImport, DeclensionDialogCancelledKeepsTheTableAndTheName) {
  test::TempDataRoot root;
  root.makeUnit("SP 5");
  // Saving the table uses its own dialog object, so what it shows does not mix with the record of
  // the import.
  test::ScriptedRozmowa setup;
  ASSERT_TRUE(saveDeclensionRows({{"Sopot", "Sopocie"}}, setup));
  // Gdynia occurs twice and is missing from the table; Sopot is already there. This covers both
  // the removal of repeats and the lookup.
  const std::string body = R"(<DANE><SZKOLA nazwa="S"><KLASA poziom="1" oznaczenie="a">
    <UCZEN nazwisko="A" imie="Jan" miejsce_urodzenia="Gdynia"/>
    <UCZEN nazwisko="B" imie="Jan" miejsce_urodzenia="Sopot"/>
    <UCZEN nazwisko="C" imie="Jan" miejsce_urodzenia="Gdynia"/>
    </KLASA></SZKOLA></DANE>)";
  test::ScriptedRozmowa rozmowa;
  ScriptedPrzypisanie przypisanie;
  test::ScriptedPytaniaImportu pytania;
  pytania.cancelDeclension = true;
  przypisanie.answers = {{0, "SP 5"}};
  // Cancelling the declension dialog does not cancel the import: the students are still written.
  EXPECT_EQ(importujEdu(writeEdu(root, body), przypisanie, pytania, rozmowa), ImportOutcome::Done);
  // Each name once, with the locative the table already holds.
  const std::vector<DeclensionRow> offered = {{"Gdynia", ""}, {"Sopot", "Sopocie"}};
  EXPECT_EQ(pytania.declensionShown, std::vector<std::vector<DeclensionRow>>{offered});
  EXPECT_FALSE(DeclensionTable::load().contains("Gdynia"));
  // Without a table entry the base name is written unchanged, so "Gdynia" stays, while "Sopot"
  // becomes "Sopocie" from the entry saved before.
  for (const auto& [name, locative] : std::vector<std::pair<std::string, std::string>>{
           {"A Jan", "Gdynia"}, {"B Jan", "Sopocie"}}) {
    TXMLParser doc;
    ASSERT_TRUE(doc.load(classFolder("SP 5", "1a") / (name + ".xml")));
    EXPECT_EQ(doc.readField("./uczen/miejscowosc_urodzenia"), locative) << name;
  }
}

TEST(EduImport, ClassNamesFromLevelAndMark) {
  test::TempDataRoot root;
  root.makeUnit("SP 5");
  // Three ways to a class name: "2" and "b" give "2b"; the level "II" is not a number and is
  // dropped, while " c " is trimmed, giving "c"; with both attributes absent the class becomes
  // "1A".
  const std::string body = R"(<DANE><SZKOLA nazwa="S">
    <KLASA poziom="2" oznaczenie="b"><UCZEN nazwisko="A" imie="Jan"/></KLASA>
    <KLASA poziom="II" oznaczenie=" c "><UCZEN nazwisko="B" imie="Jan"/></KLASA>
    <KLASA><UCZEN nazwisko="C" imie="Jan"><PRZEDMIOTY/></UCZEN></KLASA>
    </SZKOLA></DANE>)";
  test::ScriptedRozmowa rozmowa;
  ScriptedPrzypisanie przypisanie;
  test::ScriptedPytaniaImportu pytania;
  przypisanie.answers = {{0, "SP 5"}};
  EXPECT_EQ(importujEdu(writeEdu(root, body), przypisanie, pytania, rozmowa), ImportOutcome::Done);
  EXPECT_TRUE(fs::exists(classFolder("SP 5", "2b") / "A Jan.xml"));
  EXPECT_TRUE(fs::exists(classFolder("SP 5", "c") / "B Jan.xml"));
  EXPECT_TRUE(fs::exists(classFolder("SP 5", "1A") / "C Jan.xml"));
  TXMLParser doc;
  ASSERT_TRUE(doc.load(classFolder("SP 5", "1A") / "C Jan.xml"));
  // An empty PRZEDMIOTY element does not count as an import of grades. The student in the full
  // sample, who has final grades, gets "TAK".
  EXPECT_EQ(doc.readField("./import_z_dziennika"), "NIE");
}

// The second entry of a student meets the document the first wrote, though the import has not
// committed it yet: the question is asked and "&Nie" writes the second entry into it.
TEST(EduImport, AStudentListedTwiceMeetsTheFirstEntry) {
  test::TempDataRoot root;
  root.makeUnit("SP 5");
  const std::string body = R"(<DANE><SZKOLA nazwa="S"><KLASA poziom="2" oznaczenie="b">
    <UCZEN nazwisko="Wiśniewska" imie="Zofia" PESEL="1"><ZACHOWANIE nazwa="dobre"/></UCZEN>
    <UCZEN nazwisko="Wiśniewska" imie="Zofia" PESEL="2"/>
    </KLASA></SZKOLA></DANE>)";
  test::ScriptedRozmowa rozmowa;
  // One queued answer is enough: the first entry finds no document, so only the second one leads
  // to a question.
  rozmowa.replaceAnswers = {{false, false}};
  ScriptedPrzypisanie przypisanie;
  test::ScriptedPytaniaImportu pytania;
  przypisanie.answers = {{0, "SP 5"}};
  EXPECT_EQ(importujEdu(writeEdu(root, body), przypisanie, pytania, rozmowa), ImportOutcome::Done);
  EXPECT_EQ(rozmowa.messages, std::vector<RecordedMessage>{kSukces});
  ASSERT_EQ(rozmowa.replaceQuestions.size(), 1u);
  EXPECT_EQ(rozmowa.replaceQuestions[0].caption, "Wiśniewska Zofia (SP 5, kl. 2b)");
  TXMLParser doc;
  ASSERT_TRUE(doc.load(classFolder("SP 5", "2b") / "Wiśniewska Zofia.xml"));
  // The PESEL comes from the second entry. That entry has no ZACHOWANIE, so the grade "dobre"
  // below can only be left over from the first: the document is updated, not started afresh.
  EXPECT_EQ(doc.readField("./uczen/pesel"), "2");
  EXPECT_EQ(doc.readField("./uczen/oceny/ocena_zachowanie"), "dobre");
}

TEST(EduImport, SeveralSchoolsAskWhetherToGoOn) {
  const std::string body = R"(<DANE>
    <SZKOLA nazwa="Pierwsza"><KLASA poziom="1" oznaczenie="a"><UCZEN nazwisko="A" imie="Jan"/></KLASA></SZKOLA>
    <SZKOLA nazwa="Druga"><KLASA poziom="1" oznaczenie="a"><UCZEN nazwisko="B" imie="Jan"/></KLASA></SZKOLA>
    <SZKOLA nazwa="Trzecia"><KLASA poziom="1" oznaczenie="a"><UCZEN nazwisko="C" imie="Jan"/></KLASA></SZKOLA>
    </DANE>)";
  struct Case {
    const char* name;
    std::deque<Answer> answers;
    int rounds;
  };
  // Two times yes leads through all three schools. No at the first question ends after one round,
  // with the other schools left out.
  for (const Case& c :
       {Case{"yes, yes", {Answer::Yes, Answer::Yes}, 3}, Case{"no at once", {Answer::No}, 1}}) {
    SCOPED_TRACE(c.name);
    // Each case gets a new root; files left by the first case would otherwise make the checks for
    // missing files fail in the second.
    test::TempDataRoot root;
    root.makeUnit("U1");
    root.makeUnit("U2");
    test::ScriptedRozmowa rozmowa;
    rozmowa.answers = c.answers;
    ScriptedPrzypisanie przypisanie;
    test::ScriptedPytaniaImportu pytania;
    // The positions 0, 1 and 2 count through the full list of schools, which is not shortened
    // after a round. Two schools go to U1, so both must end up side by side in its class 1a.
    przypisanie.answers = {{0, "U1"}, {1, "U2"}, {2, "U1"}};
    EXPECT_EQ(importujEdu(writeEdu(root, body), przypisanie, pytania, rozmowa),
              ImportOutcome::Done);
    EXPECT_EQ(przypisanie.rounds, c.rounds);
    // Three rounds have two questions between them. A single round has one question too, the one
    // answered with no.
    EXPECT_EQ(rozmowa.questions,
              std::vector<RecordedQuestion>(static_cast<std::size_t>(c.rounds == 3 ? 2 : 1),
                                            kNastepnaSzkola));
    // Declining the remaining schools is not a failure: the success message appears once in both
    // cases.
    EXPECT_EQ(rozmowa.messages, std::vector<RecordedMessage>{kSukces});
    EXPECT_TRUE(fs::exists(classFolder("U1", "1a") / "A Jan.xml"));
    EXPECT_EQ(fs::exists(classFolder("U2", "1a") / "B Jan.xml"), c.rounds == 3);
    EXPECT_EQ(fs::exists(classFolder("U1", "1a") / "C Jan.xml"), c.rounds == 3);
  }
}

TEST(EduImport, NoUnitsAndCancelEndWithoutWriting) {
  test::TempDataRoot root;
  test::ScriptedRozmowa rozmowa;
  ScriptedPrzypisanie przypisanie;
  test::ScriptedPytaniaImportu pytania;
  EXPECT_EQ(importujEdu(writeEdu(root, kOneStudent), przypisanie, pytania, rozmowa),
            ImportOutcome::Stopped);
  // The text is compared exactly, including the space at its end.
  const RecordedMessage noUnits{
      "Przed dokonaniem importu należy w aplikacji Cenzurka stworzyć przynajmniej jedną "
      "jednostkę. ",
      "Brak jednostek.", Icon::Warning};
  EXPECT_EQ(rozmowa.messages, std::vector<RecordedMessage>{noUnits});
  // Without a unit the import stops before the assignment dialog is opened.
  EXPECT_EQ(przypisanie.rounds, 0);

  // Now a unit exists, but no answer is queued, so the dialog opens and returns a cancel.
  root.makeUnit("SP 5");
  test::ScriptedRozmowa cancelled;
  EXPECT_EQ(importujEdu(writeEdu(root, kOneStudent), przypisanie, pytania, cancelled),
            ImportOutcome::Stopped);
  EXPECT_TRUE(cancelled.messages.empty());
  // The automatic archive must not be made before the user has confirmed an assignment, so a
  // cancel leaves neither an archive nor anything in the unit folder.
  EXPECT_FALSE(fs::exists(autoArchivePath(kImportZEDU)));
  EXPECT_TRUE(fs::is_empty(unitFolder("SP 5")));
}

// Gives a student the requested number of subjects, each with a final grade, because other grades
// take no slot. Names and ids run from 1, so the last of 40 is "P40". The text has no line breaks.
std::string manySubjects(int count) {
  std::string subjects;
  for (int i = 1; i <= count; ++i) {
    subjects += "<PRZEDMIOT id=\"" + std::to_string(i) + "\" nazwa=\"P" + std::to_string(i) +
                "\"><OCENA rodzaj=\"zwykla\" opis=\"koncowa\" wartosc=\"4\"/></PRZEDMIOT>";
  }
  return "<DANE><SZKOLA nazwa=\"S\"><KLASA poziom=\"1\" oznaczenie=\"a\"><UCZEN nazwisko=\"A\" "
         "imie=\"Jan\"><PRZEDMIOTY>" +
         subjects + "</PRZEDMIOTY></UCZEN></KLASA></SZKOLA></DANE>";
}

TEST(EduImport, MalformedFilesAreRefusedWithTheirReason) {
  test::TempDataRoot root;
  root.makeUnit("SP 5");
  // This student has the same class and name as the one in the sample. If the truncated sample
  // were partly imported, it would change this file and the snapshot would show it.
  root.makeStudent("SP 5", "2b", "Wiśniewska Zofia Maria");
  const std::string good(kOneStudent);
  // The byte B3 is "ł" in Windows-1250 but not valid UTF-8 on its own. The literal is split after
  // it because the following "a" is a hexadecimal digit and would be read as part of the escape.
  std::string cp1250 =
      "<DANE><SZKOLA nazwa=\"Szko\xB3"
      "a\"/></DANE>";
  struct Case {
    const char* name;
    std::string body;
    // Only a part of the message, searched for as a substring.
    std::string reason;
  };
  // Both cases with a DOCTYPE expect the same reason: the declaration itself is refused, whatever
  // it contains. The nested entity would grow to just 10 times 10, or 100 characters, far less
  // than the 5000 of the value that is refused for its length.
  const Case cases[] = {
      {"not XML", "to nie jest XML", "nie jest poprawnym plikiem XML"},
      {"truncated", good.substr(0, good.size() / 2), "nie jest poprawnym plikiem XML"},
      {"Windows-1250 bytes in UTF-8", cp1250, "złe kodowanie znaków"},
      {"another root", "<EKSPORT/>", "nie jest plikiem EDU"},
      {"no school", "<DANE/>", "nie zawiera żadnej szkoły"},
      {"school without a name", "<DANE><SZKOLA/></DANE>", "szkoła bez nazwy"},
      {"student without a surname",
       "<DANE><SZKOLA nazwa=\"S\"><KLASA><UCZEN imie=\"Jan\"/></KLASA></SZKOLA></DANE>",
       "wiersz 1: uczeń bez nazwiska lub imienia"},
      {"bad birth date",
       "<DANE><SZKOLA nazwa=\"S\"><KLASA><UCZEN nazwisko=\"A\" imie=\"B\" "
       "data_urodzenia=\"15.04.2012\"/></KLASA></SZKOLA></DANE>",
       "nie ma postaci RRRR-MM-DD"},
      {"41 subjects", manySubjects(41), "ma 41 ocen końcowych"},
      {"entity declarations",
       "<?xml version=\"1.0\"?><!DOCTYPE DANE [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
       "\"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]><DANE><SZKOLA nazwa=\"&b;\"/></DANE>",
       "deklarację typu dokumentu"},
      {"external entity",
       "<?xml version=\"1.0\"?><!DOCTYPE DANE [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
       "<DANE>&x;<SZKOLA nazwa=\"S\"/></DANE>",
       "deklarację typu dokumentu"},
      {"huge value", "<DANE><SZKOLA nazwa=\"" + std::string(5000, 'x') + "\"/></DANE>",
       "zbyt długą wartość: atrybut nazwa elementu SZKOLA"},
  };
  // Taken once before the loop, so traces left by one case would also fail the cases after it.
  const auto before = snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptedRozmowa rozmowa;
    ScriptedPrzypisanie przypisanie;
    test::ScriptedPytaniaImportu pytania;
    // An answer is ready although the dialog must not open. If a bad file were accepted, the
    // import could go on to write, and the checks below would show it.
    przypisanie.answers = {{0, "SP 5"}};
    EXPECT_EQ(importujEdu(writeEdu(root, c.body, "zły plik.EDU"), przypisanie, pytania, rozmowa),
              ImportOutcome::Failed);
    // The checks that follow read messages[0], so the case has to stop here if the list is empty.
    ASSERT_EQ(rozmowa.messages.size(), 1u);
    EXPECT_NE(rozmowa.messages[0].text.find("zły plik.EDU"), std::string::npos)
        << rozmowa.messages[0].text;
    EXPECT_NE(rozmowa.messages[0].text.find(c.reason), std::string::npos)
        << rozmowa.messages[0].text;
    EXPECT_EQ(rozmowa.messages[0].icon, Icon::Error);
    // No round at all: the file is checked in full before the user is asked anything, even when
    // the error lies deep inside a student.
    EXPECT_EQ(przypisanie.rounds, 0);
    EXPECT_EQ(snapshot(), before);
  }
  // Forty subjects fit.
  test::ScriptedRozmowa rozmowa;
  ScriptedPrzypisanie przypisanie;
  test::ScriptedPytaniaImportu pytania;
  przypisanie.answers = {{0, "SP 5"}};
  EXPECT_EQ(importujEdu(writeEdu(root, manySubjects(40)), przypisanie, pytania, rozmowa),
            ImportOutcome::Done);
  TXMLParser doc;
  ASSERT_TRUE(doc.load(classFolder("SP 5", "1a") / "A Jan.xml"));
  // The highest slot is filled, so the limit lies between 40, which is imported whole, and 41,
  // which is refused above.
  EXPECT_EQ(doc.readField("./uczen/oceny/przedmiot_dziennik40"), "P40");
}

}  // namespace
}  // namespace cenzurka
