/*
 * Builds the EDU XML from student documents and saves it to the chosen target. zbudujPlikEdu makes
 * one pass over the sorted entries: a change of unit opens a new SZKOLA element, a change of unit
 * or class a new KLASA, so it relies on the sort to bring the students of one class together. The
 * bytes and two warning flags travel in PlikEdu to eksportujEdu, which saves the bytes and then
 * turns the flags into messages. The first error ends the pass before there are bytes to save.
 */
#include "exchange/edu_export.h"

#include <algorithm>
#include <sstream>

#include "exchange/export_xml.h"
#include "exchange/import_run.h"
#include "store/atomic_file.h"
#include "store/conversions.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/polish_collation.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kEksportZakonczony = "Eksport zakończony";

// Number "5" and first part "Gimnazjum" give "5 Gimnazjum"; further parts are added only when
// filled, then the patron after "im.". When nothing is left the unit's own name stands in, so that
// the school still has a name.
std::string schoolName(const TXMLParser& doc, const std::string& unit) {
  const auto field = [&](std::string_view name) {
    return doc.readField("./jednostka/" + std::string(name));
  };
  const std::string numer = field("numer_szkoly");
  std::string name =
      numer.empty() ? field("nazwa_placowki1") : numer + " " + field("nazwa_placowki1");
  for (const std::string_view more : {"nazwa_placowki2", "nazwa_placowki3", "nazwa_placowki4"}) {
    if (const std::string part = field(more); !part.empty()) {
      name += " " + part;
    }
  }
  if (const std::string patron = field("imie_szkoly"); !patron.empty()) {
    name += " im. " + patron;
  }
  name = obetnij(name);
  return name.empty() ? unit : name;
}

// Number of class levels of a school kind; 0 when the kind has none known.
int levelsOfKind(const std::string& kind) {
  if (kind == "Szkoła podstawowa") {
    return 6;
  }
  if (kind == "Technikum") {
    return 4;
  }
  if (kind == "Gimnazjum" || kind == "Liceum Ogólnokształcące") {
    return 3;
  }
  return 0;
}

// The backslashes make the keys of unit "1", class "2A" and unit "12", class "A" differ; joined
// without them, both would begin with "12A".
bool lessEntry(const PlikEksportu& a, const PlikEksportu& b) {
  return lessPolish(a.jednostka + "\\" + a.klasa + "\\" + a.plik,
                    b.jednostka + "\\" + b.klasa + "\\" + b.plik);
}

}  // namespace

// "30-001 Kraków, Wieliczka ul. Długa 3" splits at the comma; the first half gives code "30-001"
// and post town "Kraków", the second gives town "Wieliczka", street "Długa" and house number "3".
std::optional<AdresCzesci> podzielAdres(const std::string& line) {
  std::string before;
  std::string after;
  // The first comma wins. Without one the line is cut before " ul.", and the second half keeps the
  // "ul." because the search below needs it.
  if (const std::size_t comma = line.find(','); comma != std::string::npos) {
    before = line.substr(0, comma);
    after = line.substr(comma + 1);
  } else if (const std::size_t street = line.find(" ul."); street != std::string::npos) {
    before = line.substr(0, street);
    after = line.substr(street);
  } else {
    return std::nullopt;
  }
  before = obetnij(before);
  after = obetnij(after);
  const std::size_t space = before.find(' ');
  const std::size_t ul = after.find("ul.");
  if (space == std::string::npos || ul == std::string::npos) {
    return std::nullopt;
  }
  AdresCzesci adres;
  adres.kod = before.substr(0, space);
  adres.poczta = obetnij(before.substr(space + 1));
  // With nothing before "ul." the town is the post town: "30-001 Kraków ul. Długa 3" gives
  // "Kraków" for both.
  adres.miejscowosc = ul == 0 ? adres.poczta : obetnij(after.substr(0, ul));
  std::string rest = after.substr(ul + 3);
  if (!rest.empty() && rest.front() == ' ') {
    rest.erase(0, 1);
  }
  rest = obetnij(rest);
  if (rest.empty()) {
    return std::nullopt;
  }
  // The last word is the house number, so a street of several words stays whole: "Nowy Świat 12"
  // gives "Nowy Świat" and "12". A single word is taken as the number and the street stays empty.
  const std::size_t last = rest.rfind(' ');
  if (last == std::string::npos) {
    adres.numerDomu = rest;
  } else {
    adres.ulica = obetnij(rest.substr(0, last));
    adres.numerDomu = rest.substr(last + 1);
  }
  return adres;
}

std::optional<ImionaNazwisko> podzielImionaNazwisko(const std::string& name) {
  std::istringstream words(name);
  std::vector<std::string> parts;
  // Reading with >> skips runs of white space, so doubled or leading blanks do not add empty words
  // to the count checked below.
  for (std::string word; words >> word;) {
    parts.push_back(word);
  }
  if (parts.size() == 2) {
    return ImionaNazwisko{parts[0], "", parts[1]};
  }
  if (parts.size() == 3) {
    return ImionaNazwisko{parts[0], parts[1], parts[2]};
  }
  // One word, or more than three, cannot be divided without guessing; zbudujPlikEdu stops the
  // export on such a name.
  return std::nullopt;
}

Status zbudujPlikEdu(std::vector<PlikEksportu> pliki, PlikEdu& plik, Rozmowa& rozmowa) {
  // pliki is the function's own copy, so the caller's order is untouched. It does not change after
  // the sort, which keeps the pointer in previous valid through the loop.
  std::sort(pliki.begin(), pliki.end(), lessEntry);
  ExportXml xml("DANE");
  xml.attribute(xml.root(), "ver", "1");
  xml.attribute(xml.root(), "typ", "");
  // Clears flags and bytes of an earlier use. The bytes are filled only at the very end, so after
  // a failure they are empty.
  plik = {};
  WaitWindow& wait = rozmowa.waitWindow();
  wait.ShowWaitWindow("Proszę czekać", 1, static_cast<int>(pliki.size()), 0);
  WaitWindowGuard closes(wait);
  const PlikEksportu* previous = nullptr;
  xmlNode* szkola = nullptr;
  xmlNode* klasa = nullptr;
  for (const PlikEksportu& entry : pliki) {
    TXMLParser doc;
    if (!doc.load(entry.sciezka())) {
      return Status::failure("Nie można odczytać dokumentu ucznia " + utf8(entry.sciezka()) + ".");
    }
    const bool newUnit = previous == nullptr || previous->jednostka != entry.jednostka;
    if (newUnit) {
      // The school's name and address come from the document of the unit's first student in sort
      // order; later documents of the unit are not consulted for them.
      szkola =
          xml.element(xml.root(), "SZKOLA",
                      {{"skrot", entry.jednostka}, {"nazwa", schoolName(doc, entry.jednostka)}});
      xml.element(szkola, "ADRES_SZKOLY",
                  {{"miejscowosc", doc.readField("./jednostka/miejscowosc")},
                   {"wojewodztwo", doc.readField("./jednostka/wojewodztwo")}});
    }
    // newUnit is tested first for two reasons: previous is null on the first entry, and class "1A"
    // of one unit followed by "1A" of the next must still open a new KLASA.
    if (newUnit || previous->klasa != entry.klasa) {
      const PoziomKlasy poziom = podzielNazweKlasy(entry.klasa);
      if (obetnij(poziom.symbol).empty()) {
        return Status::failure("Błędna nazwa klasy: \"" + entry.klasa + "\"");
      }
      int levels = levelsOfKind(TFileFunctions::RodzajSzkolyJednostki(entry.jednostka));
      // An unknown school kind does not stop the export: 3 levels are written and the flag makes
      // eksportujEdu ask the user to check the length of the cycle after the import.
      if (levels == 0) {
        levels = 3;
        plik.bezLiczbyPoziomow = true;
      }
      klasa = xml.element(szkola, "KLASA",
                          {{"poziom", poziom.poziom},
                           {"oznaczenie", obetnij(poziom.symbol)},
                           {"liczba_poziomow", std::to_string(levels)}});
    }
    // The name in the document has priority; the one from the file entry is used only when that
    // field is blank.
    std::string name = doc.readField(pola::kImieNazwisko);
    if (obetnij(name).empty()) {
      name = entry.nazwaUcznia();
    }
    const std::optional<ImionaNazwisko> names = podzielImionaNazwisko(name);
    if (!names) {
      return Status::failure("Błędne imię i nazwisko ucznia: \"" + name + "\" z jednostki " +
                             entry.jednostka);
    }
    std::string pesel = doc.readField(pola::kPesel);
    // Blanks go before the test for emptiness, so a PESEL made only of spaces counts as missing.
    // One such student is enough to set the flag for the whole file.
    pesel.erase(std::remove(pesel.begin(), pesel.end(), ' '), pesel.end());
    plik.bezPesel = plik.bezPesel || pesel.empty();
    const std::string day = doc.readField("./uczen/dzien_miesiac_urodzenia");
    // The birth date stays empty when the day and month are not filled in. The sex is derived from
    // the stored ending: "y" gives "M", any other content gives "K".
    xmlNode* uczen = xml.element(
        klasa, "UCZEN",
        {{"imie", names->imie},
         {"drugie_imie", names->drugieImie},
         {"nazwisko", names->nazwisko},
         {"miejsce_urodzenia", doc.readField("./uczen/miejscowosc_urodzenia_m")},
         {"wojewodztwo_urodzenia", doc.readField("./uczen/wojewodztwo_urodzenia")},
         {"numer_w_ksiedze_uczniow", doc.readField("./uczen/numer_ucznia")},
         {"numer_w_ksiedze_dzieci", ""},
         {"PESEL", pesel},
         {"data_urodzenia", day.empty() ? std::string()
                                        : TConversionFunctions::dayMonthYearToIsoDate(
                                              day, doc.readField("./uczen/rok_urodzenia"))},
         {"plec", doc.readField(pola::kAluby) == "y" ? "M" : "K"}});
    // An address that cannot be split only leaves this element out, unlike a name, which ends the
    // export.
    if (const auto adres =
            podzielAdres(doc.readField("./uczen/arkusz_ocen/adres_zamieszkania_ucznia"))) {
      xml.element(uczen, "ADRES_ZAMIESZKANIA_UCZNIA",
                  {{"kod_pocztowy", adres->kod},
                   {"poczta", adres->poczta},
                   {"miejscowosc", adres->miejscowosc},
                   {"ulica", adres->ulica},
                   {"numer_budynku", adres->numerDomu}});
    }
    previous = &entry;
    wait.StepWaitProgress();
  }
  plik.bytes = std::string(kBom) + xml.serialize("UTF-8");
  return Status::ok();
}

ExportOutcome eksportujEdu(const std::vector<PlikEksportu>& pliki, const fs::path& target,
                           Rozmowa& rozmowa) {
  PlikEdu plik;
  Status written = zbudujPlikEdu(pliki, plik, rozmowa);
  if (written) {
    // A failed save is folded into the same status as a failed build, so both end in the one error
    // message below.
    if (Status saved = writeFileAtomically(target, plik.bytes); !saved) {
      written = Status::failure(
          "Nie udało się zapisać pliku.\n\rProszę sprawdzić czy podana ścieżka jest prawidłowa i "
          "czy na dysku znajduje się wystarczająca ilość miejsca.\n\r" +
          saved.error());
    }
  }
  if (!written) {
    rozmowa.message("Wystąpił błąd eksportu danych:\n\r" + written.error(), "Błąd eksportu",
                    Icon::Error);
    return ExportOutcome::Failed;
  }
  // Missing PESEL numbers are reported only after the file is saved, as they do not make the
  // export fail.
  if (plik.bezPesel) {
    rozmowa.message("Część uczniów nie ma przypisanego numeru PESEL.", "Informacja",
                    Icon::Information);
  }
  if (plik.bezLiczbyPoziomow) {
    rozmowa.message(
        "Eksport danych został wykonany.\n\rPo imporcie proszę sprawdzić długość cyklu nauczania "
        "w klasach.",
        std::string(kEksportZakonczony), Icon::Information);
  } else {
    rozmowa.message("Eksport danych przebiegł pomyślnie!", std::string(kEksportZakonczony),
                    Icon::Information);
  }
  return ExportOutcome::Done;
}

}  // namespace cenzurka
