/*
 * Carries out the steps shared by imports of students: it makes sure the unit exists, decides
 * which document a student's data goes to, opens it and hands the result to the run's batch. A
 * unit name has to pass through ZapewnijJednostke first, because later paths are built from it as
 * given. For each student przygotujUcznia turns names into a MiejsceUcznia and opens an
 * ImportowanyUczen on it; the caller then fills in fields and calls zapisz. ImportRun ties the
 * students together, holding the remembered replace answer, the count of new students and the
 * batch. At the end zatwierdzPrzebieg must run before koniecPrzebiegu, so that a failed commit is
 * reported too.
 */
#include "exchange/import_run.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

#include "store/atomic_file.h"
#include "store/conversions.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/school_kinds.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

const std::array<std::string, 3> kReplaceStudentLines = {
    "Znaleziono dane ucznia w bieżącej wersji programu.",
    "Czy zastapić dane istniejacego ucznia danymi aktualnie", "importowanymi?"};

bool replaceAnswered(const std::string& caption, ImportRun& run, Rozmowa& rozmowa) {
  // One remembered answer serves both the full-name and the short-name question for the rest of
  // the run; zastap means something only while powtarzaj is set.
  if (run.powtarzaj) {
    return run.zastap;
  }
  const ReplaceAnswer answer = rozmowa.askReplace(caption, kReplaceStudentLines);
  if (answer.repeat) {
    run.powtarzaj = true;
    run.zastap = answer.replace;
  }
  return answer.replace;
}

fs::path studentFile(std::string_view unit, std::string_view klasa, std::string_view name) {
  fs::path file = TFileFunctions::SciezkaUcznia(unit, klasa, name);
  // Appended rather than set with replace_extension, which would cut a name at its last dot:
  // "Nowak J. A" would become "Nowak J.xml".
  file += ".xml";
  return file;
}

}  // namespace

std::string obetnij(std::string_view text) {
  constexpr std::string_view kSpaces = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) {
    return {};
  }
  const std::size_t last = text.find_last_not_of(kSpaces);
  // Both ends are inclusive, hence the + 1: for "  Ala " first is 2 and last is 4, giving 3
  // characters. The second search cannot fail once the first has found something.
  return std::string(text.substr(first, last - first + 1));
}

Status ZapewnijJednostke(std::string& unit, WyborJednostki& wybor) {
  unit = TFileFunctions::PoprawNazwe(obetnij(unit));
  if (unit.empty()) {
    return Status::failure("Brak nazwy jednostki.");
  }
  const fs::path folder = unitFolder(unit);
  std::error_code error;
  // A folder without its settings is what an import stopped between the two writes leaves.
  if (fs::is_directory(folder, error) && fs::exists(unitCommonIniPath(unit), error)) {
    return Status::ok();
  }
  // Succeeds when the folder is already there, so a half-made unit goes on to get its settings.
  // The call also resets the error code, so nothing left by the checks above is mistaken for its
  // own failure.
  fs::create_directories(folder, error);
  if (error) {
    return Status::failure("Nie można utworzyć folderu jednostki " + utf8(folder) + ": " +
                           error.message());
  }
  std::string kind = wybor.rodzajJednostki(unit);
  // An answer outside kSchoolKinds is replaced by the last kind, so common.ini never receives an
  // unknown one.
  if (std::find(kSchoolKinds.begin(), kSchoolKinds.end(), kind) == kSchoolKinds.end()) {
    kind = std::string(kSchoolKinds.back());
  }
  return writeUnitSettings(unit, UnitSettings{kind, true, true});
}

Status ZapewnijUcznia(std::string_view unit, std::string_view klasa, std::string_view shortName,
                      std::string& fullName, ImportRun& run, Rozmowa& rozmowa,
                      MiejsceUcznia& miejsce) {
  fullName = TFileFunctions::PoprawNazwe(obetnij(fullName));
  const std::string cleanShort = TFileFunctions::PoprawNazwe(obetnij(shortName));
  if (fullName.empty()) {
    return Status::failure("Uczeń bez nazwiska i imienia.");
  }
  // Resets whatever the caller passed in; the branches below set only what differs from "existing
  // document, not counted, nothing to remove".
  miejsce = MiejsceUcznia{};
  miejsce.plik = studentFile(unit, klasa, fullName);
  const std::string caption =
      fullName + " (" + std::string(unit) + ", kl. " + std::string(klasa) + ")";
  const fs::path shortFile = studentFile(unit, klasa, cleanShort);
  // The same student twice in one file: the second meets what the first wrote.
  for (const fs::path& file : {miejsce.plik, shortFile}) {
    // fs::exists sees only the disk, so both candidate paths are settled before either is tested.
    // Otherwise a document still waiting in the batch would look missing and its student would be
    // counted as new again.
    if (Status settled = run.batch.settle(file); !settled) {
      return settled;
    }
  }
  std::error_code error;
  if (fs::exists(miejsce.plik, error)) {
    // Yes starts again from the empty document, no loads the existing one and lets the import
    // overwrite its fields. Either way liczonyJakoNowy stays false, because the student was
    // already there.
    miejsce.nowy = replaceAnswered(caption, run, rozmowa);
    return Status::ok();
  }
  if (!cleanShort.empty() && cleanShort != fullName && fs::exists(shortFile, error)) {
    if (replaceAnswered(caption, run, rozmowa)) {
      miejsce.nowy = true;
      // Only recorded here; zapisz passes it to the batch together with the new document, so a
      // student that fails before saving keeps the old file.
      miejsce.doUsuniecia = shortFile;
    } else {
      // nowy is still false, so otworz loads this file and zapisz writes back to the same path.
      miejsce.plik = shortFile;
    }
    return Status::ok();
  }
  miejsce.nowy = true;
  miejsce.liczonyJakoNowy = true;
  return Status::ok();
}

ImportowanyUczen::ImportowanyUczen() : document_(std::make_unique<TXMLParser>()) {}

// Defined here because the header only forward-declares TXMLParser, and unique_ptr needs the
// complete type to delete it.
ImportowanyUczen::~ImportowanyUczen() = default;

Status ImportowanyUczen::otworz(const MiejsceUcznia& miejsce, std::string_view displayName,
                                std::string_view klasa, ImportRun& run) {
  miejsce_ = miejsce;
  if (!miejsce.nowy) {
    if (Status settled = run.batch.settle(miejsce.plik); !settled) {
      return settled;
    }
    if (!document_->load(miejsce.plik)) {
      return Status::failure("Nie można odczytać pliku ucznia " + utf8(miejsce.plik.filename()) +
                             ".");
    }
    return Status::ok();
  }
  std::string empty;
  if (!readWholeFile(underDataRoot(kSzablony) / fsPath(kPusteSwiadectwo), empty)) {
    return Status::failure("Brak pustego dokumentu szablony/" + std::string(kPusteSwiadectwo) +
                           ". Nie można utworzyć ucznia.");
  }
  if (!document_->loadFromMemory(empty)) {
    return Status::failure("Pusty dokument szablony/" + std::string(kPusteSwiadectwo) +
                           " jest uszkodzony. Nie można utworzyć ucznia.");
  }
  // Applied only to a fresh document; an existing one keeps its values until the import writes
  // over them.
  applyInitialValues(*document_, displayName, klasa);
  return Status::ok();
}

TXMLParser& ImportowanyUczen::dokument() {
  return *document_;
}

Status ImportowanyUczen::zapisz(ImportRun& run) {
  if (Status saved = run.batch.stage(*document_, miejsce_.plik, miejsce_.doUsuniecia); !saved) {
    return saved;
  }
  // Counted after staging succeeds, and not for a replaced student, whose document is fresh but
  // who is not new.
  if (miejsce_.liczonyJakoNowy) {
    ++run.nowiUczniowie;
  }
  return Status::ok();
}

Status przygotujUcznia(std::string_view unit, std::string& klasa, std::string_view shortName,
                       std::string fullName, ImportRun& run, Rozmowa& rozmowa,
                       ImportowanyUczen& uczen) {
  // Must come first: it cleans klasa up in place, and the student's path is built from the cleaned
  // name.
  if (Status made = TFileFunctions::ZapewnijKlase(unit, klasa); !made) {
    return made;
  }
  MiejsceUcznia miejsce;
  if (Status placed = ZapewnijUcznia(unit, klasa, shortName, fullName, run, rozmowa, miejsce);
      !placed) {
    return placed;
  }
  // fullName is a by-value copy that ZapewnijUcznia has cleaned, so the displayed name matches the
  // one used for the file.
  return uczen.otworz(miejsce, fullName, klasa, run);
}

Status zapytajOOdmiane(const std::vector<std::string>& names, OdmianaMiejscowosci& odmiana,
                       Rozmowa& rozmowa) {
  const DeclensionTable table = DeclensionTable::load();
  std::vector<DeclensionRow> rows;
  for (const std::string& name : names) {
    const std::string trimmed = obetnij(name);
    // Compared after trimming, so "Lublin" and " Lublin " share one row.
    if (trimmed.empty() || std::any_of(rows.begin(), rows.end(), [&](const DeclensionRow& row) {
          return row.name == trimmed;
        })) {
      continue;
    }
    rows.push_back({trimmed, table.locativeOf(trimmed)});
  }
  if (rows.empty()) {
    return Status::ok();
  }
  const std::optional<std::vector<DeclensionRow>> confirmed = odmiana.podajOdmiane(rows);
  // A cancelled dialog is not a failure: nothing is stored and the import may go on.
  if (!confirmed) {
    return Status::ok();
  }
  return saveDeclensionRows(*confirmed, rozmowa);
}

void zglosPrzerwanie(Rozmowa& rozmowa) {
  rozmowa.message("Import przerwany. Uczniowie zaimportowani do tej chwili pozostają w programie.",
                  "Import przerwany", Icon::Warning);
}

void zatwierdzPrzebieg(ImportRun& run, std::string& failure) {
  if (Status committed = run.batch.commit(); !committed) {
    // Appended on a new line, so an earlier student's error is kept in front of the commit error.
    failure += (failure.empty() ? "" : "\r\n") + committed.error();
  }
}

std::optional<ImportOutcome> koniecPrzebiegu(bool cancelled, const std::string& failure,
                                             std::string_view label, std::string_view caption,
                                             Rozmowa& rozmowa) {
  // Failure is tested before cancellation, so a run that was both cancelled and failed is reported
  // as Failed.
  if (!failure.empty()) {
    rozmowa.message(failure +
                        "\r\nUczniowie zaimportowani wcześniej pozostają w programie; stan sprzed "
                        "importu zawiera automatyczne archiwum \"" +
                        std::string(label) + "\".",
                    std::string(caption), Icon::Error);
    return ImportOutcome::Failed;
  }
  if (cancelled) {
    zglosPrzerwanie(rozmowa);
    return ImportOutcome::Stopped;
  }
  return std::nullopt;
}

void zapiszDateUrodzenia(TXMLParser& doc, std::string_view isoDate) {
  if (isoDate.empty()) {
    return;
  }
  doc.writeField("./uczen/dzien_miesiac_urodzenia",
                 TConversionFunctions::isoDateToDayMonth(isoDate));
  // Relies on the year coming first: "2010-05-17" gives "2010". The caller should have checked the
  // text with czyDataIso.
  doc.writeField("./uczen/rok_urodzenia", isoDate.substr(0, 4));
}

void zapiszNumerUcznia(TXMLParser& doc, std::string_view number) {
  doc.writeField("./uczen/numer_ucznia", number);
  doc.writeField("./uczen/arkusz_ocen/numer_w_ksiedze_uczniow", number);
}

void zapiszKoncowki(TXMLParser& doc, bool dziewczynka) {
  // All three fields are written for either sex, so endings already in a reloaded document do not
  // survive a changed value.
  doc.writeField(pola::kAluby, dziewczynka ? "a" : "y");
  doc.writeField(pola::kKalubkreska, dziewczynka ? "ka" : "-");
  doc.writeField(pola::kAlubkreska, dziewczynka ? "a" : "-");
}

bool czyDataIso(std::string_view text) {
  // The length test comes first and guards the indexing. Only the shape is checked, not the
  // calendar: "2023-13-45" passes.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return false;
  }
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (text[i] < '0' || text[i] > '9') {
      return false;
    }
  }
  return true;
}

bool liczbaCalkowita(std::string_view text, int& value) {
  // from_chars skips no spaces and takes a minus but no plus. The end check refuses "12a", yet
  // value is already 12 by then, so callers must not use it after false.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

Status sprawdzNazwe(std::string_view name, std::string_view what, const std::string& at) {
  // Room for ".xml" after a student's name.
  constexpr std::size_t kLongest = 250;
  // Measured in bytes on the cleaned name, the form that reaches the disk: 250 plus 4 for the
  // extension is 254, within the limit of 255. An empty name passes here and is refused by
  // ZapewnijJednostke or ZapewnijUcznia.
  if (TFileFunctions::PoprawNazwe(obetnij(name)).size() <= kLongest) {
    return Status::ok();
  }
  return Status::failure(at + std::string(what) + " ma nazwę dłuższą niż " +
                         std::to_string(kLongest) + " bajtów.");
}

}  // namespace cenzurka
