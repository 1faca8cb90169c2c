// cenzurka-xls WORKBOOK.xls: the workbook's sheets and cells read through freexl, reported on
// standard output (platform/xls_report.h). The program runs it on foreign workbooks so that a
// file made to break the library ends only this process.
#include <freexl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/xls_report.h"

namespace {

using namespace cenzurka::xls;

// A number as a user reads it in the cell: whole numbers (PESEL, postcodes typed as numbers)
// without a fraction.
std::string numberText(double value) {
  char text[64];
  // Beyond 1e15 a double goes through "%.15g", whose 15 digits hide binary rounding: 0.1 + 0.2
  // gives "0.3", while 12345678901.0 takes the first branch and gives "12345678901".
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.15g", value);
  }
  return text;
}

// Cell types not listed give an empty text, which readWorkbook() treats like an empty cell.
std::string cellText(const FreeXL_CellValue& value) {
  switch (value.type) {
    case FREEXL_CELL_INT:
      return std::to_string(value.value.int_value);
    case FREEXL_CELL_DOUBLE:
      return numberText(value.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      return value.value.text_value != nullptr ? value.value.text_value : "";
    default:
      return {};
  }
}

int readWorkbook(const void* handle, std::string& out) {
  unsigned int password = 0;
  // A workbook whose password state cannot be read counts as protected too.
  if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK ||
      password != FREEXL_BIFF_PLAIN) {
    return kPassword;
  }
  unsigned int count = 0;
  if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
    return kSheets;
  }
  for (unsigned int i = 0; i < count; ++i) {
    const auto index = static_cast<unsigned short>(i);
    const char* name = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK ||
        freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
      return kSheets;
    }
    // The sheet record comes before its cells, because a 'C' record does not name its sheet. A
    // sheet "A" with 2 rows takes 10 bytes: the tag, length 1, the letter, then the number 2.
    out += 'S';
    putText(out, name != nullptr ? name : "");
    putNumber(out, rows);
    for (unsigned int row = 0; row < rows; ++row) {
      for (unsigned short column = 0; column < columns; ++column) {
        FreeXL_CellValue value;
        if (freexl_get_cell_value(handle, row, column, &value) != FREEXL_OK) {
          return kSheets;
        }
        const std::string text = cellText(value);
        // Empty cells leave no record, which keeps the report of a sparse sheet short.
        if (!text.empty()) {
          out += 'C';
          putNumber(out, row);
          putNumber(out, column);
          putText(out, text);
        }
      }
    }
  }
  return kRead;
}

bool writeAll(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // A pipe may take only part of the bytes, so the next round continues after those already
    // written.
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Użycie: cenzurka-xls SKOROSZYT.xls\n", stderr);
    return kUsage;
  }
  const void* handle = nullptr;
  if (freexl_open(argv[1], &handle) != FREEXL_OK) {
    return kNotXls;
  }
  // The report is gathered whole before anything is written: a workbook that fails halfway sends
  // no records, only its exit code.
  std::string report;
  const int result = readWorkbook(handle, report);
  freexl_close(handle);
  // A failed write has no code of its own. It must not end as kRead, or the reader would accept a
  // report cut short.
  if (result == kRead && !writeAll(report)) {
    return kSheets;
  }
  return result;
}
