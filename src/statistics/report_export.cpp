/*
 * Builds the CSV text of a report and writes export bytes to disk, as two independent steps. Cells
 * go through csvValue, which sets the decimal sign and then hands over to csvField for quoting,
 * while names go to csvField directly. writeReportFile knows nothing of the format and takes any
 * bytes.
 */
#include "statistics/report_export.h"

#include "statistics/abs_report.h"
#include "store/atomic_file.h"
#include "store/paths.h"

namespace cenzurka {
namespace {

std::string csvField(const std::string& text) {
  // Only text with a separator, quote or line break is quoted, and inner quotes are doubled: a;b
  // gives "a;b" and x"y gives "x""y".
  if (text.find_first_of(";\"\r\n") == std::string::npos) {
    return text;
  }
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') {
      quoted += '"';
    }
  }
  return quoted + "\"";
}

std::string csvValue(const ReportValue& value) {
  std::string text = reportValueText(value);
  // Only real numbers change, so 4.5 becomes 4,5 while a text cell "4.5" keeps its dot. The comma
  // is no separator here and needs no quoting.
  if (std::holds_alternative<double>(value)) {
    for (char& c : text) {
      if (c == '.') {
        c = ',';
      }
    }
  }
  return csvField(text);
}

}  // namespace

std::string reportCsv(const TAbsReport& report) {
  std::string csv;
  for (const ReportBinding& binding : report.bindings()) {
    const TMemTable& table = *binding.tabela;
    for (std::size_t f = 0; f < table.pola().size(); ++f) {
      csv += (f == 0 ? "" : ";") + csvField(table.pola()[f].nazwa);
    }
    csv += "\r\n";
    for (const auto& row : table.wiersze()) {
      for (std::size_t f = 0; f < row.size(); ++f) {
        csv += (f == 0 ? "" : ";") + csvValue(row[f]);
      }
      csv += "\r\n";
    }
    csv += "\r\n";
  }
  csv += "zmienna;wartość\r\n";
  for (const TZmiennaRaportu& zmienna : report.zmienne().wszystkie()) {
    csv += csvField(zmienna.nazwa) + ";" + csvValue(zmienna.wartosc) + "\r\n";
  }
  return csv;
}

Status writeReportFile(const std::filesystem::path& target, const std::string& bytes) {
  std::error_code error;
  // Asked before the write, because afterwards the target exists either way. Only a newly created
  // file gets its permissions set below.
  const bool existed = std::filesystem::exists(target, error);
  if (Status written = writeFileAtomically(target, bytes); !written) {
    return written;
  }
  if (!existed) {
    std::filesystem::permissions(
        target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
        std::filesystem::perm_options::replace, error);
  }
  return Status::ok();
}

}  // namespace cenzurka
