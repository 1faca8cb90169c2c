/*
 * Exports student documents to an EDU file and checks the result in two ways: by importing that
 * file into a second, empty data root, and by reading its elements attribute by attribute. The
 * fixture holds one unit with two classes, and its tests send chosen classes through the export
 * into a single target file. The plain tests call the address and name splitters directly, or hand
 * eksportujEdu a file list in a root of their own. Dialogs are scripted objects that record what
 * they were shown, so message texts are compared in full, including their line ends.
 */
#include "exchange/edu_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "exchange/edu_import.h"
#include "exchange/foreign_xml.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "support/export_school.h"
#include "support/scripted_import_questions.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUnit = "Liceum Śródmieście";
const std::string kStudent = "Żółkiewski Łukasz Jan";

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty string here, so the caller's check on the content
  // fails rather than this helper.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EduExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.makeUnit(kUnit, {"Liceum Ogólnokształcące", true, false});
    test::makeStudentWith(root_, kUnit, "3c", kStudent, test::exportedFields());
    // The empty PESEL matters: it is what brings up the message about missing numbers that the
    // round-trip test expects.
    test::makeStudentWith(root_, kUnit, "A", "Ćwik Ewa Żaneta", {{"./uczen/pesel", ""}});
  }

  // Both steps share rozmowa_, so whatever plikiKlas or eksportujEdu shows ends up in the same
  // record, in the order it was shown.
  ExportOutcome exportClasses(const std::vector<KlasaEksportu>& klasy) {
    return eksportujEdu(plikiKlas(klasy, rozmowa_), target(), rozmowa_);
  }

  fs::path target() const { return root_.path() / "Eksport.EDU"; }

  test::TempDataRoot root_;
  test::ScriptedRozmowa rozmowa_;
};

TEST_F(EduExportTest, EduImportIntoAnEmptyDataRootGivesTheSameStudentsAndFields) {
  // Unsorted on purpose: the export sorts the files.
  ASSERT_EQ(exportClasses({{std::string(kUnit), "A"}, {std::string(kUnit), "3c"}}),
            ExportOutcome::Done);
  EXPECT_EQ(rozmowa_.messageTexts(),
            (std::vector<std::string>{"Część uczniów nie ma przypisanego numeru PESEL.",
                                      "Eksport danych przebiegł pomyślnie!"}));
  // One step per student: two classes with one student each give a maximum of 2 and two steps.
  EXPECT_EQ(rozmowa_.wait.shown.at(0).firstMaximum, 2);
  EXPECT_EQ(rozmowa_.wait.steps, 2);
  EXPECT_EQ(rozmowa_.wait.closed, 1);
  const std::string bytes = read(target());
  // The file must open with the UTF-8 byte order mark, directly followed by the XML declaration.
  // The test stops otherwise, because the same bytes are the input of the import below.
  ASSERT_TRUE(bytes.starts_with("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));

  // The second root exists while root_ is still alive. classFolder below is given no root, so the
  // checks rely on this newer one being the current one.
  test::TempDataRoot empty;
  empty.makeUnit("Cel");
  // The EDU file carries only the base form of the birthplace. Without this table entry the import
  // could not turn "Łódź" back into the locative that the student document holds. The table is
  // stored as Windows-1250, hence the conversion.
  empty.writeFile("odmiana.ini", utf8ToCp1250("[odmiany]\r\nŁódź=Łodzi\r\n"));
  const fs::path file = empty.writeFile("Eksport.EDU", bytes);
  class Assign : public EduPytania {
    std::optional<EduPrzypisanie> przypisz(const std::vector<std::string>& szkoly,
                                           const std::vector<std::string>&) override {
      // The school is offered under the full name taken from the student data, not under the unit
      // name. EXPECT is used because a gtest ASSERT works only in functions that return void.
      EXPECT_EQ(szkoly,
                std::vector<std::string>{"II Liceum Ogólnokształcące im. Józefa Żółtowskiego"});
      return EduPrzypisanie{0, "Cel"};
    }
  } assign;
  test::ScriptedPytaniaImportu odmiana;
  test::ScriptedRozmowa rozmowa;
  ASSERT_EQ(importujEdu(file, assign, odmiana, rozmowa), ImportOutcome::Done);

  // These are the fields expected to survive the trip. The map does double duty: it goes to
  // readFields with the paths to read, and it is also the expected result.
  test::Fields carried;
  for (const char* path :
       {"./uczen/pesel", "./uczen/dzien_miesiac_urodzenia", "./uczen/rok_urodzenia",
        "./uczen/miejscowosc_urodzenia", "./uczen/miejscowosc_urodzenia_m",
        "./uczen/wojewodztwo_urodzenia", "./uczen/numer_ucznia",
        "./uczen/arkusz_ocen/adres_zamieszkania_ucznia"}) {
    carried[path] = test::exportedFields().at(path);
  }
  // The name is set by hand because the import writes given names first and the surname last,
  // while the file name starts with the surname.
  carried["./uczen/imie_nazwisko"] = "Łukasz Jan Żółkiewski";
  EXPECT_EQ(test::readFields(classFolder("Cel", "3c") / fsPath(kStudent + ".xml"), carried),
            carried);
  // The fixture passes no name field for this student. The expected name has the words of the file
  // name "Ćwik Ewa Żaneta" with the surname moved to the end.
  const test::Fields second = {{"./uczen/imie_nazwisko", "Ewa Żaneta Ćwik"}, {"./uczen/pesel", ""}};
  EXPECT_EQ(test::readFields(classFolder("Cel", "A") / "Ćwik Ewa Żaneta.xml", second), second);
}

TEST_F(EduExportTest, SchoolClassAndStudentElementsCarryTheirAttributesInOrder) {
  ASSERT_EQ(exportClasses({{std::string(kUnit), "3c"}}), ExportOutcome::Done);
  ForeignXml xml;
  ASSERT_TRUE(xml.load(target()));
  // Collects the attributes in document order. A vector of pairs is used instead of a map so that
  // a changed order fails the comparison. The casts are needed because libxml2 strings are made of
  // unsigned char.
  const auto attributes = [](xmlNode* element) {
    std::vector<std::pair<std::string, std::string>> all;
    for (xmlAttr* a = element->properties; a != nullptr; a = a->next) {
      all.emplace_back(reinterpret_cast<const char*>(a->name),
                       attribute(element, reinterpret_cast<const char*>(a->name)));
    }
    return all;
  };
  using Attributes = std::vector<std::pair<std::string, std::string>>;
  // An attribute without a value is still written, as typ="" here and numer_w_ksiedze_dzieci=""
  // further down.
  EXPECT_EQ(attributes(xml.root()), (Attributes{{"ver", "1"}, {"typ", ""}}));
  xmlNode* szkola = firstChildElement(xml.root(), "SZKOLA");
  ASSERT_NE(szkola, nullptr);
  EXPECT_EQ(attributes(szkola),
            (Attributes{{"skrot", std::string(kUnit)},
                        {"nazwa", "II Liceum Ogólnokształcące im. Józefa Żółtowskiego"}}));
  EXPECT_EQ(attributes(firstChildElement(szkola, "ADRES_SZKOLY")),
            (Attributes{{"miejscowosc", "Kraków"}, {"wojewodztwo", "małopolskie"}}));
  xmlNode* klasa = firstChildElement(szkola, "KLASA");
  // The class name "3c" is split into the level "3" and the mark "c".
  EXPECT_EQ(attributes(klasa),
            (Attributes{{"poziom", "3"}, {"oznaczenie", "c"}, {"liczba_poziomow", "3"}}));
  xmlNode* uczen = firstChildElement(klasa, "UCZEN");
  // The name is divided into three attributes, and the birth date, kept in the student document as
  // day with month and a separate year, becomes one date in the form 2005-08-12.
  EXPECT_EQ(attributes(uczen), (Attributes{{"imie", "Łukasz"},
                                           {"drugie_imie", "Jan"},
                                           {"nazwisko", "Żółkiewski"},
                                           {"miejsce_urodzenia", "Łódź"},
                                           {"wojewodztwo_urodzenia", "łódzkie"},
                                           {"numer_w_ksiedze_uczniow", "112"},
                                           {"numer_w_ksiedze_dzieci", ""},
                                           {"PESEL", "05281204567"},
                                           {"data_urodzenia", "2005-08-12"},
                                           {"plec", "M"}}));
  // Post office and town differ on purpose, so swapping them would show. The two-word street has
  // to stay whole, apart from the building number.
  EXPECT_EQ(attributes(firstChildElement(uczen, "ADRES_ZAMIESZKANIA_UCZNIA")),
            (Attributes{{"kod_pocztowy", "30-001"},
                        {"poczta", "Kraków"},
                        {"miejscowosc", "Wieliczka"},
                        {"ulica", "Źródlana Górna"},
                        {"numer_budynku", "3"}}));
}

TEST(EduAddress, SplitsTheOneLineAddressIntoItsFiveParts) {
  struct Case {
    std::string line;
    // No value means that the whole line must be refused, not split in part.
    std::optional<std::vector<std::string>> parts;  // postcode, post office, town, street, number
  };
  // The accepted lines show the rules: the postcode comes first, the last word after "ul." is the
  // number, and what lies between them is the street, which may be empty as in "ul. 3". When no
  // town stands before "ul.", the post office serves as the town, so "30-001 Kraków ul. Długa 3"
  // gives Kraków twice. A line without a postcode, without "ul." or without a number is refused.
  const std::vector<Case> cases = {
      {"30-001 Kraków, Wieliczka ul. Długa 3", {{"30-001", "Kraków", "Wieliczka", "Długa", "3"}}},
      {"30-001 Kraków, ul. Świętego Jana 12/4",
       {{"30-001", "Kraków", "Kraków", "Świętego Jana", "12/4"}}},
      {"30-001 Kraków ul. Długa 3", {{"30-001", "Kraków", "Kraków", "Długa", "3"}}},
      {"30-001 Kraków, ul. 3", {{"30-001", "Kraków", "Kraków", "", "3"}}},
      {"30-001 Kraków, Zabierzów 3", std::nullopt},
      {"Kraków, ul. Długa 3", std::nullopt},
      {"30-001 Kraków, ul.", std::nullopt},
      {"Wieliczka", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<AdresCzesci> adres = podzielAdres(c.line);
    // Once this holds, a value in adres means there is one in c.parts too, so the dereference
    // below is valid.
    ASSERT_EQ(adres.has_value(), c.parts.has_value()) << c.line;
    if (adres) {
      EXPECT_EQ((std::vector<std::string>{adres->kod, adres->poczta, adres->miejscowosc,
                                          adres->ulica, adres->numerDomu}),
                *c.parts)
          << c.line;
    }
  }
}

TEST(EduNames, TwoOrThreeWordsOnly) {
  EXPECT_EQ(podzielImionaNazwisko("Anna Maria Nowak")->drugieImie, "Maria");
  // Spaces at the ends and doubled spaces between words must not count as words. With two words
  // the middle name stays empty.
  const auto two = podzielImionaNazwisko(" Jan  Kowalski ");
  ASSERT_TRUE(two);
  EXPECT_EQ((std::vector<std::string>{two->imie, two->drugieImie, two->nazwisko}),
            (std::vector<std::string>{"Jan", "", "Kowalski"}));
  // One, four and no words: outside the range of two to three there is no result.
  for (const char* bad : {"Cher", "Anna Maria Józefa Nowak", ""}) {
    EXPECT_FALSE(podzielImionaNazwisko(bad)) << bad;
  }
}

TEST(EduExport, StopsAtTheFirstBadClassOrNameAndWritesNothing) {
  struct Case {
    std::string unit;
    std::string klasa;
    std::string student;
    // Empty means that the field is not set. The error then quotes the name in the order of the
    // second case: the file "Nowak Jan Maria Józef" is reported as "Jan Maria Józef Nowak".
    std::string imieNazwisko;
    std::string error;
  };
  const std::vector<Case> cases = {
      {"SP 1", "12", "Nowak Jan", "", "Błędna nazwa klasy: \"12\""},
      {"SP 1", "3a", "Nowak Jan Maria Józef", "",
       "Błędne imię i nazwisko ucznia: \"Jan Maria Józef Nowak\" z jednostki SP 1"},
      {"SP 1", "3a", "Cher", "Cher", "Błędne imię i nazwisko ucznia: \"Cher\" z jednostki SP 1"},
  };
  for (const Case& c : cases) {
    test::TempDataRoot root;
    test::Fields fields;
    if (!c.imieNazwisko.empty()) {
      fields["./uczen/imie_nazwisko"] = c.imieNazwisko;
    }
    test::makeStudentWith(root, c.unit, c.klasa, c.student, fields);
    test::ScriptedRozmowa rozmowa;
    const fs::path target = root.path() / "Eksport.EDU";
    EXPECT_EQ(eksportujEdu({{c.unit, c.klasa, c.student + ".xml"}}, target, rozmowa),
              ExportOutcome::Failed);
    EXPECT_EQ(rozmowa.messageTexts(),
              std::vector<std::string>{"Wystąpił błąd eksportu danych:\n\r" + c.error})
        << c.klasa;
    // A failed export must not leave a target file behind, and the wait window has to be closed on
    // this path as well.
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(rozmowa.wait.closed, 1);
  }
}

TEST(EduExport, ASchoolKindWithoutAKnownNumberOfLevelsIsReportedAfterTheExport) {
  test::TempDataRoot root;
  root.makeUnit("Szkoła Żeglarska", {"Szkoła artystyczna", true, false});
  // The PESEL is filled in so that the message about missing numbers stays away; exactly one
  // message is expected below.
  test::makeStudentWith(root, "Szkoła Żeglarska", "A", "Nowak Jan", {{"./uczen/pesel", "1"}});
  test::ScriptedRozmowa rozmowa;
  EXPECT_EQ(
      eksportujEdu({{"Szkoła Żeglarska", "A", "Nowak Jan.xml"}}, root.path() / "e.edu", rozmowa),
      ExportOutcome::Done);
  // This text replaces the usual success message, though the outcome is still Done.
  EXPECT_EQ(rozmowa.messageTexts(),
            std::vector<std::string>{"Eksport danych został wykonany.\n\rPo imporcie proszę "
                                     "sprawdzić długość cyklu nauczania w klasach."});
  ForeignXml xml;
  ASSERT_TRUE(xml.load(root.path() / "e.edu"));
  xmlNode* klasa = firstChildElement(firstChildElement(xml.root(), "SZKOLA"), "KLASA");
  // A class named only "A" has no level, so poziom is empty and the whole name becomes the mark.
  // The number of levels is still written, as 3, which is why the message asks the user to check
  // it.
  EXPECT_EQ(attribute(klasa, "poziom"), "");
  EXPECT_EQ(attribute(klasa, "oznaczenie"), "A");
  EXPECT_EQ(attribute(klasa, "liczba_poziomow"), "3");
}

}  // namespace
}  // namespace cenzurka
