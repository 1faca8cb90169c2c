/*
 * Runs the SOU export against a temporary data root and checks the questions asked, the XML
 * written, the answers remembered and the messages shown. The fixture stores one student and
 * scripts the dialogs; eksportujSou then asks in two rounds, schools first and students second,
 * before it writes the file. A round that finds no scripted step counts as cancelled, so the
 * number of steps decides how far an export gets. The later suites test the answer list by itself
 * and the report on students who lack dates.
 */
#include "exchange/sou_export.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "exchange/import_run.h"
#include "exchange/sou_import.h"
#include "exchange/sou_questions.h"
#include "store/encoding.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "support/export_school.h"
#include "support/scripted_import_questions.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::RecordedMessage;

constexpr std::string_view kUnit = "Liceum Śródmieście";
// Surname first, then the first and second name. The same text is the document's file name without
// .xml, the category of the student's questions and the key of the remembered answers in the
// class's common.ini, so these uses must stay equal.
const std::string kStudent = "Żółkiewski Łukasz Jan";
const std::string kWos = "Wychowanie fizyczne";

// Binary mode keeps the bytes as written, which the encoding checks and the re-import rely on. A
// file that can't be opened gives an empty string.
std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The answers dialog, one step a call: each step edits the list as a user would (through the
// value box) and confirms or cancels.
class ScriptedPytania : public SouPytania {
 public:
  using Step = std::function<bool(tlista&, const std::vector<PlikEksportu>&)>;
  bool pozyskaj(tlista& lista, const std::vector<PlikEksportu>& pliki) override {
    // A copy is taken before the step edits the list, so shown holds what the export proposed and
    // not what was answered. A cancelled round is recorded too.
    shown.push_back(lista);
    if (steps.empty()) {
      return false;
    }
    // The step is moved out before its slot is erased, because erase destroys the front element
    // and shifts the rest down. The next call then finds the next step in front.
    Step step = std::move(steps.front());
    steps.erase(steps.begin());
    return step(lista, pliki);
  }
  std::vector<Step> steps;
  std::vector<tlista> shown;
};

void answer(tlista& lista, const std::string& grupa, const std::string& kategoria,
            const std::string& pole, const std::string& value, const WyborPrzedmiotow& wybor = {}) {
  // znajdz gives 0 when no row matches, so rows count from 1. The assertion ends only this helper:
  // the calling step goes on with its next answer, but the test is marked as failed with the name
  // of the field.
  const int nr = lista.znajdz(grupa, kategoria, pole);
  ASSERT_NE(nr, 0) << pole;
  zapiszOdpowiedz(lista, nr, value, wybor);
}

// A user who gives the REGON and the subjects' categories, and a WOS individual programme.
ScriptedPytania::Step schoolAnswers() {
  // Rows not named here, such as the school's type and its permissions, keep the proposed answer.
  // A subject's field is the subject's name with a suffix, for example "Matematyka" and ":
  // kategoria zajęć", so three subjects with three fields each make nine answers after the REGON.
  return [](tlista& lista, const std::vector<PlikEksportu>&) {
    const std::string g = grupaSzkoly(std::string(kUnit));
    const std::string przedmioty(kPrzedmioty);
    answer(lista, g, std::string(kInformacjeOSzkole), std::string(kRegonSzkoly), "123456785");
    for (const std::string& subject :
         {std::string("Język polski"), std::string("Matematyka"), kWos}) {
      answer(lista, g, przedmioty, subject + std::string(kKategoriaZajec),
             "przedmiot ogólnokształcący");
      answer(lista, g, przedmioty, subject + std::string(kObowiazkowoscZajec), "tak");
      answer(lista, g, przedmioty, subject + std::string(kSposobKlasyfikacji), "ocena ze skali");
    }
    return true;
  };
}

ScriptedPytania::Step studentAnswers() {
  return [](tlista& lista, const std::vector<PlikEksportu>&) {
    // Answering "tak" makes zapiszOdpowiedz call the picker given here, which ticks one subject
    // without a dialog. That adds a row "Indywidualny program dla: Wychowanie fizyczne" to the
    // list, and the export later marks this subject alone with indyw_prog="tak".
    answer(lista, grupaKlasy(std::string(kUnit), "3c"), kStudent, std::string(kIndywidualnyProgram),
           "tak", [](const pozycja&) { return std::vector<std::string>{kWos}; });
    return true;
  };
}

class SouExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_.makeUnit(kUnit, {"Liceum Ogólnokształcące", true, false});
    test::makeStudentWith(root_, kUnit, "3c", kStudent, test::exportedFields());
    // The inflected place names are read from this Windows-1250 file. The entry turns the
    // birthplace "Łódź" into "Łodzi", which the export test expects in msc_ur_m.
    root_.writeFile("odmiana.ini", utf8ToCp1250("[odmiany]\r\nŁódź=Łodzi\r\n"));
    pliki_ = {{std::string(kUnit), "3c", kStudent + ".xml"}};
  }

  fs::path target() const { return root_.path() / "Eksport.SOU"; }

  // The steps are replaced at each call, but pytania_.shown and rozmowa_.messages go on growing. A
  // test that exports twice must count the entries of both runs.
  ExportOutcome exportWith(std::vector<ScriptedPytania::Step> steps) {
    pytania_.steps = std::move(steps);
    return eksportujSou(pliki_, target(), pytania_, rozmowa_);
  }

  test::TempDataRoot root_;
  std::vector<PlikEksportu> pliki_;
  ScriptedPytania pytania_;
  test::ScriptedRozmowa rozmowa_;
};

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Pairs in a vector, not a map, keep the order of the attributes in the element, so comparing two
// lists checks names, values and order at once.
Attributes attributesOf(xmlNode* element) {
  Attributes attributes;
  for (xmlAttr* a = element->properties; a != nullptr; a = a->next) {
    // libxml2 allocates this text for the caller. The vector takes its own copy, after which the
    // buffer is released with xmlFree, the counterpart of libxml2's allocator.
    xmlChar* value = xmlNodeGetContent(reinterpret_cast<xmlNode*>(a));
    attributes.emplace_back(reinterpret_cast<const char*>(a->name),
                            reinterpret_cast<const char*>(value));
    xmlFree(value);
  }
  return attributes;
}

// Text nodes, such as line breaks between tags, are children as well. Leaving them out lets the
// tests index and count elements however the file is indented.
std::vector<xmlNode*> elementsOf(xmlNode* parent) {
  std::vector<xmlNode*> elements;
  for (xmlNode* n = parent->children; n != nullptr; n = n->next) {
    if (n->type == XML_ELEMENT_NODE) {
      elements.push_back(n);
    }
  }
  return elements;
}

std::string nameOf(xmlNode* element) {
  return reinterpret_cast<const char*>(element->name);
}

TEST_F(SouExportTest, QuestionsProposeWhatTheSchoolAndTheDocumentsSay) {
  // Without a step the first dialog is recorded and then cancelled, which is enough to see the
  // proposals. The size check of 1 below proves that the student round is not reached.
  EXPECT_EQ(exportWith({}), ExportOutcome::Cancelled);
  ASSERT_EQ(pytania_.shown.size(), 1u);
  // The group's text is spelled out instead of taken from grupaSzkoly, so the wording the user
  // sees is checked as well.
  const std::string g = "Szkoła Liceum Śródmieście";
  std::vector<std::tuple<std::string, std::string, std::string, bool>> rows;
  for (const pozycja& p : pytania_.shown[0].pozycje()) {
    EXPECT_EQ(p.grupa, g);
    rows.emplace_back(p.kategoria, p.pole, p.wartosc, p.obowiazkowe);
  }
  const std::string info = "Informacje o szkole";
  const std::string subjects = "Przedmioty";
  // The order counts: five rows on the school, then three for each subject. The true in the last
  // column marks the REGON and the subjects' categories as required, and these start empty because
  // nothing has been answered yet. Matematyka is asked about although its row has no grade, and
  // there are no rows for behaviour or religion, whose categories the export fills in without
  // asking.
  const std::vector<std::tuple<std::string, std::string, std::string, bool>> expected = {
      {info, "Typ szkoły", "ponadgimnazjalna", false},
      {info, "REGON szkoły", "", true},
      {info, "Identyfikator szkoły w systemie oświaty", "0", false},
      {info, "Kategoria uczniów szkoły", "dzieci/młodzież", false},
      {info, "Uprawnienia szkoły", "publiczna", false},
      {subjects, "Język polski: kategoria zajęć", "", true},
      {subjects, "Język polski: wskaźnik obowiązkowości zajęć", "", false},
      {subjects, "Język polski: sposób klasyfikacji", "", false},
      {subjects, "Matematyka: kategoria zajęć", "", true},
      {subjects, "Matematyka: wskaźnik obowiązkowości zajęć", "", false},
      {subjects, "Matematyka: sposób klasyfikacji", "", false},
      {subjects, "Wychowanie fizyczne: kategoria zajęć", "", true},
      {subjects, "Wychowanie fizyczne: wskaźnik obowiązkowości zajęć", "", false},
      {subjects, "Wychowanie fizyczne: sposób klasyfikacji", "", false},
  };
  EXPECT_EQ(rows, expected);
  // Nothing was confirmed: nothing is remembered and no file is written.
  EXPECT_FALSE(IniFile(unitFolder(kUnit) / "common.ini").hasKey("SOU", "regon"));
  EXPECT_FALSE(fs::exists(target()));
  EXPECT_TRUE(rozmowa_.messages.empty());
}

TEST_F(SouExportTest, FileHoldsEveryElementAndAttributeInOrderInWindows1250) {
  // Two steps are needed, one for each round. With fewer the outcome would be Cancelled and there
  // would be no file to read.
  ASSERT_EQ(exportWith({schoolAnswers(), studentAnswers()}), ExportOutcome::Done);
  EXPECT_EQ(rozmowa_.messages,
            std::vector<RecordedMessage>({{"Eksport danych przebiegł pomyślnie!",
                                           "Eksport zakończony", Icon::Information}}));
  const std::string bytes = read(target());
  EXPECT_TRUE(bytes.starts_with("<?xml version=\"1.0\" encoding=\"windows-1250\"?>")) << bytes;
  // The name must be present as Windows-1250 bytes and absent as UTF-8 bytes. Either check alone
  // would miss a file that mixes the two encodings.
  EXPECT_NE(bytes.find(utf8ToCp1250("Żółkiewski")), std::string::npos);
  EXPECT_EQ(bytes.find("Żółkiewski"), std::string::npos);

  // No encoding is passed, so the parser follows the one declared in the file and hands out UTF-8.
  // That is why the comparisons below can use plain literals, and a wrong declaration would show
  // up as wrong letters.
  xmlDoc* doc = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "sou.xml", nullptr, 0);
  ASSERT_NE(doc, nullptr);
  xmlNode* dane = xmlDocGetRootElement(doc);
  EXPECT_EQ(nameOf(dane), "DANE");
  const auto top = elementsOf(dane);
  ASSERT_EQ(top.size(), 2u);
  const Attributes source = attributesOf(top[0]);
  ASSERT_EQ(source.size(), 4u);
  EXPECT_EQ(nameOf(top[0]), "ZRODLO_DANYCH");
  EXPECT_EQ(source[0], std::make_pair(std::string("ktg"), std::string("Cenzurka")));
  EXPECT_EQ(source[1].first, "data");
  // The date and time are those of the run, so their values can't be fixed here. For the date the
  // length is checked, 10 characters as in 2025-06-20; for the time only the attribute's name.
  EXPECT_EQ(source[1].second.size(), 10u);
  EXPECT_EQ(source[2].first, "czas");
  EXPECT_EQ(source[3], std::make_pair(std::string("wersja_xsd"), std::string("1.00")));

  xmlNode* uczen = top[1];
  EXPECT_EQ(nameOf(uczen), "UCZEN");
  // Unknown values are still written, as empty attributes: nazwisko_rodowe, kraj_ur and id_osw.
  // The student's name is split into three parts, "Żółkiewski", "Łukasz" and "Jan", and the birth
  // date is put in year-month-day form.
  EXPECT_EQ(attributesOf(uczen), (Attributes{{"nazwisko", "Żółkiewski"},
                                             {"nazwisko_rodowe", ""},
                                             {"imie", "Łukasz"},
                                             {"imie2", "Jan"},
                                             {"plec", "męska"},
                                             {"data_ur", "2005-08-12"},
                                             {"msc_ur", "Łódź"},
                                             {"msc_ur_m", "Łodzi"},
                                             {"woj_ur", "łódzkie"},
                                             {"kraj_ur", ""},
                                             {"pesel", "05281204567"},
                                             {"id_osw", ""},
                                             {"ob_polskie", "tak"},
                                             {"ob_ue", "nie"}}));
  ASSERT_EQ(elementsOf(uczen).size(), 1u);
  xmlNode* szkola = elementsOf(uczen)[0];
  EXPECT_EQ(nameOf(szkola), "SZKOLA");
  // The REGON comes from the scripted answer, while typ, id_osw, ktg_uczniow and uprawnienia are
  // proposals confirmed unchanged. The "0" is therefore the proposed identifier and not a blank:
  // the student's own id_osw above is empty.
  EXPECT_EQ(attributesOf(szkola), (Attributes{{"skrot", "Liceum Śródmieście"},
                                              {"nazwa", "Liceum Ogólnokształcące"},
                                              {"typ", "ponadgimnazjalna"},
                                              {"numer", "II"},
                                              {"patron", "Józefa Żółtowskiego"},
                                              {"regon", "123456785"},
                                              {"id_osw", "0"},
                                              {"ktg_uczniow", "dzieci/młodzież"},
                                              {"uprawnienia", "publiczna"}}));
  const auto places = elementsOf(szkola);
  ASSERT_EQ(places.size(), 2u);
  EXPECT_EQ(nameOf(places[0]), "MIEJSCE");
  // The class "3c" is divided into the level "3" and the symbol "c". The level is repeated as
  // klasa in ARKUSZ_OCEN, where the symbol does not appear.
  EXPECT_EQ(attributesOf(places[0]), (Attributes{{"poziom", "3"},
                                                 {"symbol", "c"},
                                                 {"rok_szk_o", "2024"},
                                                 {"nr_dz", "7"},
                                                 {"profil", "matematyczno-fizyczny łaciński"},
                                                 {"nr_ku", "112"},
                                                 {"status", "uczeń"}}));
  EXPECT_EQ(nameOf(places[1]), "ARKUSZ_OCEN");
  EXPECT_EQ(attributesOf(places[1]), (Attributes{{"rok_szk", "2024"},
                                                 {"data_rady", "2025-06-20"},
                                                 {"klasa", "3"},
                                                 {"wskaznik_prom", "+"},
                                                 {"indyw_tok", "nie"}}));
  std::vector<Attributes> grades;
  for (xmlNode* ocena : elementsOf(places[1])) {
    EXPECT_EQ(nameOf(ocena), "OCENA");
    grades.push_back(attributesOf(ocena));
  }
  // Fixes the names and the order of the seven attributes in one place, so each expected grade
  // below is just its values. A change in the attribute order of OCENA has to be made here.
  const auto grade = [](std::string name, std::string ktg, std::string obowiazkowe,
                        std::string sposob, std::string wartosc, std::string nazwa,
                        std::string indywidualny) {
    return Attributes{{"nazwa_zajec", name},        {"ktg_zaj", ktg},
                      {"obowiazkowe", obowiazkowe}, {"sposob_klas", sposob},
                      {"wartosc", wartosc},         {"nazwa_oceny", nazwa},
                      {"indyw_prog", indywidualny}};
  };
  // Matematyka is bound to a row without a grade: no element.
  EXPECT_EQ(
      grades,
      (std::vector<Attributes>{
          grade("Zachowanie", "zachowanie", "tak", "ocena zachowania", "5", "bardzo dobre", "nie"),
          grade("Religia/etyka", "religia/etyka", "tak", "ocena ze skali", "6", "celujący", "nie"),
          grade("Język polski", "przedmiot ogólnokształcący", "tak", "ocena ze skali", "4", "dobry",
                "nie"),
          grade(kWos, "przedmiot ogólnokształcący", "tak", "ocena ze skali", "5", "bardzo dobry",
                "tak"),
      }));
  // The node pointers in top, places and uczen belong to the document and dangle once it is freed,
  // so this comes after the last use of them.
  xmlFreeDoc(doc);
}

TEST_F(SouExportTest, SouImportIntoAnEmptyDataRootGivesTheSameStudentAndFields) {
  ASSERT_EQ(exportWith({schoolAnswers(), studentAnswers()}), ExportOutcome::Done);
  const std::string bytes = read(target());
  // This must be read before the second data root exists. classFolder takes no root, so the same
  // call further down names the imported document instead of the exported one. The keys of the map
  // tell which fields to read, and the empty value is replaced by the one found.
  const test::Fields exported = test::readFields(
      classFolder(kUnit, "3c") / fsPath(kStudent + ".xml"), {{"./uczen/imie_nazwisko", ""}});
  test::TempDataRoot empty;
  const fs::path file = empty.writeFile("Eksport.SOU", bytes);
  // The unit is unknown in the empty data root, so the import has to ask for its kind. The answer
  // repeats the kind that SetUp gave the unit.
  test::ScriptedPytaniaImportu kind;
  kind.kind = "Liceum Ogólnokształcące";
  test::ScriptedRozmowa rozmowa;
  ASSERT_EQ(importujSou(file, kind, rozmowa), ImportOutcome::Done);

  // The expectation starts from the fields the student was stored with. Those that do not come
  // back under the same path are taken out: some have no place in the file, and the grades bound
  // to certificate rows return in other fields, added below.
  test::Fields carried = test::exportedFields();
  for (const char* notCarried :
       {"./uczen/aluby", "./uczen/numer_w_dzienniku",
        "./uczen/arkusz_ocen/adres_zamieszkania_ucznia", "./jednostka/miejscowosc",
        "./jednostka/wojewodztwo", "./jednostka/dzien_miesiac_rady", "./jednostka/rok_rady",
        "./uczen/oceny/ocena_religia", "./uczen/oceny/przedmiot_powiazanie1",
        "./uczen/oceny/ocena1", "./uczen/oceny/przedmiot_powiazanie2", "./uczen/oceny/ocena2",
        "./uczen/oceny/przedmiot_powiazanie3", "./uczen/oceny/ocena3"}) {
    carried.erase(notCarried);
  }
  // The full name is not taken from exportedFields but from the exported document itself, so the
  // two documents are compared directly.
  carried["./uczen/imie_nazwisko"] = exported.at("./uczen/imie_nazwisko");
  // The grades come back as the gradebook slots the SOU import fills.
  const test::Fields slots = {
      {"./uczen/oceny/przedmiot_dziennik1", "Religia/etyka"},
      {"./uczen/oceny/ocena_dziennik1", "6"},
      {"./uczen/oceny/przedmiot_dziennik2", "Język polski"},
      {"./uczen/oceny/ocena_dziennik2", "4"},
      {"./uczen/oceny/przedmiot_dziennik3", kWos},
      {"./uczen/oceny/ocena_dziennik3", "5"},
  };
  carried.insert(slots.begin(), slots.end());
  // Just the paths listed in carried are read back. Fields the import adds on its own, such as the
  // subject identifiers beside the slots, therefore don't disturb the comparison.
  EXPECT_EQ(test::readFields(classFolder(kUnit, "3c") / fsPath(kStudent + ".xml"), carried),
            carried);
}

TEST_F(SouExportTest, AnswersAreRememberedAndProposedByTheNextExport) {
  ASSERT_EQ(exportWith({schoolAnswers(), studentAnswers()}), ExportOutcome::Done);
  // Answers are kept at two levels: those about the school and its subjects in the unit's
  // common.ini, those about a student in the class's. Students of other classes in the unit thus
  // share the first but not the second.
  const IniFile unit(unitFolder(kUnit) / "common.ini");
  EXPECT_EQ(unit.read("SOU", "regon"), "123456785");
  EXPECT_EQ(unit.read("SOU", "typ"), "ponadgimnazjalna");
  // One key holds the three answers for a subject, joined with "|" in the order of the questions:
  // category, obligatory or not, way of grading. The position gives a part its meaning, so
  // reordering them would misread stored files.
  EXPECT_EQ(unit.read("przedmiotySOU", "Język polski"),
            "przedmiot ogólnokształcący|tak|ocena ze skali");
  const IniFile klasa(classFolder(kUnit, "3c") / "common.ini");
  EXPECT_EQ(klasa.read("SOU", kStudent), "promowany|tak|nie|uczeń|tak");
  // The subjects of the individual programme have a key of their own, and a "|" follows each name,
  // the last one included. One subject gives "Wychowanie fizyczne|".
  EXPECT_EQ(klasa.read("SOU", kStudent + ":przedmioty"), kWos + "|");

  // Both lists are built anew from the stored files, as the next export would do, so these checks
  // cover reading the answers back as well as saving them.
  const tlista szkoly = pytaniaOSzkolach(pliki_);
  EXPECT_EQ(szkoly.odpowiedz(grupaSzkoly(std::string(kUnit)), "Przedmioty",
                             kWos + ": sposób klasyfikacji"),
            "ocena ze skali");
  tlista uczniowie = pytaniaOUczniach(pliki_);
  const std::string g = grupaKlasy(std::string(kUnit), "3c");
  // Five questions on the student and one row for the ticked subject. The added row is the last
  // one, hence number 6.
  EXPECT_EQ(uczniowie.liczba(), 6);
  EXPECT_EQ(
      uczniowie.pobierz(6),
      (pozycja{g, kStudent, "Indywidualny program dla: " + kWos, "tak", true, {"tak", "nie"}}));

  // Answered "nie" next time, the subject is forgotten with its row.
  answer(uczniowie, g, kStudent, std::string(kIndywidualnyProgram), "nie");
  EXPECT_EQ(uczniowie.liczba(), 5);
  ASSERT_TRUE(zapamietajOdpowiedziOUczniach(uczniowie, pliki_));
  // A fresh IniFile is used, so the result does not depend on whether klasa, opened before the
  // save, takes notice of the change. Only the fifth part of the value differs from before, and
  // the subjects' key is gone entirely instead of being left empty.
  const IniFile after(classFolder(kUnit, "3c") / "common.ini");
  EXPECT_EQ(after.read("SOU", kStudent), "promowany|tak|nie|uczeń|nie");
  EXPECT_FALSE(after.hasKey("SOU", kStudent + ":przedmioty"));
}

// The single step confirms the school round, and the student round then finds none and is
// cancelled. The school answers have been saved by then, because each round is stored when it is
// confirmed and not at the end of the export.
TEST_F(SouExportTest, CancelledStudentQuestionsKeepTheSchoolAnswersAndWriteNoFile) {
  EXPECT_EQ(exportWith({schoolAnswers()}), ExportOutcome::Cancelled);
  EXPECT_EQ(pytania_.shown.size(), 2u);
  EXPECT_EQ(IniFile(unitFolder(kUnit) / "common.ini").read("SOU", "regon"), "123456785");
  EXPECT_FALSE(IniFile(classFolder(kUnit, "3c") / "common.ini").hasKey("SOU", kStudent));
  EXPECT_FALSE(fs::exists(target()));
  EXPECT_TRUE(rozmowa_.messages.empty());
}

TEST(SouAnswerBox, StoresOnlyAllowedAnswersAndKeepsTheIndividualProgrammeRowsInStep) {
  const std::vector<std::string> takNie = {"tak", "nie"};
  // Builds a new list for each case, since the cases change it. Two students share the group and
  // the question's text, so a change that looked at the text alone would hit the wrong student's
  // rows.
  const auto list = [&] {
    tlista l;
    l.dodaj("G", "Nowak Jan", "Status ucznia", "uczeń", false, {"uczeń", "absolwent"});
    l.dodaj("G", "Nowak Jan", "Indywidualny program dla jednego z przedmiotów", "nie", false,
            takNie);
    l.dodaj("G", "Lis Ewa", "Indywidualny program dla jednego z przedmiotów", "tak", false, takNie);
    l.dodaj("G", "Lis Ewa", "Indywidualny program dla: Fizyka", "tak", true, takNie);
    l.dodaj("S", "Informacje o szkole", "REGON szkoły", "1", true, {});
    return l;
  };
  // An empty optional means the picker was cancelled, which is not the same as a picker confirmed
  // with nothing ticked. The inner lambda captures by value because chosen is gone once picks
  // returns.
  const auto picks = [](std::optional<std::vector<std::string>> chosen) {
    return [chosen](const pozycja&) { return chosen; };
  };
  struct Case {
    const char* what;
    int row;
    std::string text;
    WyborPrzedmiotow wybor;
    std::vector<std::pair<std::string, std::string>> expected;  // field and answer of each row
  };
  // Rows are numbered from 1 in the order of list(), so 2 is Nowak's programme question and 3 is
  // Lis's. Added subjects go to the very end, after the REGON row, and not beside the student's
  // question: two ticks turn 5 rows into 7. Answering "nie" in row 3 removes the Fizyka row and
  // leaves 4, with Nowak's answer untouched.
  const std::vector<Case> cases = {
      {"a text outside the choices is not stored",
       1,
       "uczennica",
       {},
       {{"Status ucznia", "uczeń"},
        {"Indywidualny program dla jednego z przedmiotów", "nie"},
        {"Indywidualny program dla jednego z przedmiotów", "tak"},
        {"Indywidualny program dla: Fizyka", "tak"},
        {"REGON szkoły", "1"}}},
      {"a free-text question takes anything, emptiness too",
       5,
       "",
       {},
       {{"Status ucznia", "uczeń"},
        {"Indywidualny program dla jednego z przedmiotów", "nie"},
        {"Indywidualny program dla jednego z przedmiotów", "tak"},
        {"Indywidualny program dla: Fizyka", "tak"},
        {"REGON szkoły", ""}}},
      {"tak opens the picker and adds a row a ticked subject",
       2,
       "tak",
       picks(std::vector<std::string>{"Chemia", "Język łaciński"}),
       {{"Status ucznia", "uczeń"},
        {"Indywidualny program dla jednego z przedmiotów", "tak"},
        {"Indywidualny program dla jednego z przedmiotów", "tak"},
        {"Indywidualny program dla: Fizyka", "tak"},
        {"REGON szkoły", "1"},
        {"Indywidualny program dla: Chemia", "tak"},
        {"Indywidualny program dla: Język łaciński", "tak"}}},
      {"a cancelled picker answers nie",
       2,
       "tak",
       picks(std::nullopt),
       {{"Status ucznia", "uczeń"},
        {"Indywidualny program dla jednego z przedmiotów", "nie"},
        {"Indywidualny program dla jednego z przedmiotów", "tak"},
        {"Indywidualny program dla: Fizyka", "tak"},
        {"REGON szkoły", "1"}}},
      {"nie drops that student's subject rows only",
       3,
       "nie",
       {},
       {{"Status ucznia", "uczeń"},
        {"Indywidualny program dla jednego z przedmiotów", "nie"},
        {"Indywidualny program dla jednego z przedmiotów", "nie"},
        {"REGON szkoły", "1"}}},
  };
  for (const Case& c : cases) {
    tlista l = list();
    zapiszOdpowiedz(l, c.row, c.text, c.wybor);
    std::vector<std::pair<std::string, std::string>> rows;
    for (const pozycja& p : l.pozycje()) {
      rows.emplace_back(p.pole, p.wartosc);
    }
    // The whole list is compared, so a case also fails when a row it did not touch has changed or
    // moved.
    EXPECT_EQ(rows, c.expected) << c.what;
  }
}

TEST(SouAnswerBox, EveryQuestionNeedsAnAllowedAnswer) {
  test::TempDataRoot root;
  root.makeUnit("Inna szkoła", {"Inna", true, false});
  root.makeStudent("Inna szkoła", "1a", "Nowak Jan");
  tlista lista = pytaniaOSzkolach({{"Inna szkoła", "1a", "Nowak Jan.xml"}});
  // A unit of kind "Inna" proposes a type the choices lack.
  EXPECT_EQ(lista.pobierz(1).wartosc, "Inna");
  // The check reports the first bad row only. Row 1 hides the empty REGON in row 2 until it gets
  // an allowed type, and the two messages tell a wrong value from a missing one.
  ASSERT_TRUE(sprawdzOdpowiedzi(lista));
  EXPECT_EQ(sprawdzOdpowiedzi(lista)->nr, 1);
  EXPECT_EQ(sprawdzOdpowiedzi(lista)->komunikat, "Nieprawidłowa wartość");
  zapiszOdpowiedz(lista, 1, "podstawowa", {});
  EXPECT_EQ(sprawdzOdpowiedzi(lista)->nr, 2);
  EXPECT_EQ(sprawdzOdpowiedzi(lista)->komunikat, "Nie podano wartości");
  zapiszOdpowiedz(lista, 2, "123456785", {});
  // An empty result means that no row is at fault: the remaining rows pass with their proposed
  // answers.
  EXPECT_FALSE(sprawdzOdpowiedzi(lista));
}

// One export of several students, of whom the first lacking ones miss a date. The messages are
// compared in full and in the order they are shown.
struct LackingCase {
  int students;
  int lacking;
  std::vector<std::string> messages;
};

class SouLackingData : public ::testing::TestWithParam<LackingCase> {};

TEST_P(SouLackingData, ReportListsExactlyTheStudentsWithoutTheirDates) {
  const LackingCase c = GetParam();
  test::TempDataRoot root;
  std::vector<PlikEksportu> pliki;
  for (int i = 0; i < c.students; ++i) {
    // Numbering from 100 keeps three digits for up to 100 students, so the names sort as text in
    // the same order as by number.
    const std::string name = "Uczeń" + std::to_string(100 + i) + " Łucja";
    // These three fields are enough for a student to count as complete. The year of birth and the
    // year of the council are left unset, and the case with none lacking still reports plain
    // success.
    test::Fields fields = {{"./jednostka/rok_szkolny1", "2024"},
                           {"./uczen/dzien_miesiac_urodzenia", "1 maja"},
                           {"./jednostka/dzien_miesiac_rady", "20 czerwca"}};
    if (i < c.lacking) {
      // Each lacking student misses a different one of the three.
      fields.erase(std::next(fields.begin(), i % 3));
    }
    test::makeStudentWith(root, "SP Źródła", "2b", name, fields);
    pliki.push_back({"SP Źródła", "2b", name + ".xml"});
  }
  ScriptedPytania pytania;
  // Both rounds are confirmed without edits, so the export runs on the proposed answers and the
  // messages depend on the students' data alone.
  pytania.steps = {[](tlista&, const auto&) { return true; },
                   [](tlista&, const auto&) { return true; }};
  test::ScriptedRozmowa rozmowa;
  ASSERT_EQ(eksportujSou(pliki, root.path() / "a.sou", pytania, rozmowa), ExportOutcome::Done);
  EXPECT_EQ(rozmowa.messageTexts(), c.messages);
}

// Used without names when the list would be long. A share above half does not by itself lead to
// the wording for most students: 80 of 100 gets this text, 3 of 3 gets kMost.
const std::string kSome =
    "Uczniowie zostali wyeksportowani, mimo to części uczniów brakuje ważnych danych.\r\nProszę "
    "uzupełnić świadectwa uczniów o datę urodzenia ucznia, datę rady pedagogicznej i zakończony "
    "rok szkolny.";
const std::string kMost =
    "Uczniowie zostali wyeksportowani, mimo to większości uczniów brakuje ważnych danych.\r\n"
    "Proszę uzupełnić świadectwa uczniów o datę urodzenia ucznia, datę rady pedagogicznej i "
    "zakończony rok szkolny.";
// Follows each report of lacking data in place of the plain success message. The outcome is still
// Done, as all students were written.
const std::string kPart = "Eksport danych przebiegł pomyślnie dla części uczniów.";

// The cases cover the four reports: nobody lacking, a short list with names and classes, the text
// for most students, and the text for some without names. The listed names end with a line break
// each, the last one too.
INSTANTIATE_TEST_SUITE_P(
    Counts, SouLackingData,
    ::testing::Values(
        LackingCase{3, 0, {"Eksport danych przebiegł pomyślnie!"}},
        LackingCase{4,
                    2,
                    {"Uczniowie zostali wyeksportowani, mimo to części uczniów brakuje ważnych "
                     "danych:\r\n data urodzenia, data rady pedagogicznej i rok szkolny:\r\n"
                     "Uczeń100 Łucja z 2b\r\nUczeń101 Łucja z 2b\r\n",
                     kPart}},
        LackingCase{3, 3, {kMost, kPart}}, LackingCase{100, 80, {kSome, kPart}}),
    [](const ::testing::TestParamInfo<LackingCase>& each) {
      // Test names may hold only letters, digits and underscores, and must differ from each other.
      // Both counts go in, as in "80_of_100".
      return std::to_string(each.param.lacking) + "_of_" + std::to_string(each.param.students);
    });

}  // namespace
}  // namespace cenzurka
