#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// A spreadsheet in the Excel 97-2003 format (.xls), read through freexl: the sheet names, the
// number of used rows of each sheet and the text of any cell. Dates come out as YYYY-MM-DD,
// whole numbers without a fraction.
class XlsWorkbook {
 public:
  XlsWorkbook();
  ~XlsWorkbook();
  XlsWorkbook(const XlsWorkbook&) = delete;
  XlsWorkbook& operator=(const XlsWorkbook&) = delete;

  // The message names the file and says what is wrong, in Polish.
  Status open(const std::filesystem::path& file);
  bool isOpen() const { return handle_ != nullptr; }

  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  const std::string& sheetName(int sheet) const {
    return sheets_[static_cast<std::size_t>(sheet)].name;
  }
  // Rows from 0 to rowCount - 1 are used.
  unsigned rowCount(int sheet) const { return sheets_[static_cast<std::size_t>(sheet)].rows; }
  // The cell's text; empty outside the used range. False when the file cannot be read there.
  bool cell(int sheet, unsigned row, unsigned column, std::string& text);

 private:
  struct Sheet {
    std::string name;
    unsigned rows = 0;
    unsigned columns = 0;
  };

  const void* handle_ = nullptr;
  int active_ = -1;
  std::vector<Sheet> sheets_;
};

// Largest workbook an import reads.
inline constexpr std::uintmax_t kXlsMaxBytes = 64u * 1024u * 1024u;

}  // namespace cenzurka
