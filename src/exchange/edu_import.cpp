/*
 * Imports students from an EDU file into units that already exist in the application. The whole
 * file is checked before the first write; then each round pairs one school of the file with one
 * unit, settles the place names, calls AutoArchiwum and imports the school's students one by one.
 * importStudent gets a document from przygotujUcznia, fills it and passes it to the run with
 * zapisz; one ImportRun serves all rounds and zatwierdzPrzebieg closes each of them. A student who
 * cannot be imported is noted and passed over, while a failed batch commit ends the import.
 */
#include "exchange/edu_import.h"

#include <algorithm>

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

// The highest number of final grades checkFile lets through, which keeps slot in importStudent
// within 1 to 40. The refusal text in checkFile spells out 40 by itself, so the two must change
// together.
constexpr int kSlots = 40;
constexpr std::string_view kErrorCaption = "Błąd importu z EDU";

// The level is put in front only when it is a number: "2" and "B" give "2B", "x" and "B" give "B".
// With nothing left the class becomes "1A", so a student always has a class to go to. The parsed
// level itself is not used.
std::string className(xmlNode* klasa) {
  const std::string poziom = attribute(klasa, "poziom");
  const std::string oznaczenie = attribute(klasa, "oznaczenie");
  int level = 0;
  std::string name = obetnij(liczbaCalkowita(poziom, level) ? poziom + oznaczenie : oznaczenie);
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
  // Only the first OCENA of a subject counts; further ones are not looked at, either in the check
  // or in the import.
  return firstChildElement(przedmiot, "OCENA");
}

bool isFinalGrade(xmlNode* ocena) {
  return attribute(ocena, "rodzaj") == "zwykla" && attribute(ocena, "opis") == "koncowa";
}

std::vector<xmlNode*> subjectsOf(xmlNode* uczen) {
  return childElements(firstChildElement(uczen, "PRZEDMIOTY"), "PRZEDMIOT");
}

// Students come in file order, class after class. The class is not returned with them because
// importStudent finds it again as the element's parent.
std::vector<xmlNode*> studentsOf(xmlNode* szkola) {
  std::vector<xmlNode*> students;
  for (xmlNode* klasa : childElements(szkola, "KLASA")) {
    for (xmlNode* uczen : childElements(klasa, "UCZEN")) {
      students.push_back(uczen);
    }
  }
  return students;
}

// Serves both the student's and the guardian's address element, which use the same attribute
// names.
AdresCzesci addressOf(xmlNode* element) {
  AdresCzesci adres;
  adres.ulica = attribute(element, "ulica");
  adres.numerDomu = attribute(element, "numer_budynku");
  adres.miejscowosc = attribute(element, "miejscowosc");
  adres.poczta = attribute(element, "poczta");
  adres.kod = attribute(element, "kod_pocztowy");
  return adres;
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
      return Status::failure(miejsceWPliku(xml.fileName(), szkola) +
                             "szkoła bez nazwy (atrybutu nazwa).");
    }
    for (xmlNode* uczen : studentsOf(szkola)) {
      if (attribute(uczen, "nazwisko").empty() || attribute(uczen, "imie").empty()) {
        return Status::failure(miejsceWPliku(xml.fileName(), uczen) +
                               "uczeń bez nazwiska lub imienia (atrybuty nazwisko i imie).");
      }
      const std::string born = attribute(uczen, "data_urodzenia");
      // A missing birth date is accepted; only a date that is present must have the ISO form.
      if (!born.empty() && !czyDataIso(born)) {
        return Status::failure(miejsceWPliku(xml.fileName(), uczen) + "data urodzenia \"" + born +
                               "\" ucznia " + fullNameOf(uczen) + " nie ma postaci RRRR-MM-DD.");
      }
      const auto subjects = subjectsOf(uczen);
      // Counts with the same test that importStudent uses to hand out slots, so a student who
      // passes here cannot run out of them there.
      const auto finals = std::count_if(subjects.begin(), subjects.end(),
                                        [](xmlNode* s) { return isFinalGrade(firstGrade(s)); });
      if (finals > kSlots) {
        return Status::failure(miejsceWPliku(xml.fileName(), uczen) + "uczeń " + fullNameOf(uczen) +
                               " ma " + std::to_string(finals) +
                               " ocen końcowych, a karta ucznia mieści oceny z 40 przedmiotów.");
      }
    }
  }
  return Status::ok();
}

Status importStudent(xmlNode* uczen, const std::string& unit, ImportRun& run, Rozmowa& rozmowa) {
  // The elements come from studentsOf, so the parent is the KLASA that holds the student.
  std::string klasa = className(uczen->parent);
  ImportowanyUczen importowany;
  if (Status opened = przygotujUcznia(unit, klasa, shortNameOf(uczen), fullNameOf(uczen), run,
                                      rozmowa, importowany);
      !opened) {
    return opened;
  }
  TXMLParser& doc = importowany.dokument();
  doc.writeField(pola::kPesel, attribute(uczen, "PESEL"));
  zapiszDateUrodzenia(doc, attribute(uczen, "data_urodzenia"));
  const std::string place = attribute(uczen, "miejsce_urodzenia");
  // The birthplace is stored in two forms, the locative here and the name as given in the _m
  // field. When no locative is found the given form fills both, so the first field is not left
  // blank for a known place.
  const std::string locative = place.empty() ? std::string() : locativeOf(place);
  doc.writeField("./uczen/miejscowosc_urodzenia", locative.empty() ? place : locative);
  doc.writeField("./uczen/miejscowosc_urodzenia_m", place);
  doc.writeField("./uczen/wojewodztwo_urodzenia", attribute(uczen, "wojewodztwo_urodzenia"));
  zapiszNumerUcznia(doc, attribute(uczen, "numer_w_ksiedze_uczniow"));
  // Without an address element the field is not written and keeps what the opened document holds.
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
  // Written even when the file lists no guardian, unlike the student's address above.
  doc.writeField("./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow",
                 obetnij(liniaRodzicow(opiekunowie)));
  // Both fields get the unit the user chose in the application, not the school name in the file.
  doc.writeField("./jednostka/nazwa_placowki1", unit);
  doc.writeField("./uczen/arkusz_ocen/nazwa_szkoly", unit);

  const std::vector<xmlNode*> subjects = subjectsOf(uczen);
  doc.writeField("./import_z_dziennika", subjects.empty() ? "NIE" : "TAK");
  // A behaviour grade can come from this element or from a subject whose grade is of the kind
  // "zachowanie". The loop below runs later and writes the same field, so the subject's grade wins
  // when both exist.
  if (xmlNode* zachowanie = firstChildElement(uczen, "ZACHOWANIE")) {
    doc.writeField("./uczen/oceny/ocena_zachowanie", attribute(zachowanie, "nazwa"));
  }
  int slot = 0;
  for (xmlNode* przedmiot : subjects) {
    xmlNode* ocena = firstGrade(przedmiot);
    if (attribute(ocena, "rodzaj") == "zachowanie") {
      doc.writeField("./uczen/oceny/ocena_zachowanie", attribute(ocena, "wartosc"));
    } else if (isFinalGrade(ocena)) {
      // The slot moves only on a final grade, so the numbers have no gaps: a final, a partial and
      // another final grade fill slots 1 and 2. Name, grade and identifier of one subject share
      // the slot number.
      ++slot;
      doc.writeField(pola::numbered("./uczen/oceny/przedmiot_dziennik", slot),
                     upperPolish(attribute(przedmiot, "nazwa")));
      doc.writeField(pola::numbered("./uczen/oceny/ocena_dziennik", slot),
                     attribute(ocena, "wartosc"));
      doc.writeField(pola::numbered("./uczen/oceny/id_przedmiot_dziennik", slot),
                     attribute(przedmiot, "id"));
    }
  }
  // The filled document reaches the run only here; a failure in przygotujUcznia returns before any
  // field is written.
  return importowany.zapisz(run);
}

}  // namespace

// Applies the same check as the import, so a file refused there is refused here too. szkoly is
// cleared only after the check and keeps its old content on failure.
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

ImportOutcome importujEdu(const fs::path& file, EduPytania& pytania, OdmianaMiejscowosci& odmiana,
                          Rozmowa& rozmowa) {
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
  // Built in the order of schools, so the index that przypisz returns for a name also selects the
  // school element.
  std::vector<std::string> names;
  for (xmlNode* szkola : schools) {
    names.push_back(attribute(szkola, "nazwa"));
  }
  // Limits the rounds to the number of schools in the file; it does not record which school was
  // chosen.
  std::size_t roundsLeft = schools.size();
  // skipped and run live outside the loop, because they collect over all rounds.
  std::vector<std::string> skipped;
  ImportRun run;
  while (true) {
    std::vector<std::string> units;
    // The units are listed anew in each round, and the choice is checked against this fresh list.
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
    // The index must be checked before it is used on schools below, and the unit must be one of
    // those just listed.
    if (chosen->szkola < 0 || chosen->szkola >= static_cast<int>(schools.size()) ||
        std::find(units.begin(), units.end(), chosen->jednostka) == units.end()) {
      rozmowa.message("Musisz wybrać jednostkę!", "Nie wybrano jednostki.", Icon::Warning);
      return ImportOutcome::Stopped;
    }
    const std::vector<xmlNode*> students = studentsOf(schools[chosen->szkola]);
    // The birthplaces of the whole school are gathered first, so the questions about their forms
    // come before the wait window opens and not in the middle of the import.
    std::vector<std::string> places;
    for (xmlNode* uczen : students) {
      places.push_back(attribute(uczen, "miejsce_urodzenia"));
    }
    if (!zapytajOOdmiane(places, odmiana, rozmowa)) {
      return ImportOutcome::Failed;
    }
    // Called after the last question that can end the round and before its first student, so a
    // round given up earlier does not get here.
    AutoArchiwum(kImportZEDU);
    WaitWindow& wait = rozmowa.waitWindow();
    // The upper end is one less than the number of students: 30 give 29. The max keeps an empty
    // school at 0 instead of -1.
    wait.ShowWaitWindowCancellable(false, "Proszę czekać", 1,
                                   std::max(0, static_cast<int>(students.size()) - 1), 0);
    bool cancelled = false;
    std::string failure;
    {
      // The inner block ends the guard's life before koniecPrzebiegu and the next question use
      // rozmowa.
      WaitWindowGuard closes(wait);
      for (xmlNode* uczen : students) {
        // Tested between students, so a cancel does not leave one half filled.
        if (wait.WaitCancelled()) {
          cancelled = true;
          break;
        }
        if (Status imported = importStudent(uczen, chosen->jednostka, run, rozmowa); !imported) {
          // A batch the disk refused is no fault of one student: nothing more would land.
          if (run.batch.commitFailed()) {
            failure =
                "Nie można zaimportować ucznia " + fullNameOf(uczen) + ": " + imported.error();
            break;
          }
          // Any other failure concerns this student alone: it is noted with its reason and the
          // loop goes on.
          skipped.push_back(fullNameOf(uczen) + ": " + imported.error());
        }
        wait.StepWaitProgress();
      }
      // Reached after a cancel and after a failure as well, so students already passed to the run
      // are dealt with before the round is judged.
      zatwierdzPrzebieg(run, failure);
    }
    // A returned value ends the whole import with that outcome; without one the round went through
    // and the next may be offered.
    if (const auto ended =
            koniecPrzebiegu(cancelled, failure, kImportZEDU, kErrorCaption, rozmowa)) {
      return *ended;
    }
    --roundsLeft;
    // The count is tested first, so a file with a single school ends without the question about
    // further units.
    if (roundsLeft == 0 ||
        rozmowa.ask("Wskazany plik EDU, z którego importowane są dane zawiera informacje o "
                    "kilku jednostkach.\r\nCzy chcesz zaimportować teraz dane z kolejnych "
                    "jednostek ?",
                    "Plik EDU z danymi z kilku jednostek", Icon::Question,
                    Buttons::YesNo) != Answer::Yes) {
      break;
    }
  }
  // One message lists the students passed over in all rounds, a line for each with the reason.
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
