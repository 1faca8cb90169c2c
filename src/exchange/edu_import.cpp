#include "exchange/edu_import.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "exchange/address_lines.h"
#include "exchange/foreign_xml.h"
#include "exchange/import_run.h"
#include "filling/declension.h"
#include "registry/auto_archive.h"
#include "store/conversions.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr int kSlots = 40;
constexpr std::string_view kErrorCaption = "Błąd importu z EDU";

bool isWholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

bool isIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return false;
  }
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      return false;
    }
  }
  return true;
}

std::string className(xmlNode* klasa) {
  const std::string poziom = attribute(klasa, "poziom");
  const std::string oznaczenie = attribute(klasa, "oznaczenie");
  std::string name = obetnij(isWholeNumber(poziom) ? poziom + oznaczenie : oznaczenie);
  return name.empty() ? "1A" : name;
}

std::string fullNameOf(xmlNode* uczen) {
  return obetnij(attribute(uczen, "nazwisko") + " " + attribute(uczen, "imie") + " " +
                 attribute(uczen, "drugie_imie"));
}

std::string shortNameOf(xmlNode* uczen) {
  return obetnij(attribute(uczen, "nazwisko") + " " + attribute(uczen, "imie"));
}

xmlNode* firstGrade(xmlNode* przedmiot) {
  return firstChildElement(przedmiot, "OCENA");
}

bool isFinalGrade(xmlNode* ocena) {
  return attribute(ocena, "rodzaj") == "zwykla" && attribute(ocena, "opis") == "koncowa";
}

std::vector<xmlNode*> subjectsOf(xmlNode* uczen) {
  return childElements(firstChildElement(uczen, "PRZEDMIOTY"), "PRZEDMIOT");
}

std::vector<xmlNode*> studentsOf(xmlNode* szkola) {
  std::vector<xmlNode*> students;
  for (xmlNode* klasa : childElements(szkola, "KLASA")) {
    for (xmlNode* uczen : childElements(klasa, "UCZEN")) {
      students.push_back(uczen);
    }
  }
  return students;
}

AdresCzesci addressOf(xmlNode* element) {
  AdresCzesci adres;
  adres.ulica = attribute(element, "ulica");
  adres.numerDomu = attribute(element, "numer_budynku");
  adres.miejscowosc = attribute(element, "miejscowosc");
  adres.poczta = attribute(element, "poczta");
  adres.kod = attribute(element, "kod_pocztowy");
  return adres;
}

std::string where(const std::string& file, xmlNode* element) {
  return "Plik " + file + ", wiersz " + std::to_string(xmlGetLineNo(element)) + ": ";
}

// Everything the import relies on, checked before anything is written.
Status checkFile(const ForeignXml& xml) {
  xmlNode* root = xml.root();
  if (elementName(root) != "DANE") {
    return Status::failure("Plik " + xml.fileName() +
                           " nie jest plikiem EDU: jego głównym elementem nie jest DANE.");
  }
  const std::vector<xmlNode*> schools = childElements(root, "SZKOLA");
  if (schools.empty()) {
    return Status::failure("Plik " + xml.fileName() +
                           " nie zawiera żadnej szkoły (elementu SZKOLA).");
  }
  for (xmlNode* szkola : schools) {
    if (attribute(szkola, "nazwa").empty()) {
      return Status::failure(where(xml.fileName(), szkola) + "szkoła bez nazwy (atrybutu nazwa).");
    }
    for (xmlNode* uczen : studentsOf(szkola)) {
      if (attribute(uczen, "nazwisko").empty() || attribute(uczen, "imie").empty()) {
        return Status::failure(where(xml.fileName(), uczen) +
                               "uczeń bez nazwiska lub imienia (atrybuty nazwisko i imie).");
      }
      const std::string born = attribute(uczen, "data_urodzenia");
      if (!born.empty() && !isIsoDate(born)) {
        return Status::failure(where(xml.fileName(), uczen) + "data urodzenia \"" + born +
                               "\" ucznia " + fullNameOf(uczen) + " nie ma postaci RRRR-MM-DD.");
      }
      const auto subjects = subjectsOf(uczen);
      const auto finals = std::count_if(subjects.begin(), subjects.end(),
                                        [](xmlNode* s) { return isFinalGrade(firstGrade(s)); });
      if (finals > kSlots) {
        return Status::failure(where(xml.fileName(), uczen) + "uczeń " + fullNameOf(uczen) +
                               " ma " + std::to_string(finals) +
                               " ocen końcowych, a karta ucznia mieści oceny z 40 przedmiotów.");
      }
    }
  }
  return Status::ok();
}

Status importStudent(xmlNode* uczen, const std::string& unit, ImportRun& run, Rozmowa& rozmowa) {
  std::string klasa = className(uczen->parent);
  if (Status made = TFileFunctions::ZapewnijKlase(unit, klasa); !made) {
    return made;
  }
  std::string fullName = fullNameOf(uczen);
  MiejsceUcznia miejsce;
  if (Status placed =
          ZapewnijUcznia(unit, klasa, shortNameOf(uczen), fullName, run, rozmowa, miejsce);
      !placed) {
    return placed;
  }
  ImportowanyUczen importowany;
  if (Status opened = importowany.otworz(miejsce, fullName, klasa); !opened) {
    return opened;
  }
  TXMLParser& doc = importowany.dokument();
  doc.writeField(pola::kPesel, attribute(uczen, "PESEL"));
  const std::string born = attribute(uczen, "data_urodzenia");
  if (!born.empty()) {
    doc.writeField("./uczen/dzien_miesiac_urodzenia",
                   TConversionFunctions::isoDateToDayMonth(born));
    doc.writeField("./uczen/rok_urodzenia", born.substr(0, 4));
  }
  const std::string place = attribute(uczen, "miejsce_urodzenia");
  const std::string locative = place.empty() ? std::string() : locativeOf(place);
  doc.writeField("./uczen/miejscowosc_urodzenia", locative.empty() ? place : locative);
  doc.writeField("./uczen/miejscowosc_urodzenia_m", place);
  doc.writeField("./uczen/wojewodztwo_urodzenia", attribute(uczen, "wojewodztwo_urodzenia"));
  const std::string number = attribute(uczen, "numer_w_ksiedze_uczniow");
  doc.writeField("./uczen/numer_ucznia", number);
  doc.writeField("./uczen/arkusz_ocen/numer_w_ksiedze_uczniow", number);
  if (xmlNode* adres = firstChildElement(uczen, "ADRES_ZAMIESZKANIA_UCZNIA")) {
    doc.writeField("./uczen/arkusz_ocen/adres_zamieszkania_ucznia",
                   obetnij(adresWedlugEdu(addressOf(adres))));
  }
  std::vector<Opiekun> opiekunowie;
  for (xmlNode* opiekun : childElements(uczen, "OPIEKUN")) {
    xmlNode* adres = firstChildElement(opiekun, "ADRES_OPIEKUNA");
    opiekunowie.push_back({attribute(opiekun, "rodzaj_pokrewienstwa"), attribute(opiekun, "imie"),
                           attribute(opiekun, "nazwisko"),
                           adres != nullptr ? obetnij(adresWedlugEdu(addressOf(adres))) : ""});
  }
  doc.writeField("./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow",
                 obetnij(liniaRodzicow(opiekunowie)));
  doc.writeField("./jednostka/nazwa_placowki1", unit);
  doc.writeField("./uczen/arkusz_ocen/nazwa_szkoly", unit);

  const std::vector<xmlNode*> subjects = subjectsOf(uczen);
  doc.writeField("./import_z_dziennika", subjects.empty() ? "NIE" : "TAK");
  if (xmlNode* zachowanie = firstChildElement(uczen, "ZACHOWANIE")) {
    doc.writeField("./uczen/oceny/ocena_zachowanie", attribute(zachowanie, "nazwa"));
  }
  int slot = 0;
  for (xmlNode* przedmiot : subjects) {
    xmlNode* ocena = firstGrade(przedmiot);
    if (attribute(ocena, "rodzaj") == "zachowanie") {
      doc.writeField("./uczen/oceny/ocena_zachowanie", attribute(ocena, "wartosc"));
    } else if (isFinalGrade(ocena)) {
      ++slot;
      doc.writeField(pola::numbered("./uczen/oceny/przedmiot_dziennik", slot),
                     upperPolish(attribute(przedmiot, "nazwa")));
      doc.writeField(pola::numbered("./uczen/oceny/ocena_dziennik", slot),
                     attribute(ocena, "wartosc"));
      doc.writeField(pola::numbered("./uczen/oceny/id_przedmiot_dziennik", slot),
                     attribute(przedmiot, "id"));
    }
  }
  return importowany.zapisz(run);
}

}  // namespace

Status szkolyEdu(const fs::path& file, std::vector<std::string>& szkoly) {
  ForeignXml xml;
  if (Status loaded = xml.load(file); !loaded) {
    return loaded;
  }
  if (Status checked = checkFile(xml); !checked) {
    return checked;
  }
  szkoly.clear();
  for (xmlNode* szkola : childElements(xml.root(), "SZKOLA")) {
    szkoly.push_back(attribute(szkola, "nazwa"));
  }
  return Status::ok();
}

ImportOutcome importujEdu(const fs::path& file, EduPytania& pytania, Rozmowa& rozmowa) {
  ForeignXml xml;
  Status readable = xml.load(file);
  if (readable) {
    readable = checkFile(xml);
  }
  if (!readable) {
    rozmowa.message(readable.error(), std::string(kErrorCaption), Icon::Error);
    return ImportOutcome::Failed;
  }
  const std::vector<xmlNode*> schools = childElements(xml.root(), "SZKOLA");
  std::vector<std::string> names;
  for (xmlNode* szkola : schools) {
    names.push_back(attribute(szkola, "nazwa"));
  }
  std::size_t roundsLeft = schools.size();
  std::vector<std::string> skipped;
  ImportRun run;
  while (true) {
    std::vector<std::string> units;
    TFileFunctions::ListujJednostki(units);
    if (units.empty()) {
      rozmowa.message(
          "Przed dokonaniem importu należy w aplikacji Cenzurka stworzyć "
          "przynajmniej jedną jednostkę. ",
          "Brak jednostek.", Icon::Warning);
      return ImportOutcome::Stopped;
    }
    const std::optional<EduPrzypisanie> chosen = pytania.przypisz(names, units);
    if (!chosen) {
      return ImportOutcome::Stopped;
    }
    if (chosen->szkola < 0 || chosen->szkola >= static_cast<int>(schools.size()) ||
        std::find(units.begin(), units.end(), chosen->jednostka) == units.end()) {
      rozmowa.message("Musisz wybrać jednostkę!", "Nie wybrano jednostki.", Icon::Warning);
      return ImportOutcome::Stopped;
    }
    AutoArchiwum(kImportZEDU);
    const std::vector<xmlNode*> students = studentsOf(schools[chosen->szkola]);
    WaitWindow& wait = rozmowa.waitWindow();
    wait.ShowWaitWindowCancellable(false, "Proszę czekać", 1,
                                   std::max(0, static_cast<int>(students.size()) - 1), 0);
    bool cancelled = false;
    {
      WaitWindowGuard closes(wait);
      for (xmlNode* uczen : students) {
        if (wait.WaitCancelled()) {
          cancelled = true;
          break;
        }
        if (Status imported = importStudent(uczen, chosen->jednostka, run, rozmowa); !imported) {
          skipped.push_back(fullNameOf(uczen) + ": " + imported.error());
        }
        wait.StepWaitProgress();
      }
    }
    if (cancelled) {
      rozmowa.message(
          "Import przerwany. Uczniowie zaimportowani do tej chwili pozostają w "
          "programie.",
          "Import przerwany", Icon::Warning);
      return ImportOutcome::Stopped;
    }
    --roundsLeft;
    if (roundsLeft == 0 ||
        rozmowa.ask("Wskazany plik EDU, z którego importowane są dane zawiera informacje o "
                    "kilku jednostkach.\r\nCzy chcesz zaimportować teraz dane z kolejnych "
                    "jednostek ?",
                    "Plik EDU z danymi z kilku jednostek", Icon::Question,
                    Buttons::YesNo) != Answer::Yes) {
      break;
    }
  }
  if (!skipped.empty()) {
    std::string text = "Nie udało się zapisać danych tych uczniów:";
    for (const std::string& line : skipped) {
      text += "\r\n" + line;
    }
    rozmowa.message(text, "Import z EDU", Icon::Warning);
  }
  rozmowa.message("Import uczniów z formatu EDU wykonany pomyślnie.", "Import wykonany pomyślnie.",
                  Icon::Information);
  return ImportOutcome::Done;
}

}  // namespace cenzurka
