#include "platform/xls_workbook.h"

#include <freexl.h>

#include <cmath>
#include <cstdio>
#include <system_error>

#include "store/paths.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// A number as a user reads it in the cell: whole numbers (PESEL, postcodes typed as numbers)
// without a fraction.
std::string numberText(double value) {
  char text[64];
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(text, sizeof text, "%.0f", value);
  } else {
    std::snprintf(text, sizeof text, "%.15g", value);
  }
  return text;
}

}  // namespace

XlsWorkbook::XlsWorkbook() = default;

XlsWorkbook::~XlsWorkbook() {
  if (handle_ != nullptr) {
    freexl_close(handle_);
  }
}

Status XlsWorkbook::open(const fs::path& file) {
  const std::string name = utf8(file.filename());
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) {
    return Status::failure("Nie można odczytać pliku " + name + ".");
  }
  if (size > kXlsMaxBytes) {
    return Status::failure("Plik " + name + " jest zbyt duży, by mógł być plikiem importu.");
  }
  const void* handle = nullptr;
  if (freexl_open(file.c_str(), &handle) != FREEXL_OK) {
    if (handle != nullptr) {
      freexl_close(handle);
    }
    return Status::failure("Plik " + name + " nie jest skoroszytem programu Excel (xls).");
  }
  handle_ = handle;
  unsigned int password = 0;
  if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &password) != FREEXL_OK ||
      password != FREEXL_BIFF_PLAIN) {
    return Status::failure("Skoroszyt " + name + " jest chroniony hasłem.");
  }
  unsigned int count = 0;
  if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
    return Status::failure("Nie można odczytać arkuszy skoroszytu " + name + ".");
  }
  for (unsigned int i = 0; i < count; ++i) {
    const auto index = static_cast<unsigned short>(i);
    const char* sheetName = nullptr;
    Sheet sheet;
    unsigned short columns = 0;
    if (freexl_get_worksheet_name(handle_, index, &sheetName) != FREEXL_OK ||
        freexl_select_active_worksheet(handle_, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle_, &sheet.rows, &columns) != FREEXL_OK) {
      return Status::failure("Nie można odczytać arkusza nr " + std::to_string(i + 1) +
                             " skoroszytu " + name + ".");
    }
    sheet.name = sheetName != nullptr ? sheetName : "";
    sheet.columns = columns;
    active_ = static_cast<int>(i);
    sheets_.push_back(sheet);
  }
  return Status::ok();
}

bool XlsWorkbook::cell(int sheet, unsigned row, unsigned column, std::string& text) {
  text.clear();
  if (handle_ == nullptr || sheet < 0 || sheet >= sheetCount()) {
    return false;
  }
  const Sheet& info = sheets_[static_cast<std::size_t>(sheet)];
  if (row >= info.rows || column >= info.columns) {
    return true;
  }
  if (sheet != active_) {
    if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(sheet)) != FREEXL_OK) {
      return false;
    }
    active_ = sheet;
  }
  FreeXL_CellValue value;
  if (freexl_get_cell_value(handle_, row, static_cast<unsigned short>(column), &value) !=
      FREEXL_OK) {
    return false;
  }
  switch (value.type) {
    case FREEXL_CELL_INT:
      text = std::to_string(value.value.int_value);
      break;
    case FREEXL_CELL_DOUBLE:
      text = numberText(value.value.double_value);
      break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
      text = value.value.text_value != nullptr ? value.value.text_value : "";
      break;
    default:
      break;
  }
  return true;
}

}  // namespace cenzurka
