/*
 * Builds the rows of the printing view from student files on disk and turns the ticked ones into
 * input for a print job. Reloading the grid reads every document again but keeps the selection,
 * because ticks are carried over by file path.
 */
#include "printing/print_grid.h"

#include <algorithm>
#include <cstdio>

#include "store/file_functions.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "store/xml_parser.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace fs = std::filesystem;

PrintGridRow printGridRow(const fs::path& plik, std::string_view klasa,
                          std::string_view nazwiskoImie) {
  PrintGridRow row;
  row.plik = plik;
  row.klasa = klasa;
  row.nazwiskoImie = nazwiskoImie;
  TXMLParser document;
  // The row keeps its path, class and name when loading fails. Its templates stay empty, so
  // ticking it makes checkTemplatesAssigned stop the job.
  if (!document.load(plik))
    return row;
  row.wzor = TWzoryFunctions::WzorUcznia(plik);
  row.wzorArkusza = TWzoryFunctions::WzorArkuszaUcznia(plik);
  // Negative numbers are raised to 0, the row's value for no number.
  row.numer = std::max(registerNumber(document), 0);
  row.gotowe = document.locked();
  row.srednia = averageGrade(document);
  return row;
}

std::vector<PrintGridRow> loadPrintGrid(std::string_view unit, const std::vector<fs::path>& ticked,
                                        Rozmowa& rozmowa) {
  std::vector<PrintGridRow> rows;
  for (const std::string& klasa : TFileFunctions::ListujKlasy(unit)) {
    for (const std::string& fileName : TFileFunctions::ListujUczniow(unit, klasa, rozmowa)) {
      const fs::path plik = classFolder(unit, klasa) / fsPath(fileName);
      PrintGridRow row = printGridRow(plik, klasa, utf8(plik.stem()));
      // Path equality compares the spelling, so a ticked path must be built the same way as `plik`
      // to match.
      row.zaznaczony = std::find(ticked.begin(), ticked.end(), plik) != ticked.end();
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

std::vector<PrintRow> tickedPrintRows(const std::vector<PrintGridRow>& rows, PrintKind kind) {
  std::vector<PrintRow> printRows;
  for (const PrintGridRow& row : rows) {
    if (row.zaznaczony)
      printRows.push_back({row.plik, kind == PrintKind::Certificate ? row.wzor : row.wzorArkusza});
  }
  return printRows;
}

std::string averageCell(double srednia, char separator) {
  char text[40];
  // With a comma as separator 4.50 gives "4,5" and 4.0 gives just "4".
  std::snprintf(text, sizeof text, "%.15g", srednia);
  std::string cell = text;
  // printf follows the C locale, which the program never changes from "C".
  std::replace(cell.begin(), cell.end(), '.', separator);
  return cell;
}

}  // namespace cenzurka
