/*
 * Exports the chosen students to one XML file for SOU. eksportujSou first collects answers about
 * the schools, then about the students, storing each set before going on, and only then lets
 * zbudujPlikSou read the student documents and build the whole text in memory. The answers sit in
 * two tlista objects and are looked up by group, entry and question, so the keys used here must
 * match those under which the questions were created. Students lacking important dates are still
 * exported; they are collected in a separate list that only affects the closing messages.
 */
#include "exchange/sou_export.h"

#include <ctime>
#include <map>

#include "exchange/export_xml.h"
#include "exchange/import_run.h"
#include "exchange/sou_questions.h"
#include "filling/declension.h"
#include "store/atomic_file.h"
#include "store/conversions.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// The highest number of the numbered subject and grade fields that addGrades reads, starting from
// 1.
constexpr int kGradeRows = 40;
// Up to 79 lacking students are named in the warning; from 80 on it gives only the general text.
constexpr std::size_t kNamedListLimit = 80;
constexpr std::string_view kWynikEksportu = "Wynik eksportu";
constexpr std::string_view kEksportZakonczony = "Eksport zakończony";

std::string orZero(std::string text) {
  return text.empty() ? "0" : text;
}

std::string promotionSymbol(const std::string& answer) {
  static const std::map<std::string, std::string> symbols = {
      {"promowany", "+"},
      {"promowany warunkowo", "?"},
      {"promowany z wyróżnieniem", "!"},
      {"promowany z wydłużonym okresem nauki", "="},
      {"niepromowany", "-"},
      {"zawieszony", "z"},
      {"niekompletny arkusz ocen", "*"},
  };
  // An empty or unknown answer gets "-", the same symbol as "niepromowany".
  const auto found = symbols.find(answer);
  return found != symbols.end() ? found->second : "-";
}

// The nominative of a stored locative: the name of the first table entry with that locative.
std::string nominativeOfLocative(const DeclensionTable& table, const std::string& locative) {
  // Without this return an empty birthplace would match the first table entry that has no
  // locative.
  if (locative.empty()) {
    return {};
  }
  // Both sides are upper-cased, so letter case does not matter. When several names share a
  // locative, the earliest entry wins.
  const std::string wanted = upperPolish(locative);
  for (const DeclensionEntry& entry : table.entries()) {
    if (upperPolish(entry.locative) == wanted) {
      return entry.name;
    }
  }
  return {};
}

// The documents keep the day with the month in one field and the year in another. An empty day and
// month gives an empty date, whatever the year holds.
std::string isoDate(const TXMLParser& doc, std::string_view dayMonth, std::string_view year) {
  const std::string day = doc.readField(dayMonth);
  return day.empty() ? std::string()
                     : TConversionFunctions::dayMonthYearToIsoDate(day, doc.readField(year));
}

// Whether ./uczen/oceny/<name> exists, empty or not.
bool hasGradeElement(const TXMLParser& doc, const std::string& name) {
  xmlNode* oceny = TXMLParser::childByName(TXMLParser::childByName(doc.root(), "uczen"), "oceny");
  return oceny != nullptr && TXMLParser::childByName(oceny, name) != nullptr;
}

struct Names {
  std::string imie;
  std::string imie2;
  std::string nazwisko;
};

// The first word is the first name, the last word the surname, and everything between them the
// second name: "Jan Maria Kowalski" gives Jan, Maria, Kowalski. "Jan Kowalski" leaves the second
// name empty, and a single word counts as the surname.
Names splitName(const std::string& full) {
  const std::string name = obetnij(full);
  const std::size_t first = name.find(' ');
  const std::size_t last = name.rfind(' ');
  if (first == std::string::npos) {
    return {"", "", name};
  }
  return {name.substr(0, first),
          first == last ? std::string() : obetnij(name.substr(first + 1, last - first - 1)),
          name.substr(last + 1)};
}

std::string timeText(std::chrono::system_clock::time_point when, const char* format) {
  const std::time_t time = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&time, &local);
  // The buffer must hold the formatted text with its terminating zero, because strftime leaves the
  // contents undefined when it does not fit. The longest format used here needs 11 bytes.
  char text[32];
  std::strftime(text, sizeof text, format, &local);
  return text;
}

void addGrades(ExportXml& xml, xmlNode* arkusz, const TXMLParser& doc, const tlista& szkoly,
               const tlista& uczniowie, const std::string& grupaSzkoly,
               const std::string& grupaUcznia, const std::string& uczen) {
  // Behaviour and religion are written for every student, even with an empty grade, unlike the
  // numbered subjects below.
  const std::string zachowanie = doc.readField("./uczen/oceny/ocena_zachowanie");
  const int behaviour = TConversionFunctions::behaviourNumber(zachowanie);
  xml.element(arkusz, "OCENA",
              {{"nazwa_zajec", "Zachowanie"},
               {"ktg_zaj", "zachowanie"},
               {"obowiazkowe", "tak"},
               {"sposob_klas", "ocena zachowania"},
               {"wartosc", std::to_string(behaviour)},
               {"nazwa_oceny", zachowanie},
               {"indyw_prog", "nie"}});
  const std::string religia = doc.readField("./uczen/oceny/ocena_religia");
  xml.element(arkusz, "OCENA",
              {{"nazwa_zajec", "Religia/etyka"},
               {"ktg_zaj", "religia/etyka"},
               {"obowiazkowe", "tak"},
               {"sposob_klas", "ocena ze skali"},
               {"wartosc", std::to_string(TConversionFunctions::gradeNumber(religia))},
               {"nazwa_oceny", religia},
               {"indyw_prog", "nie"}});
  const std::string przedmioty(kPrzedmioty);
  for (int n = 1; n <= kGradeRows; ++n) {
    const std::string bound = pola::numbered("przedmiot_powiazanie", n);
    const std::string ocena = doc.readField(pola::numbered("./uczen/oceny/ocena", n));
    // A row is exported only if its subject element exists and its grade is not empty. The element
    // itself may be empty, in which case the subject name is exported empty.
    if (!hasGradeElement(doc, bound) || ocena.empty()) {
      continue;
    }
    const std::string name = doc.readField("./uczen/oceny/" + bound);
    // Asked per student and subject; any answer other than "tak" is exported as "nie".
    const bool individual =
        uczniowie.odpowiedz(grupaUcznia, uczen, std::string(kIndywidualnyProgramDla) + name) ==
        "tak";
    // Category, obligation and grading method are answered per school under the subject's name, so
    // students of one school share them for equally named subjects.
    xml.element(arkusz, "OCENA",
                {{"nazwa_zajec", name},
                 {"ktg_zaj",
                  szkoly.odpowiedz(grupaSzkoly, przedmioty, name + std::string(kKategoriaZajec))},
                 {"obowiazkowe", szkoly.odpowiedz(grupaSzkoly, przedmioty,
                                                  name + std::string(kObowiazkowoscZajec))},
                 {"sposob_klas", szkoly.odpowiedz(grupaSzkoly, przedmioty,
                                                  name + std::string(kSposobKlasyfikacji))},
                 {"wartosc", std::to_string(TConversionFunctions::gradeNumber(ocena))},
                 {"nazwa_oceny", ocena},
                 {"indyw_prog", individual ? "tak" : "nie"}});
  }
}

void showLacking(const std::vector<std::string>& lacking, std::size_t all, Rozmowa& rozmowa) {
  const std::string fill =
      "Proszę uzupełnić świadectwa uczniów o datę urodzenia ucznia, datę rady pedagogicznej i "
      "zakończony rok szkolny.";
  std::string text;
  // Tested before the list length, so when all the exported students lack data, even a single one,
  // the general text is shown instead of names.
  if (lacking.size() == all) {
    text =
        "Uczniowie zostali wyeksportowani, mimo to większości uczniów brakuje ważnych "
        "danych.\r\n" +
        fill;
  } else if (lacking.size() < kNamedListLimit) {
    text =
        "Uczniowie zostali wyeksportowani, mimo to części uczniów brakuje ważnych danych:\r\n"
        " data urodzenia, data rady pedagogicznej i rok szkolny:\r\n";
    for (const std::string& student : lacking) {
      text += student + "\r\n";
    }
  } else {
    text =
        "Uczniowie zostali wyeksportowani, mimo to części uczniów brakuje ważnych "
        "danych.\r\n" +
        fill;
  }
  rozmowa.message(text, std::string(kWynikEksportu), Icon::Warning);
}

}  // namespace

// Shows the failure text alone; eksportujSou adds the reason on a second line when it has one.
void pokazNiepowodzenieSou(Rozmowa& rozmowa) {
  rozmowa.message(std::string(kSouNiepowodzenie), "Błąd eksportu", Icon::Error);
}

Status zbudujPlikSou(const std::vector<PlikEksportu>& pliki, const tlista& szkoly,
                     const tlista& uczniowie, std::chrono::system_clock::time_point teraz,
                     std::string& bytes, std::vector<std::string>& brakujacy) {
  // Loaded once for the whole export and used to turn each birthplace back into the nominative.
  const DeclensionTable table = DeclensionTable::load();
  ExportXml xml("DANE");
  xml.element(xml.root(), "ZRODLO_DANYCH",
              {{"ktg", "Cenzurka"},
               {"data", timeText(teraz, "%Y-%m-%d")},
               {"czas", timeText(teraz, "%H:%M:%S")},
               {"wersja_xsd", "1.00"}});
  // The list is emptied here, so it describes this run only. The output text is assigned at the
  // very end and stays unchanged on failure.
  brakujacy.clear();
  for (const PlikEksportu& plik : pliki) {
    TXMLParser doc;
    // One unreadable document ends the whole export instead of skipping the student.
    if (!doc.load(plik.sciezka())) {
      return Status::failure("Nie można odczytać dokumentu ucznia " + utf8(plik.sciezka()) + ".");
    }
    const std::string uczen = plik.nazwaUcznia();
    // School answers are grouped by unit, student answers by unit and class; the two short
    // functions below fix those keys for the current student.
    const std::string gs = grupaSzkoly(plik.jednostka);
    const std::string gu = grupaKlasy(plik.jednostka, plik.klasa);
    const std::string info(kInformacjeOSzkole);
    const auto school = [&](std::string_view pole) {
      return szkoly.odpowiedz(gs, info, std::string(pole));
    };
    const auto student = [&](std::string_view pole) {
      return uczniowie.odpowiedz(gu, uczen, std::string(pole));
    };
    const Names names = splitName(doc.readField(pola::kImieNazwisko));
    const std::string birthplace = doc.readField("./uczen/miejscowosc_urodzenia");
    // The sex is read from the gender-ending field: "y" means "męska" and anything else "żeńska".
    // The document holds the birthplace in the locative, which goes out unchanged as msc_ur_m,
    // while msc_ur is looked up and stays empty if the table has no such locative.
    xmlNode* u = xml.element(
        xml.root(), "UCZEN",
        {{"nazwisko", names.nazwisko},
         {"nazwisko_rodowe", ""},
         {"imie", names.imie},
         {"imie2", names.imie2},
         {"plec", doc.readField(pola::kAluby) == "y" ? "męska" : "żeńska"},
         {"data_ur", isoDate(doc, "./uczen/dzien_miesiac_urodzenia", "./uczen/rok_urodzenia")},
         {"msc_ur", nominativeOfLocative(table, birthplace)},
         {"msc_ur_m", birthplace},
         {"woj_ur", doc.readField("./uczen/wojewodztwo_urodzenia")},
         {"kraj_ur", ""},
         {"pesel", doc.readField(pola::kPesel)},
         {"id_osw", ""},
         {"ob_polskie", student(kObywatelstwoPolskie)},
         {"ob_ue", student(kObywatelstwoUe)}});
    xmlNode* s = xml.element(u, "SZKOLA",
                             {{"skrot", plik.jednostka},
                              {"nazwa", doc.readField("./jednostka/nazwa_placowki1")},
                              {"typ", school(kTypSzkoly)},
                              {"numer", doc.readField("./jednostka/numer_szkoly")},
                              {"patron", doc.readField("./jednostka/imie_szkoly")},
                              {"regon", school(kRegonSzkoly)},
                              {"id_osw", school(kIdentyfikatorSzkoly)},
                              {"ktg_uczniow", school(kKategoriaUczniow)},
                              {"uprawnienia", school(kUprawnieniaSzkoly)}});
    const PoziomKlasy klasa = podzielNazweKlasy(plik.klasa);
    const std::string year = doc.readField("./jednostka/rok_szkolny1");
    xml.element(s, "MIEJSCE",
                {{"poziom", klasa.poziom},
                 {"symbol", klasa.symbol},
                 {"rok_szk_o", year},
                 {"nr_dz", orZero(doc.readField("./uczen/numer_w_dzienniku"))},
                 {"profil", doc.readField("./klasa/profil_klasy")},
                 {"nr_ku", orZero(doc.readField("./uczen/numer_ucznia"))},
                 {"status", student(kStatusUcznia)}});
    // The school year is the same value as in MIEJSCE. Any text in the individual programme field
    // counts as "tak".
    xmlNode* arkusz = xml.element(
        s, "ARKUSZ_OCEN",
        {{"rok_szk", year},
         {"data_rady", isoDate(doc, "./jednostka/dzien_miesiac_rady", "./jednostka/rok_rady")},
         {"klasa", klasa.poziom},
         {"wskaznik_prom", promotionSymbol(student(kWskaznikPromocji))},
         {"indyw_tok",
          doc.readField("./uczen/oceny/indywidualny_program").empty() ? "nie" : "tak"}});
    addGrades(xml, arkusz, doc, szkoly, uczniowie, gs, gu, uczen);
    // isoDate returns nothing when the day and month are empty, so testing those fields finds the
    // students whose data_ur or data_rady went out blank.
    if (year.empty() || doc.readField("./uczen/dzien_miesiac_urodzenia").empty() ||
        doc.readField("./jednostka/dzien_miesiac_rady").empty()) {
      brakujacy.push_back(uczen + " z " + klasa.poziom + klasa.symbol);
    }
  }
  // The text is already encoded here, so the caller must write these bytes unchanged.
  bytes = xml.serialize("windows-1250");
  return Status::ok();
}

ExportOutcome eksportujSou(const std::vector<PlikEksportu>& pliki, const fs::path& target,
                           SouPytania& pytania, Rozmowa& rozmowa) {
  tlista szkoly = pytaniaOSzkolach(pliki);
  if (!pytania.pozyskaj(szkoly, pliki)) {
    return ExportOutcome::Cancelled;
  }
  // School answers are stored before the student questions are asked, so cancelling the second set
  // still leaves the first one remembered.
  Status remembered = zapamietajOdpowiedziOSzkolach(szkoly, pliki);
  tlista uczniowie;
  // If the school answers could not be stored, the student questions are skipped and the error is
  // shown below.
  if (remembered) {
    uczniowie = pytaniaOUczniach(pliki);
    if (!pytania.pozyskaj(uczniowie, pliki)) {
      return ExportOutcome::Cancelled;
    }
    remembered = zapamietajOdpowiedziOUczniach(uczniowie, pliki);
  }
  if (!remembered) {
    rozmowa.message("Wystąpił błąd eksportu danych.\r\n" + remembered.error(), "Błąd eksportu",
                    Icon::Error);
    // Abandoned means the answers could not be stored and no file was attempted; Failed, further
    // down, means that building or writing the file went wrong.
    return ExportOutcome::Abandoned;
  }
  std::string bytes;
  std::vector<std::string> lacking;
  Status written =
      zbudujPlikSou(pliki, szkoly, uczniowie, std::chrono::system_clock::now(), bytes, lacking);
  // The target is touched only once the complete text exists, so a document that cannot be read
  // leaves an earlier file in place.
  if (written) {
    written = writeFileAtomically(target, bytes);
  }
  if (!written) {
    rozmowa.message(std::string(kSouNiepowodzenie) + "\r\n" + written.error(), "Błąd eksportu",
                    Icon::Error);
    return ExportOutcome::Failed;
  }
  // Missing data does not change the outcome: the warning comes first, then a closing message, and
  // the result is still Done.
  if (!lacking.empty()) {
    showLacking(lacking, pliki.size(), rozmowa);
    rozmowa.message("Eksport danych przebiegł pomyślnie dla części uczniów.",
                    std::string(kEksportZakonczony), Icon::Information);
  } else {
    rozmowa.message("Eksport danych przebiegł pomyślnie!", std::string(kEksportZakonczony),
                    Icon::Information);
  }
  return ExportOutcome::Done;
}

}  // namespace cenzurka
