#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// A spreadsheet in the Excel 97-2003 format (.xls), read through freexl: the sheet names, the
// number of used rows of each sheet and the text of any cell. Dates come out as YYYY-MM-DD,
// whole numbers without a fraction. The library reads the file in its own process (cenzurka-xls
// beside the program), so that a workbook made to break it cannot harm the program: such a file
// is only refused.
class XlsWorkbook {
 public:
  // The message names the file and says what is wrong, in Polish.
  Status open(const std::filesystem::path& file);

  int sheetCount() const { return static_cast<int>(sheets_.size()); }
  const std::string& sheetName(int sheet) const {
    return sheets_[static_cast<std::size_t>(sheet)].name;
  }
  // Rows from 0 to rowCount - 1 are used.
  unsigned rowCount(int sheet) const { return sheets_[static_cast<std::size_t>(sheet)].rows; }
  // The cell's text; empty outside the used range and for an empty cell.
  std::string cell(int sheet, unsigned row, unsigned column) const;

 private:
  struct Sheet {
    std::string name;
    unsigned rows = 0;
    std::map<std::pair<unsigned, unsigned>, std::string> cells;  // (row, column) -> text
  };

  Status load(const std::string& bytes, const std::string& fileName);

  std::vector<Sheet> sheets_;
};

// Largest workbook an import reads.
inline constexpr std::uintmax_t kXlsMaxBytes = 64u * 1024u * 1024u;

}  // namespace cenzurka
