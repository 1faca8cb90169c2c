/*
 * Runs an import from the export text to the student files it leaves behind. Each run creates a
 * temporary data root, writes the input file under it, hands importujHermes scripted answers and a
 * recording of the dialogs, then checks the outcome. A successful run is judged by rereading the
 * written XML with TXMLParser. A refused one is judged by its single message and by a folder tree
 * equal to the one before the call.
 */
#include "exchange/hermes_import.h"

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

// A Hermes export in Windows-1250, as the program writes it.
constexpr std::string_view kHermes = R"(<?xml version="1.0" encoding="windows-1250"?>
<HERMES wersja="1">
 <S nazwa="Gimnazjum nr 2 w Łodzi">
  <O nazwa="a">
   <U nazwisko="Żurek" imie="Paweł" numer="12" data.ur="03.05.2008" PESEL="08250301234">
    <G nazwa="Wyniki"><D nazwa="Miejsce ur.">Nie stąd</D></G>
    <G nazwa="Dane osobowe">
     <D nazwa="Drugie imię">Jerzy</D>
     <D nazwa="Miejsce ur."> Łódź </D>
    </G>
   </U>
   <U nazwisko="Bez" imie="Danych" numer="13"/>
   <U nazwisko="Śliwa" imie="Ewa" numer="14" data.ur="" PESEL="">
    <G nazwa="Dane osobowe oraz egzaminacyjne"><D nazwa="Drugie imię"></D></G>
   </U>
  </O>
  <O nazwa="b">
   <U nazwisko="Kot" imie="Ala" numer="1" data.ur="28.02.2008" PESEL="08222800000">
    <G nazwa="Dane osobowe"><D nazwa="Miejsce ur.">Łódź</D></G>
   </U>
  </O>
 </S>
</HERMES>
)";

// Binary mode stops the library from changing line ends, so the parser meets exactly the given
// bytes. The stream is a temporary that closes at the end of its statement, so the file is
// complete when its path is returned.
fs::path writeFile(const test::TempDataRoot& root, std::string_view name, std::string_view bytes) {
  const fs::path file = root.path() / fsPath(name);
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

// A failed load leaves this helper only; the calling test goes on with its next check. Paths that
// are not listed are not compared, so a caller names just the fields its case is about.
void expectFields(const fs::path& file, const std::map<std::string, std::string>& expected) {
  TXMLParser doc;
  ASSERT_TRUE(doc.load(file)) << file;
  for (const auto& [path, value] : expected) {
    EXPECT_EQ(doc.readField(path), value) << utf8(file.filename()) << " " << path;
  }
}

TEST(HermesImport, WritesEveryFieldIntoClassesOfTheLevelAsked) {
  test::TempDataRoot root;
  // The constant is UTF-8 like this source, so it is converted to match the encoding its XML
  // declaration names. Without that the Polish letters would be decoded wrongly.
  const fs::path file = writeFile(root, "hermes.xml", utf8ToCp1250(kHermes));
  test::ScriptedRozmowa rozmowa;
  test::ScriptedPytaniaImportu pytania;
  pytania.level = 2;
  pytania.kind = "Gimnazjum";
  // The nominative comes first and the locative second. The pair has to reach the student file as
  // two fields: "Łodzi" in miejscowosc_urodzenia and "Łódź" in miejscowosc_urodzenia_m.
  pytania.locatives = {{"Łódź", "Łodzi"}};
  ASSERT_EQ(importujHermes(file, pytania, rozmowa), ImportOutcome::Done);
  EXPECT_EQ(rozmowa.messages,
            (std::vector<test::RecordedMessage>{
                {"Import wykonany pomyślnie.", "Import zakończony.", Icon::Information}}));
  // The level is asked once for the file although it holds two classes, and the kind once for its
  // one school.
  EXPECT_EQ(pytania.levelAsked, 1);
  EXPECT_EQ(pytania.kindAskedFor, std::vector<std::string>{"Gimnazjum nr 2 w Łodzi"});
  // Every place of birth of the file, once.
  const std::vector<DeclensionRow> places = {{"Nie stąd", ""}, {"Łódź", ""}};
  // " Łódź " from class a and "Łódź" from class b make one row, so spaces are trimmed before
  // duplicates are dropped. "Nie stąd" is listed too, although it stands in the group "Wyniki" and
  // reaches no student field.
  EXPECT_EQ(pytania.declensionShown, std::vector<std::vector<DeclensionRow>>{places});
  EXPECT_TRUE(fs::exists(autoArchivePath(kImportZHermesa)));
  // The level asked for is put before the class name of the file: 2 and "a" give "2a".
  EXPECT_EQ(rozmowa.wait.messages, (std::vector<std::string>{"Klasa: 2a", "Klasa: 2b"}));

  const fs::path klasa = classFolder("Gimnazjum nr 2 w Łodzi", "2a");
  // The date 03.05.2008 is split into the year "2008" and "03 maja", with the leading zero of the
  // day kept. The file name starts with the surname, while imie_nazwisko ends with it.
  expectFields(klasa / "Żurek Paweł Jerzy.xml", {{"./uczen/imie_nazwisko", "Paweł Jerzy Żurek"},
                                                 {"./uczen/numer_ucznia", "12"},
                                                 {"./uczen/pesel", "08250301234"},
                                                 {"./uczen/rok_urodzenia", "2008"},
                                                 {"./uczen/dzien_miesiac_urodzenia", "03 maja"},
                                                 {"./uczen/miejscowosc_urodzenia", "Łodzi"},
                                                 {"./uczen/miejscowosc_urodzenia_m", "Łódź"}});
  // The second group name counts too; no date and no place leave those fields empty.
  expectFields(klasa / "Śliwa Ewa.xml", {{"./uczen/numer_ucznia", "14"},
                                         {"./uczen/rok_urodzenia", ""},
                                         {"./uczen/miejscowosc_urodzenia", ""}});
  // A student without personal data is not imported.
  EXPECT_EQ(test::treeSnapshot(klasa).size(), 2u);
  expectFields(classFolder("Gimnazjum nr 2 w Łodzi", "2b") / "Kot Ala.xml",
               {{"./uczen/dzien_miesiac_urodzenia", "28 lutego"}});
}

// A refusal has to come before any question, archive or student file, so each case checks all
// three as well as the text of the message.
TEST(HermesImport, MalformedFilesAreRefusedAndNothingIsWritten) {
  struct Case {
    std::string bytes;
    std::string message;
  };
  // This record is complete in itself, so in the cases that use it the refusal comes from what
  // surrounds it.
  const std::string student =
      R"(<U nazwisko="Kot" imie="Ala" data.ur="28.02.2008"><G nazwa="Dane osobowe"/></U>)";
  // Each message is a fragment looked for in the longer text shown. Two limits are told apart by
  // length: a value of 5000 characters is refused as a value, while one of 300 passes that check
  // and fails as a school or class name over 250 bytes.
  const std::vector<Case> cases = {
      {"<HERMES/>", "nie jest plikiem Hermesa: nie zawiera żadnej szkoły"},
      {"<HERMES><S><O nazwa=\"a\">" + student + "</O></S></HERMES>", "szkoła bez nazwy"},
      {R"(<S nazwa="G"><O nazwa="a"><U imie="Ala"><G nazwa="Dane osobowe"/></U></O></S>)",
       "uczeń bez nazwiska lub imienia"},
      {R"(<S nazwa="G"><O nazwa="a"><U nazwisko="Kot" imie="Ala" data.ur="2008-02-28">)"
       R"(<G nazwa="Dane osobowe"/></U></O></S>)",
       "data urodzenia \"2008-02-28\" ucznia Kot Ala nie ma postaci DD.MM.RRRR"},
      {"<S nazwa=\"G\"><O nazwa=\"a\">" + student, "nie jest poprawnym plikiem XML"},
      {"<!DOCTYPE S SYSTEM \"http://example.com/s.dtd\"><S nazwa=\"G\"/>",
       "deklarację typu dokumentu"},
      {"<S nazwa=\"" + std::string(5000, 'x') + "\"/>", "zbyt długą wartość"},
      // Names no folder can carry are refused before the first school is written.
      {"<HERMES><S nazwa=\"G\"><O nazwa=\"a\">" + student + "</O></S><S nazwa=\"" +
           std::string(300, 'x') + "\"/></HERMES>",
       "szkoła ma nazwę dłuższą niż 250 bajtów"},
      {"<S nazwa=\"G\"><O nazwa=\"" + std::string(300, 'a') + "\">" + student + "</O></S>",
       "klasa ma nazwę dłuższą niż 250 bajtów"},
  };
  for (const Case& c : cases) {
    // A new root for each case keeps one case from leaving files that the next would count.
    test::TempDataRoot root;
    const fs::path file = writeFile(root, "hermes.xml", c.bytes);
    // Taken once the input file is in place, so the input itself cannot appear as a change.
    const auto before = test::treeSnapshot();
    test::ScriptedRozmowa rozmowa;
    test::ScriptedPytaniaImportu pytania;
    EXPECT_EQ(importujHermes(file, pytania, rozmowa), ImportOutcome::Failed) << c.message;
    // This must be an ASSERT because the lines below index the first message.
    ASSERT_EQ(rozmowa.messages.size(), 1u) << c.message;
    EXPECT_THAT(rozmowa.messages[0].text, HasSubstr("hermes.xml"));
    EXPECT_THAT(rozmowa.messages[0].text, HasSubstr(c.message));
    EXPECT_EQ(rozmowa.messages[0].caption, "Błąd importu z Hermesa");
    EXPECT_EQ(pytania.levelAsked, 0);
    EXPECT_EQ(test::treeSnapshot(), before);
    EXPECT_FALSE(fs::exists(autoArchivePath(kImportZHermesa)));
  }
}

}  // namespace
}  // namespace cenzurka
