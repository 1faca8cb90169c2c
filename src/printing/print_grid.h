#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_list.h"

namespace cenzurka {

class Rozmowa;

// One row of the printing view's student grid.
struct PrintGridRow {
  int numer = 0;  // journal number; 0 when the sheet holds none
  std::string klasa;
  bool zaznaczony = false;
  std::string nazwiskoImie;
  std::string wzor;         // certificate template
  std::string wzorArkusza;  // record-sheet template
  std::filesystem::path plik;
  bool gotowe = false;
  double srednia = 0.0;
};

// The row of one student document; a file that does not load gives empty values.
PrintGridRow printGridRow(const std::filesystem::path& plik, std::string_view klasa,
                          std::string_view nazwiskoImie);

// All students of `unit`, classes in name order and within a class in the order of its file
// list. Rows whose file is one of `ticked` stay ticked.
std::vector<PrintGridRow> loadPrintGrid(std::string_view unit,
                                        const std::vector<std::filesystem::path>& ticked,
                                        Rozmowa& rozmowa);

// The ticked rows with the template of the printed kind, in row order.
std::vector<PrintRow> tickedPrintRows(const std::vector<PrintGridRow>& rows, PrintKind kind);

// An average in general number format (up to 15 significant digits, no trailing zeros) with the
// given decimal separator, as the "Średnia" column and the lists show it.
std::string averageCell(double srednia, char separator);

}  // namespace cenzurka
