/*
 * Brings students from a recruitment workbook into the documents of one unit, in two phases:
 * parse, then write. The TImportNabor subclasses only read cells and fill klasy_ and
 * miejscowosci_, reporting trouble as text, while importujNabor talks to the user and does the
 * writing. It has to call WczytajArkusz before it uses the classes or towns, because both lists
 * are empty until then. One ImportRun is passed through each student's import and is settled once
 * at the end, whether the loop finished, failed or was cancelled.
 */
#include "exchange/recruitment_import.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <system_error>

#include "exchange/address_lines.h"
#include "exchange/import_run.h"
#include "registry/auto_archive.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/school_kinds.h"
#include "store/settings.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFailedCaption = "Import nie powiódł się.";

// Rows are counted from 0 in the code and from 1 in a spreadsheet, so row 8 is reported as "wiersz
// 9".
std::string rowText(const std::string& sheet, unsigned row) {
  return "arkusz \"" + sheet + "\", wiersz " + std::to_string(row + 1);
}

// The last letter of UTF-8 text, upper-cased.
std::string lastLetterUpper(std::string_view text) {
  // Steps back over UTF-8 continuation bytes (10xxxxxx) to the lead byte, so a two-byte letter
  // such as "Ż" is taken whole. Empty text leaves start at 0 and gives an empty piece.
  std::size_t start = text.size();
  while (start > 0) {
    --start;
    if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) {
      break;
    }
  }
  return upperPolish(text.substr(start));
}

// A date of birth as the import writes it: empty, or YYYY-MM-DD possibly followed by the time.
bool validDate(std::string_view date) {
  // The length is tested first so that a full ten characters reach czyDataIso. Whatever follows
  // them is not examined, and importStudent later cuts the date to the same ten.
  return date.empty() || (date.size() >= 10 && czyDataIso(date.substr(0, 10)));
}

}  // namespace

TImportNabor::TImportNabor(const fs::path& file) : fileName_(utf8(file.filename())) {
  // A constructor has no status to return, so the error waits in loadError_ until WczytajArkusz
  // reports it.
  if (Status opened = workbook_.open(file); !opened) {
    loadError_ = opened.error();
  }
}

std::string TImportNabor::zlaStruktura(const std::string& detail) const {
  return "Nieprawidłowa struktura pliku.\r\nPlik " + fileName_ + ": " + detail;
}

std::string TImportNabor::zlyFormat(const std::string& detail) const {
  return "Nieprawidłowy format danych.\r\nPlik " + fileName_ + ": " + detail;
}

std::string TImportNabor::komorka(int sheet, unsigned row, unsigned column) const {
  return obetnij(workbook_.cell(sheet, row, column));
}

std::string TImportNaborSred::WczytajArkusz() {
  if (!loadError_.empty()) {
    return "Nieprawidłowa struktura pliku.\r\n" + loadError_;
  }
  // The sheet count comes first, so the name and cell of sheet 0 are not asked for in a workbook
  // without sheets.
  if (workbook_.sheetCount() == 0 || workbook_.sheetName(0) != "Uczniowie" ||
      komorka(0, 0, 0) != "PESEL") {
    return zlaStruktura(
        "to nie jest skoroszyt szkoły średniej: pierwszy arkusz powinien nazywać się "
        "\"Uczniowie\" i mieć w komórce A1 tekst \"PESEL\".");
  }
  const std::string& sheet = workbook_.sheetName(0);
  std::string previousClass;
  // Row 0 holds the headings; its first cell was the "PESEL" tested above.
  for (unsigned row = 1; row < workbook_.rowCount(0); ++row) {
    std::array<std::string, 21> c;
    bool empty = true;
    for (unsigned column = 0; column < c.size(); ++column) {
      c[column] = komorka(0, row, column);
      empty = empty && c[column].empty();
    }
    // Only a row blank in all 21 columns is skipped. A row with a single filled cell has to pass
    // the checks below.
    if (empty) {
      continue;
    }
    TUczen uczen;
    uczen.pesel = c[0];
    uczen.nazwisko = c[1];
    // The given names come from two columns, C and G. With G empty the joined text is "Jan " and
    // obetnij removes the trailing space.
    uczen.imiona = obetnij(c[2] + " " + c[6]);
    uczen.dataUrodzenia = c[7];
    uczen.plec = c[8];
    AdresCzesci adres;
    adres.miejscowosc = c[15];
    adres.kod = c[16];
    adres.poczta = c[17];
    adres.ulica = c[18];
    adres.numerDomu = c[19];
    adres.numerLokalu = c[20];
    uczen.adres = obetnij(adresWedlugNaboru(adres));
    // Either part of the name is enough; the import stops only when both are missing.
    if (uczen.nazwisko.empty() && uczen.imiona.empty()) {
      return "Brak danych w wierszu " + std::to_string(row + 1) + "\r\nPlik " + fileName_ + ": " +
             rowText(sheet, row) + " nie zawiera nazwiska ani imion ucznia.";
    }
    if (!validDate(uczen.dataUrodzenia)) {
      return zlyFormat(rowText(sheet, row) + ": data urodzenia \"" + uczen.dataUrodzenia +
                       "\" nie ma postaci RRRR-MM-DD.");
    }
    // The class name is the two columns run together, for example "1" and "A" give "1A".
    const std::string className = obetnij(c[3] + c[4]);
    if (className.empty()) {
      return zlyFormat(rowText(sheet, row) + ": uczeń bez klasy (kolumny D i E).");
    }
    // The list feeds the declension questions, so each spelling of a town is kept once. The
    // comparison is exact, and different letter case makes a separate entry.
    if (!adres.miejscowosc.empty() && std::find(miejscowosci_.begin(), miejscowosci_.end(),
                                                adres.miejscowosc) == miejscowosci_.end()) {
      miejscowosci_.push_back(adres.miejscowosc);
    }
    // Rows are grouped by runs of equal class names, not by a search: 1A, 1A, 1B, 1A gives three
    // entries in klasy_, the first and last both named 1A.
    if (klasy_.empty() || className != previousClass) {
      klasy_.push_back({className, {}});
      previousClass = className;
    }
    klasy_.back().uczniowie.push_back(std::move(uczen));
  }
  return {};
}

std::string TImportNaborGimn::WczytajArkusz() {
  if (!loadError_.empty()) {
    return "Nieprawidłowa struktura pliku.\r\n" + loadError_;
  }
  // The marker is looked for on the first sheet only; the loop below reads the other sheets by the
  // same layout without testing them.
  if (workbook_.sheetCount() == 0 || komorka(0, 1, 0) != "Lista uczniów") {
    return zlaStruktura(
        "to nie jest skoroszyt gimnazjum ani szkoły podstawowej: pierwszy arkusz powinien mieć w "
        "komórce A2 tekst \"Lista uczniów\".");
  }
  for (int sheet = 0; sheet < workbook_.sheetCount(); ++sheet) {
    const std::string& name = workbook_.sheetName(sheet);
    TKlasa klasa{name, {}};
    const unsigned rows = workbook_.rowCount(sheet);
    // Students start in the ninth row and the last row of the sheet is left out: with 12 rows,
    // indexes 8, 9 and 10 are read. The bound is written as row + 1 because rows is unsigned, and
    // rows - 1 would wrap on an empty sheet.
    for (unsigned row = 8; row + 1 < rows; ++row) {
      std::array<std::string, 8> c;
      for (unsigned column = 0; column < c.size(); ++column) {
        c[column] = komorka(sheet, row, column);
      }
      TUczen uczen;
      uczen.pesel = c[1];
      uczen.nazwisko = c[2];
      uczen.imiona = c[3];
      uczen.dataUrodzenia = c[4];
      uczen.adres = c[5];
      uczen.rodzice = c[7];
      // This layout has no skipping of blank rows, so one inside the range ends the import with
      // this error.
      if (uczen.nazwisko.empty() && uczen.imiona.empty()) {
        return "Brak danych w wierszu " + std::to_string(row + 1) + "\r\nPlik " + fileName_ + ": " +
               rowText(name, row) + " nie zawiera nazwiska ani imion ucznia.";
      }
      if (!validDate(uczen.dataUrodzenia)) {
        return zlyFormat(rowText(name, row) + ": data urodzenia \"" + uczen.dataUrodzenia +
                         "\" nie ma postaci RRRR-MM-DD.");
      }
      // This layout takes no sex from the sheet, so it is derived from the endings, and one final
      // "a" is enough: "Kowalska" gives "K", "Nowak" with "Anna" gives "K", "Nowak" with "Jan"
      // gives "M".
      const bool girl =
          lastLetterUpper(uczen.nazwisko) == "A" || lastLetterUpper(uczen.imiona) == "A";
      uczen.plec = girl ? "K" : "M";
      klasa.uczniowie.push_back(std::move(uczen));
    }
    // A sheet without students still becomes a class, so importujNabor still asks for its folder.
    klasy_.push_back(std::move(klasa));
  }
  return {};
}

namespace {

Status importStudent(const TUczen& uczen, const std::string& unit, std::string& klasa,
                     ImportRun& run, Rozmowa& rozmowa) {
  // The student is identified surname first, while the name field of the document is written below
  // with the given names first.
  const std::string name = obetnij(uczen.nazwisko + " " + uczen.imiona);
  ImportowanyUczen importowany;
  if (Status opened = przygotujUcznia(unit, klasa, name, name, run, rozmowa, importowany);
      !opened) {
    return opened;
  }
  TXMLParser& doc = importowany.dokument();
  doc.writeField("./uczen/arkusz_ocen/adres_zamieszkania_ucznia", uczen.adres);
  doc.writeField("./uczen/arkusz_ocen/imiona_nazwiska_adresy_rodzicow", uczen.rodzice);
  doc.writeField(pola::kPesel, uczen.pesel);
  doc.writeField(pola::kImieNazwisko, obetnij(uczen.imiona + " " + uczen.nazwisko));
  // An empty date is not written, so the document keeps what przygotujUcznia left there. A time
  // after the date is cut off.
  if (!uczen.dataUrodzenia.empty()) {
    zapiszDateUrodzenia(doc, uczen.dataUrodzenia.substr(0, 10));
  }
  // With any other value the gender endings in the document stay as they are.
  if (uczen.plec == "K" || uczen.plec == "M") {
    zapiszKoncowki(doc, uczen.plec == "K");
  }
  return importowany.zapisz(run);
}

// The unit of TFoNazwaJednostki, created with its kind when it does not exist yet.
Status createUnit(const std::string& unit, const std::string& kind) {
  const fs::path folder = unitFolder(unit);
  std::error_code error;
  // A unit that already exists keeps its recorded kind; the kind chosen by the user then only
  // selects the workbook layout. If the test itself fails, the code goes on to create the folder
  // and reports that error instead.
  if (fs::is_directory(folder, error)) {
    return Status::ok();
  }
  fs::create_directories(folder, error);
  if (error) {
    return Status::failure("Nie można utworzyć folderu jednostki " + utf8(folder) + ": " +
                           error.message());
  }
  return writeUnitSchoolKind(unit, kind);
}

}  // namespace

ImportOutcome importujNabor(const fs::path& file, PytaniaImportu& pytania, Rozmowa& rozmowa) {
  const std::optional<NowaJednostka> chosen = pytania.nowaJednostka();
  if (!chosen) {
    return ImportOutcome::Stopped;
  }
  // The emptiness test follows the correction of the name, so a name that is reduced to nothing is
  // refused too.
  const std::string unit = TFileFunctions::PoprawNazwe(obetnij(chosen->nazwa));
  if (unit.empty()) {
    rozmowa.message("Należy wpisać nazwę jednostki.", "Nie wpisano nazwy jednostki", Icon::Warning);
    return ImportOutcome::Stopped;
  }
  const auto kind = std::find(kSchoolKinds.begin(), kSchoolKinds.end(), chosen->rodzaj);
  if (kind == kSchoolKinds.end()) {
    rozmowa.message("Należy wybrać rodzaj jednostki.", "Nie wybrano rodzaju jednostki",
                    Icon::Warning);
    return ImportOutcome::Stopped;
  }
  // The first three kinds (primary, lower secondary and special schools) get one sheet per class.
  std::unique_ptr<TImportNabor> workbook;
  // The position in kSchoolKinds decides, not the text, so reordering that array changes which
  // parser is used.
  if (kind - kSchoolKinds.begin() < 3) {
    workbook = std::make_unique<TImportNaborGimn>(file);
  } else {
    workbook = std::make_unique<TImportNaborSred>(file);
  }
  WaitWindow& wait = rozmowa.waitWindow();
  std::string error;
  {
    // The inner block makes the guard close the wait window before any error message is shown.
    wait.ShowWaitWindow("Proszę czekać", 3, 0, 0);
    WaitWindowGuard closes(wait);
    error = workbook->WczytajArkusz();
  }
  if (!error.empty()) {
    rozmowa.message(error, std::string(kFailedCaption), Icon::Error);
    return ImportOutcome::Failed;
  }
  // The archive is made after the workbook has parsed without error and before the first write, so
  // a bad file does not trigger one.
  AutoArchiwum(kImportZNaboru);
  if (!zapytajOOdmiane(workbook->miejscowosci(), pytania, rozmowa)) {
    return ImportOutcome::Failed;
  }
  if (Status made = createUnit(unit, chosen->rodzaj); !made) {
    rozmowa.message(made.error(), std::string(kFailedCaption), Icon::Error);
    return ImportOutcome::Failed;
  }
  wait.ShowWaitWindowCancellable(false, "Proszę czekać", 1, 1, 0);
  ImportRun run;
  std::string failure;
  bool cancelled = false;
  {
    WaitWindowGuard closes(wait);
    for (const TKlasa& klasa : workbook->klasy()) {
      std::string folder = klasa.nazwa;
      if (Status made = TFileFunctions::ZapewnijKlase(unit, folder); !made) {
        failure = "Klasa " + klasa.nazwa + ": " + made.error();
        break;
      }
      // The progress bar covers one class at a time and starts again for the next.
      wait.SetWaitMaxima(static_cast<int>(klasa.uczniowie.size()), 0);
      wait.ResetWaitProgress();
      wait.SetWaitMessage("Klasa: " + klasa.nazwa);
      for (const TUczen& uczen : klasa.uczniowie) {
        // Cancelling is noticed between students, so the one being imported is always finished
        // first.
        if (wait.WaitCancelled()) {
          cancelled = true;
          break;
        }
        // importStudent takes the class by reference and may change it; a fresh copy for each
        // student keeps such a change from reaching the next one.
        std::string target = folder;
        if (Status imported = importStudent(uczen, unit, target, run, rozmowa); !imported) {
          failure = "Nie można zaimportować ucznia " +
                    obetnij(uczen.nazwisko + " " + uczen.imiona) + " (klasa " + klasa.nazwa +
                    "): " + imported.error();
          break;
        }
        wait.StepWaitProgress();
      }
      // The breaks above leave only the student loop; this one ends the class loop as well.
      if (cancelled || !failure.empty()) {
        break;
      }
    }
    // Runs after success, failure and cancelling alike, while the wait window is still open.
    zatwierdzPrzebieg(run, failure);
  }
  // A returned value means the run ended early and is passed on as the outcome; an empty one leads
  // to the success message.
  if (const auto ended =
          koniecPrzebiegu(cancelled, failure, kImportZNaboru, kFailedCaption, rozmowa)) {
    return *ended;
  }
  rozmowa.message("Import wykonany pomyślnie.", "Import zakończony.", Icon::Information);
  return ImportOutcome::Done;
}

}  // namespace cenzurka
