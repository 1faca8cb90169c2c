/*
 * Collects the descriptive grades of one student and finds the students who have such
 * certificates. PrzygotujDane loads the student's XML file, walks a fixed list of paths and
 * appends a row of subject and text for each field that is not blank. The unit, class and student
 * must already be in parametry_, because the file path is made from them.
 */
#include "statistics/student_grades.h"

#include <cctype>

#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/student_document.h"
#include "store/xml_parser.h"
#include "templates/wzory_functions.h"

namespace cenzurka {
namespace {

struct GradeRow {
  std::string_view sciezka;
  std::string_view przedmiot;
};

// Named because PrzygotujDane compares paths with it to find the row that ocenaZReligii switches
// on or off.
constexpr std::string_view kReligia = "./uczen/oceny/ocena_religia";

// Rows are appended in this order, so moving an entry here moves it in the report.
constexpr GradeRow kRows[] = {
    {"./uczen/oceny/zachowanie_opisowe", "Zachowanie"},
    {"./uczen/oceny/zajecia_obowiazkowe_opisowe", "Obowiązkowe zajęcia edukacyjne"},
    {"./uczen/oceny/zajecia_dodatkowe_opisowe", "Dodatkowe zajęcia edukacyjne"},
    {"./uczen/oceny/funkcjonowanie_w_srodowisku_opisowe", "Funkcjonowanie w środowisku"},
    {"./uczen/oceny/funkcjonowanie_osobiste_opisowe", "Funkcjonowanie osobiste"},
    {"./uczen/oceny/muzyka_z_rytmika_opisowe", "Muzyka z rytmiką"},
    {"./uczen/oceny/muzyka_opisowe", "Muzyka"},
    {"./uczen/oceny/plastyka_opisowe", "Plastyka"},
    {"./uczen/oceny/technika_opisowe", "Technika"},
    {"./uczen/oceny/wychowanie_fizyczne_opisowe", "Wychowanie fizyczne"},
    {"./uczen/oceny/przysposobienie_do_pracy_opisowe", "Pzysposobienie do pracy"},
    {"./uczen/oceny/jezyk_polski_opisowe", "Język polski"},
    {kReligia, "Religia / Etyka"},
    {"./uczen/oceny/indywidualny_program", "Indywidulany program lub tok nauki"},
    {"./uczen/oceny/szczegolne_osiagniecia", "Szczególne osiągnięcia"},
};

// Every "<BR>" (the editor writes it in either case) becomes a line break.
std::string withLineBreaks(std::string text) {
  // With "a<br>b" the tag is found at 1 and replaced, giving a line feed at 1, and the search goes
  // on from 2. Any other "<" is stepped over and kept, including that of "<br/>", since ">" must
  // follow the "r" directly.
  for (std::size_t at = 0; (at = text.find('<', at)) != std::string::npos;) {
    // The length test comes first so that the three following characters exist. The casts are
    // needed because tolower is undefined for negative values, which bytes of Polish letters can
    // be.
    if (text.size() - at >= 4 && std::tolower(static_cast<unsigned char>(text[at + 1])) == 'b' &&
        std::tolower(static_cast<unsigned char>(text[at + 2])) == 'r' && text[at + 3] == '>') {
      text.replace(at, 4, "\n");
    }
    ++at;
  }
  return text;
}

bool isBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

TFastROcenyUcznia::TFastROcenyUcznia()
    : TAbsReport({{"przedmiot", FieldType::String, 50}, {"ocena", FieldType::String, 1000}}) {}

bool TFastROcenyUcznia::CzytajParametry(const ReportParameters& parameters) {
  TAbsReport::CzytajParametry(parameters);
  zmienne_.ustaw("uczen", parameters.uczen);
  return true;
}

std::string TFastROcenyUcznia::layoutFile() const {
  return parametry_.wydrukProsty ? "OcenyUczniaProsty.xsl" : "OcenyUcznia.xsl";
}

bool TFastROcenyUcznia::PrzygotujDane(Rozmowa&) {
  TXMLParser document;
  document.load(TFileFunctions::SciezkaUcznia(parametry_.jednostka, parametry_.klasa,
                                              parametry_.uczen + ".xml"));
  for (const GradeRow& row : kRows) {
    if (row.sciezka == kReligia && !parametry_.ocenaZReligii) {
      continue;
    }
    const std::string value = document.readField(row.sciezka);
    // Tested on the raw value, before tags are replaced, so a field holding only "<BR>" still
    // makes a row.
    if (!isBlank(value)) {
      memData_.dopisz({std::string(row.przedmiot), withLineBreaks(value)});
    }
  }
  // True even when no row was added: a student without filled grades still gets a report.
  return true;
}

std::vector<std::string> uczniowieZOpisowymSwiadectwem(std::string_view jednostka,
                                                       std::string_view klasa, Rozmowa& rozmowa) {
  std::vector<std::string> names;
  for (const std::string& file : TFileFunctions::ListujUczniow(jednostka, klasa, rozmowa)) {
    if (TWzoryFunctions::CzyOpisowyWzoru(
            readWzorFast(classFolder(jednostka, klasa) / fsPath(file)))) {
      // Cuts the four characters of ".xml", so every listed name must end with it. PrzygotujDane
      // appends the extension again, so these names fit parametry_.uczen.
      names.push_back(file.substr(0, file.size() - 4));
    }
  }
  return names;
}

}  // namespace cenzurka
