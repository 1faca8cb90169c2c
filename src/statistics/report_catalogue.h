#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "statistics/abs_report.h"

namespace cenzurka {

enum class ReportKind {
  ZestawienieSwiadectw,  // "Wykaz świadectw"
  RankingKlas,
  SrednieWKlasie,
  RankingUczniow,
  OcenyUcznia,
};

// One leaf of the report tree.
struct ReportEntry {
  ReportKind kind;
  std::string_view grupa;      // group of the tree
  std::string_view raport;     // leaf caption
  std::string_view strona;     // caption of its parameter page
  std::string_view polecenie;  // name on the command line
};

const std::vector<ReportEntry>& reportEntries();
const ReportEntry& reportEntry(ReportKind kind);
std::optional<ReportKind> reportKindByCommand(std::string_view name);

std::unique_ptr<TAbsReport> makeReport(ReportKind kind);

}  // namespace cenzurka
