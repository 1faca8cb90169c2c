/*
 * Turns a Hermes XML file of schools (S), classes (O) and students (U) into student documents. The
 * file is loaded and checked as a whole, then the user is asked about town names and the class
 * level, and after the automatic archive the same tree is walked again to write the students.
 * Checking and importing share the helpers that pick the personal data and build the names, so
 * both passes see the same students under the same names. One ImportRun spans all schools, and the
 * first failure or a cancel ends the walk.
 */
#include "exchange/hermes_import.h"

#include <string>
#include <vector>

#include "exchange/foreign_xml.h"
#include "exchange/import_run.h"
#include "filling/declension.h"
#include "registry/auto_archive.h"
#include "store/conversions.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kErrorCaption = "Błąd importu z Hermesa";
constexpr std::string_view kMiejsceUr = "Miejsce ur.";

// The child D of `group` whose nazwa is `name`: its text, empty when there is none.
std::string daneGrupy(xmlNode* group, std::string_view name) {
  // The first match wins. A missing entry and an empty one look the same to the callers, which
  // treat both as no data.
  for (xmlNode* d : childElements(group, "D")) {
    if (attribute(d, "nazwa") == name) {
      return elementText(d);
    }
  }
  return {};
}

xmlNode* groupNamed(xmlNode* uczen, std::string_view name) {
  for (xmlNode* g : childElements(uczen, "G")) {
    if (attribute(g, "nazwa") == name) {
      return g;
    }
  }
  return nullptr;
}

// The personal data of a student; a student without it is not imported.
xmlNode* personalData(xmlNode* uczen) {
  // The group goes by one of two names, and the plain one is preferred when a student has both.
  // Null makes the check and the import alike pass over the student.
  xmlNode* group = groupNamed(uczen, "Dane osobowe");
  return group != nullptr ? group : groupNamed(uczen, "Dane osobowe oraz egzaminacyjne");
}

std::string shortNameOf(xmlNode* uczen) {
  return obetnij(attribute(uczen, "nazwisko") + " " + attribute(uczen, "imie"));
}

// Without a second name this equals the short name. Both forms go to przygotujUcznia, and the full
// one is also what the check validates and the messages show.
std::string fullNameOf(xmlNode* uczen, xmlNode* group) {
  const std::string second = daneGrupy(group, "Drugie imię");
  return second.empty() ? shortNameOf(uczen) : shortNameOf(uczen) + " " + second;
}

// DD.MM.YYYY.
bool isPolishDate(std::string_view text) {
  // The length is tested first, so the fixed positions below exist. Only the shape is tested: dots
  // at 2 and 5, digits elsewhere, with no look at the calendar.
  if (text.size() != 10 || text[2] != '.' || text[5] != '.') {
    return false;
  }
  for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u}) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
  }
  return true;
}

// Stops at the first problem, in document order, and names its place in the file. It writes
// nothing, so a refused file leaves the documents as they were.
Status checkFile(const ForeignXml& xml) {
  const std::vector<xmlNode*> schools = elementsNamed(xml.root(), "S");
  if (schools.empty()) {
    return Status::failure("Plik " + xml.fileName() +
                           " nie jest plikiem Hermesa: nie zawiera żadnej szkoły (elementu S).");
  }
  for (xmlNode* szkola : schools) {
    if (attribute(szkola, "nazwa").empty()) {
      return Status::failure(miejsceWPliku(xml.fileName(), szkola) +
                             "szkoła bez nazwy (atrybutu nazwa).");
    }
    if (Status named = sprawdzNazwe(attribute(szkola, "nazwa"), "szkoła",
                                    miejsceWPliku(xml.fileName(), szkola));
        !named) {
      return named;
    }
    for (xmlNode* klasa : childElements(szkola, "O")) {
      // The level of at most two digits goes before the class name.
      if (Status named = sprawdzNazwe("00" + attribute(klasa, "nazwa"), "klasa",
                                      miejsceWPliku(xml.fileName(), klasa));
          !named) {
        return named;
      }
      for (xmlNode* uczen : childElements(klasa, "U")) {
        xmlNode* group = personalData(uczen);
        if (group == nullptr) {
          continue;
        }
        const std::string at = miejsceWPliku(xml.fileName(), uczen);
        if (attribute(uczen, "nazwisko").empty() || attribute(uczen, "imie").empty()) {
          return Status::failure(at + "uczeń bez nazwiska lub imienia (atrybuty nazwisko i imie).");
        }
        if (Status named = sprawdzNazwe(fullNameOf(uczen, group), "uczeń", at); !named) {
          return named;
        }
        const std::string born = attribute(uczen, "data.ur");
        // An empty date is accepted because importStudent then leaves the birth date alone; any
        // other text must have the shape the conversion to an ISO date expects.
        if (!born.empty() && !isPolishDate(born)) {
          return Status::failure(at + "data urodzenia \"" + born + "\" ucznia " +
                                 fullNameOf(uczen, group) + " nie ma postaci DD.MM.RRRR.");
        }
      }
    }
  }
  return Status::ok();
}

Status importStudent(xmlNode* uczen, xmlNode* group, const std::string& unit,
                     const std::string& klasa, ImportRun& run, Rozmowa& rozmowa) {
  std::string folder = klasa;
  ImportowanyUczen importowany;
  if (Status opened = przygotujUcznia(unit, folder, shortNameOf(uczen), fullNameOf(uczen, group),
                                      run, rozmowa, importowany);
      !opened) {
    return opened;
  }
  TXMLParser& doc = importowany.dokument();
  doc.writeField("./uczen/numer_ucznia", attribute(uczen, "numer"));
  const std::string born = attribute(uczen, "data.ur");
  if (!born.empty()) {
    zapiszDateUrodzenia(doc, TConversionFunctions::polishDateToIsoDate(born));
  }
  doc.writeField(pola::kPesel, attribute(uczen, "PESEL"));
  const std::string place = daneGrupy(group, kMiejsceUr);
  // The town is stored twice: inflected in this field and as the file gives it in the one ending
  // in _m. A missing town writes both empty, without asking for a locative.
  doc.writeField("./uczen/miejscowosc_urodzenia", place.empty() ? "" : locativeOf(place));
  doc.writeField("./uczen/miejscowosc_urodzenia_m", place);
  return importowany.zapisz(run);
}

}  // namespace

ImportOutcome importujHermes(const fs::path& file, PytaniaImportu& pytania, Rozmowa& rozmowa) {
  ForeignXml xml;
  Status readable = xml.load(file, kodowanieZalozone(file));
  // The structure is checked only after a successful load, so a single message below serves both
  // kinds of failure.
  if (readable) {
    readable = checkFile(xml);
  }
  if (!readable) {
    rozmowa.message(readable.error(), std::string(kErrorCaption), Icon::Error);
    return ImportOutcome::Failed;
  }
  std::vector<std::string> places;
  // A town shared by several students is listed once for each of them.
  for (xmlNode* d : elementsNamed(xml.root(), "D")) {
    if (attribute(d, "nazwa") == kMiejsceUr) {
      places.push_back(elementText(d));
    }
  }
  if (!zapytajOOdmiane(places, pytania, rozmowa)) {
    return ImportOutcome::Failed;
  }
  // One level serves every class in the file: level 3 turns classes a and b into 3a and 3b.
  const std::string level = std::to_string(pytania.poziomKlasy());
  AutoArchiwum(kImportZHermesa);
  WaitWindow& wait = rozmowa.waitWindow();
  wait.ShowWaitWindowCancellable(false, "Proszę czekać", 1, 1, 0);
  ImportRun run;
  std::string failure;
  bool cancelled = false;
  {
    // The guard lives in this block so that it is gone before the closing messages are shown,
    // whichever way the loops end.
    WaitWindowGuard closes(wait);
    for (xmlNode* szkola : elementsNamed(xml.root(), "S")) {
      std::string unit = attribute(szkola, "nazwa");
      // A unit that cannot be provided ends the whole run, not just this school, since its
      // students would have nowhere to go.
      if (Status made = ZapewnijJednostke(unit, pytania); !made) {
        failure = miejsceWPliku(xml.fileName(), szkola) + made.error();
        break;
      }
      for (xmlNode* klasa : childElements(szkola, "O")) {
        const std::string className = level + attribute(klasa, "nazwa");
        const std::vector<xmlNode*> students = childElements(klasa, "U");
        wait.SetWaitMaxima(static_cast<int>(students.size()), 0);
        wait.ResetWaitProgress();
        wait.SetWaitMessage("Klasa: " + className);
        for (xmlNode* uczen : students) {
          // Cancelling is looked at only between students, so the one in progress is finished
          // first.
          if (wait.WaitCancelled()) {
            cancelled = true;
            break;
          }
          if (xmlNode* group = personalData(uczen)) {
            if (Status imported = importStudent(uczen, group, unit, className, run, rozmowa);
                !imported) {
              failure = miejsceWPliku(xml.fileName(), uczen) + "nie można zaimportować ucznia " +
                        fullNameOf(uczen, group) + ": " + imported.error();
              break;
            }
          }
          // Students without personal data advance the bar too, because the maximum set above
          // counts them.
          wait.StepWaitProgress();
        }
        // A break leaves one loop only, so the flag and the failure text carry the stop outwards
        // through the class and school loops.
        if (cancelled || !failure.empty()) {
          break;
        }
      }
      if (cancelled || !failure.empty()) {
        break;
      }
    }
    // Reached after success, cancel and failure alike, so students handled before a stop are still
    // passed on. It must come before koniecPrzebiegu, which reads the failure text.
    zatwierdzPrzebieg(run, failure);
  }
  // A value here means the run ended early and is the outcome to return; no value leads on to the
  // success message.
  if (const auto ended =
          koniecPrzebiegu(cancelled, failure, kImportZHermesa, kErrorCaption, rozmowa)) {
    return *ended;
  }
  rozmowa.message("Import wykonany pomyślnie.", "Import zakończony.", Icon::Information);
  return ImportOutcome::Done;
}

}  // namespace cenzurka
