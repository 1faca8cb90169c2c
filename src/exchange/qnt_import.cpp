/*
 * Imports students from the HTML table that the QNT program writes. qntDoXml edits the page as
 * text until it can be parsed as XML, importujQnt collects the table rows, and checkRows tests
 * them all before the first document is written, so a malformed row stops the import early.
 * Questions to the user and the archive follow, then importRow fills one document per student
 * inside a shared ImportRun. Cells are found by position alone, counted from 1.
 */
#include "exchange/qnt_import.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>
#include <vector>

#include "exchange/address_lines.h"
#include "exchange/foreign_xml.h"
#include "exchange/import_run.h"
#include "filling/declension.h"
#include "registry/auto_archive.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kErrorCaption = "Błąd importu";
// The cells a student row needs, counted from 1.
constexpr std::size_t kCells = 23;

// Two bytes QNT writes for one Polish letter, and that letter in Windows-1250.
constexpr std::array<std::pair<std::string_view, char>, 12> kRepairs = {{
    {"\xC2\x9C", '\x9C'},  // ś
    {"\xC4\x99", '\xEA'},  // ę
    {"\xC3\xB3", '\xF3'},  // ó
    {"\xC5\x82", '\xB3'},  // ł
    {"\xC4\x87", '\xE6'},  // ć
    {"\xC5\x84", '\xF1'},  // ń
    {"\xC5\xA1", '\xB9'},  // ą
    {"\xC2\x8C", '\x8C'},  // Ś
    {"\xC5\xBB", '\xAF'},  // Ż
    {"\xC5\xBC", '\xBF'},  // ż
    {"\xC2\x9F", '\x9F'},  // ź
    {"\xC5\x81", '\xA3'},  // Ł
}};

// Continues after the replaced part, so inserted text is not searched again. The searched text
// must not be empty, or the position would never advance.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string result;
  std::size_t start = 0;
  for (std::size_t found = text.find(from); found != std::string::npos;
       found = text.find(from, start)) {
    result.append(text, start, found - start);
    result.append(to);
    start = found + from.size();
  }
  result.append(text, start);
  text = std::move(result);
}

// Folds just the letters A to Z, so "</TITLE>" matches "</title>" while bytes of Polish letters
// are compared as they are. Returns a byte offset.
std::size_t findNoCase(std::string_view text, std::string_view what) {
  const auto found =
      std::search(text.begin(), text.end(), what.begin(), what.end(), [](char a, char b) {
        const auto lower = [](char c) {
          return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        };
        return lower(a) == lower(b);
      });
  return found == text.end() ? std::string_view::npos
                             : static_cast<std::size_t>(found - text.begin());
}

// Cell `n` (from 1) of a row that has it.
std::string cell(const std::vector<xmlNode*>& cells, std::size_t n) {
  return elementText(cells[n - 1]);
}

struct QntRow {
  xmlNode* tr = nullptr;
  std::vector<xmlNode*> cells;
  // A row counts as a student when it has both a unit code (cell 21) and a class (cell 23), the
  // two things needed to place the document. Other rows are passed over without an error.
  bool imported() const { return !cell(cells, 21).empty() && !cell(cells, 23).empty(); }
};

Status checkRows(const ForeignXml& xml, const std::vector<QntRow>& rows) {
  for (const QntRow& row : rows) {
    const std::string at = miejsceWPliku(xml.fileName(), row.tr);
    // Must come before imported(), which reads cells 21 and 23. It covers rows that are not
    // imported too, since importujQnt reads the birthplace from cell 6 of every row.
    if (row.cells.size() < kCells) {
      return Status::failure(at + "wiersz tabeli ma " + std::to_string(row.cells.size()) +
                             " komórek, a dane ucznia zajmują " + std::to_string(kCells) + ".");
    }
    if (!row.imported()) {
      continue;
    }
    if (cell(row.cells, 2).empty() || cell(row.cells, 3).empty()) {
      return Status::failure(at + "uczeń bez nazwiska lub imienia (komórki 2 i 3).");
    }
    const std::string born = cell(row.cells, 5);
    // An empty birth date is accepted; a filled one must be an ISO date, and the message quotes it
    // with the student's name.
    if (!born.empty() && !czyDataIso(born)) {
      return Status::failure(at + "data urodzenia \"" + born + "\" ucznia " + cell(row.cells, 2) +
                             " " + cell(row.cells, 3) + " nie ma postaci RRRR-MM-DD.");
    }
  }
  return Status::ok();
}

AdresCzesci addressOf(const std::vector<xmlNode*>& cells) {
  AdresCzesci adres;
  adres.kod = cell(cells, 10);
  adres.poczta = cell(cells, 11);
  adres.miejscowosc = cell(cells, 12);
  adres.ulica = cell(cells, 13);
  adres.numerDomu = cell(cells, 14);
  adres.numerLokalu = cell(cells, 15);
  return adres;
}

// Expects a row that passed checkRows. A student who cannot be prepared ends the method before any
// field is written; otherwise the document is filled and then handed to the run by zapisz().
Status importRow(const std::vector<xmlNode*>& cells, const std::string& unit, ImportRun& run,
                 Rozmowa& rozmowa) {
  std::string klasa = cell(cells, 23);
  const std::string name = cell(cells, 2) + " " + cell(cells, 3);
  ImportowanyUczen importowany;
  if (Status opened = przygotujUcznia(unit, klasa, name, name, run, rozmowa, importowany);
      !opened) {
    return opened;
  }
  TXMLParser& doc = importowany.dokument();
  // Passes true for everything but "M", an empty cell included.
  zapiszKoncowki(doc, cell(cells, 9) != "M");
  zapiszDateUrodzenia(doc, cell(cells, 5));
  const std::string place = cell(cells, 6);
  // The locative is formed just for a filled place; an empty cell clears both birthplace fields.
  doc.writeField("./uczen/miejscowosc_urodzenia", place.empty() ? "" : locativeOf(place));
  doc.writeField("./uczen/miejscowosc_urodzenia_m", place);
  doc.writeField("./uczen/wojewodztwo_urodzenia", cell(cells, 7));
  doc.writeField(pola::kPesel, cell(cells, 8));
  zapiszNumerUcznia(doc, cell(cells, 22));
  doc.writeField("./uczen/numer_w_dzienniku", cell(cells, 19));
  doc.writeField("./uczen/arkusz_ocen/adres_zamieszkania_ucznia",
                 obetnij(adresWedlugQnt(addressOf(cells))));
  doc.writeField("./import_z_dziennika", "NIE");
  return importowany.zapisz(run);
}

}  // namespace

Status qntDoXml(std::string_view html, const std::string& fileName, std::string& xml) {
  const std::size_t title = findNoCase(html, "</title>");
  if (title == std::string_view::npos) {
    return Status::failure("Plik " + fileName +
                           " nie jest plikiem programu QNT: brak nagłówka strony (</title>).");
  }
  // Everything up to and including the title's closing tag, eight characters long, is replaced by
  // an XML declaration. It already says UTF-8, which becomes true with the conversion at the end.
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\" ?>" +
                     std::string(html.substr(title + 8));
  // Completes a closing table tag that breaks off after "</T" with two characters behind it:
  // "</T\r\n" becomes "</TABLE>\r\n".
  if (text.size() >= 5 && text.compare(text.size() - 5, 3, "</T") == 0) {
    text.insert(text.size() - 2, "ABLE>");
  }
  // XML does not allow attributes without quotes or without a value, so the ones QNT writes are
  // removed before parsing.
  for (std::string_view attributes :
       {" CELLSPACING=1 CELLPADDING=1 BORDER WIDTH=3388", " ALIGN=right", " COLSPAN=2"}) {
    replaceAll(text, attributes, "");
  }
  // Has to precede cp1250ToUtf8: the pair C4 99 becomes the single byte EA, which then converts to
  // "ę". Left as a pair, it would convert to two wrong characters.
  for (const auto& [bytes, letter] : kRepairs) {
    replaceAll(text, bytes, std::string_view(&letter, 1));
  }
  const std::size_t firstRow = text.find("<TR>");
  const std::size_t firstRowEnd =
      firstRow == std::string::npos ? std::string::npos : text.find("</TR>", firstRow);
  if (firstRowEnd == std::string::npos) {
    return Status::failure("Plik " + fileName +
                           " nie jest plikiem programu QNT: nie zawiera tabeli uczniów.");
  }
  // Cuts out the first row with its closing tag, five characters long. The row after it is the
  // heading that importujQnt skips.
  text.erase(firstRow, firstRowEnd + 5 - firstRow);
  xml = cp1250ToUtf8(text);
  return Status::ok();
}

ImportOutcome importujQnt(const fs::path& file, PytaniaImportu& pytania, Rozmowa& rozmowa) {
  const std::string fileName = utf8(file.filename());
  std::string html;
  std::string text;
  ForeignXml xml;
  Status readable = czytajPlikObcy(file, html);
  if (readable) {
    readable = qntDoXml(html, fileName, text);
  }
  if (readable) {
    readable = xml.parse(text, fileName);
  }
  if (!readable) {
    rozmowa.message(readable.error(), std::string(kErrorCaption), Icon::Error);
    return ImportOutcome::Failed;
  }
  const std::vector<xmlNode*> trs = elementsNamed(xml.root(), "TR");
  // One row is the heading, so at least two are needed for a student.
  if (trs.size() < 2) {
    rozmowa.message("Nie znaleziono danych uczniów w podanym pliku.", std::string(kErrorCaption),
                    Icon::Error);
    return ImportOutcome::Failed;
  }
  // The first row left is a heading, never read.
  std::vector<QntRow> rows;
  for (std::size_t i = 1; i < trs.size(); ++i) {
    rows.push_back({trs[i], childElements(trs[i], "TD")});
  }
  if (Status checked = checkRows(xml, rows); !checked) {
    rozmowa.message(checked.error(), std::string(kErrorCaption), Icon::Error);
    return ImportOutcome::Failed;
  }
  std::vector<std::string> places;
  for (const QntRow& row : rows) {
    places.push_back(cell(row.cells, 6));
  }
  // Asked once for the birthplaces of the whole table and before the archive, so stopping here
  // leaves the documents unchanged.
  if (!zapytajOOdmiane(places, pytania, rozmowa)) {
    return ImportOutcome::Failed;
  }
  AutoArchiwum(kImportZQNT);
  WaitWindow& wait = rozmowa.waitWindow();
  wait.ShowWaitWindowCancellable(false, "Proszę czekać", 1, static_cast<int>(trs.size()) - 2, 0);
  ImportRun run;
  // Remembers units already prepared, so a code shared by many students is resolved once per run.
  std::map<std::string, std::string> units;  // unit code -> the unit's folder name
  bool cancelled = false;
  std::string failure;
  {
    WaitWindowGuard closes(wait);
    for (const QntRow& row : rows) {
      // Tested between rows, so a cancelled run does not leave a student half filled.
      if (wait.WaitCancelled()) {
        cancelled = true;
        break;
      }
      if (row.imported()) {
        const std::string code = cell(row.cells, 21);
        auto unit = units.find(code);
        Status imported = Status::ok();
        if (unit == units.end()) {
          std::string name = pytania.nazwaPlacowki(code);
          imported = ZapewnijJednostke(name, pytania);
          if (imported) {
            // Stored after the unit has been prepared, so importRow below is reached with a valid
            // iterator; a failure skips it and ends the loop.
            unit = units.emplace(code, name).first;
          }
        }
        if (imported) {
          imported = importRow(row.cells, unit->second, run, rozmowa);
        }
        if (!imported) {
          failure = miejsceWPliku(fileName, row.tr) + "nie można zaimportować ucznia " +
                    cell(row.cells, 2) + " " + cell(row.cells, 3) + ": " + imported.error();
          break;
        }
      }
      // Rows without a unit code or class also move the progress on.
      wait.StepWaitProgress();
    }
    // Reached after a full run, a cancellation and a failure alike, while the wait window is still
    // open.
    zatwierdzPrzebieg(run, failure);
  }
  // A value means the run was cut short and gives the outcome to return; without one the success
  // message follows.
  if (const auto ended = koniecPrzebiegu(cancelled, failure, kImportZQNT, kErrorCaption, rozmowa)) {
    return *ended;
  }
  rozmowa.message("Import wykonany pomyślnie. Należy ponownie uruchomić program.", "Koniec importu",
                  Icon::Information);
  return ImportOutcome::Done;
}

}  // namespace cenzurka
