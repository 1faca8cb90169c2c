#pragma once

#include <filesystem>

#include "store/status.h"

namespace cenzurka {

class TAbsReport;

// The report as an XLSX workbook (libxlsxwriter): one sheet per bound table, named by the
// table, with the field names in its first row and numbers as numbers, and a sheet "Zmienne"
// of the variables. Written beside the target and renamed over it; a new file is readable by
// its owner only.
Status writeReportXlsx(const TAbsReport& report, const std::filesystem::path& target);

}  // namespace cenzurka
