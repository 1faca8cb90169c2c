#pragma once

#include <filesystem>
#include <string>

#include "store/status.h"

namespace cenzurka {

class TAbsReport;

// The report as CSV for a Polish spreadsheet: ";" between fields, "," in decimal numbers; each
// bound table with its field names in the first line, an empty line between tables, then the
// variables as name;value.
std::string reportCsv(const TAbsReport& report);

// A file the user asked for, readable by its owner only.
Status writeReportFile(const std::filesystem::path& target, const std::string& bytes);

}  // namespace cenzurka
