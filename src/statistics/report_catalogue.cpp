/*
 * Ties each report kind to its captions, its command-line name and the class that builds it. The
 * lookups share one table, while makeReport() has its own switch, so a new kind needs an entry in
 * both.
 */
#include "statistics/report_catalogue.h"

#include "statistics/certificate_summary.h"
#include "statistics/class_averages.h"
#include "statistics/class_ranking.h"
#include "statistics/student_grades.h"
#include "statistics/student_ranking.h"

namespace cenzurka {

const std::vector<ReportEntry>& reportEntries() {
  // Built once, on first use, so references to the entries stay valid between calls; the views in
  // them point to string literals.
  static const std::vector<ReportEntry> entries = {
      {ReportKind::ZestawienieSwiadectw, "Świadectwa", "Wykaz świadectw", "Zestawienie Świadectw",
       "certificates"},
      {ReportKind::RankingKlas, "Klasy", "Ranking klas", "Klasy", "class-ranking"},
      {ReportKind::SrednieWKlasie, "Klasy", "Zestawienie średnich w klasie", "Średnie w klasie",
       "class-averages"},
      {ReportKind::RankingUczniow, "Uczniowie", "Ranking uczniów", "Ranking uczniów",
       "student-ranking"},
      {ReportKind::OcenyUcznia, "Ocenianie opisowe", "Oceny ucznia", "Oceny opisowe ucznia",
       "student-grades"},
  };
  return entries;
}

const ReportEntry& reportEntry(ReportKind kind) {
  for (const ReportEntry& entry : reportEntries()) {
    if (entry.kind == kind) {
      return entry;
    }
  }
  // A kind without an entry gets the first one, since a reference must refer to something.
  return reportEntries().front();
}

std::optional<ReportKind> reportKindByCommand(std::string_view name) {
  for (const ReportEntry& entry : reportEntries()) {
    // The match is exact: "certificates" is found, "Certificates" gives nullopt.
    if (entry.polecenie == name) {
      return entry.kind;
    }
  }
  return std::nullopt;
}

std::unique_ptr<TAbsReport> makeReport(ReportKind kind) {
  // Without a default label, compilers can warn about a kind that has no case; nullptr is left for
  // values outside the enumeration.
  switch (kind) {
    case ReportKind::ZestawienieSwiadectw:
      return std::make_unique<TFastRZestawienieSwiadectw>();
    case ReportKind::RankingKlas:
      return std::make_unique<TFastRRankingKlas>();
    case ReportKind::SrednieWKlasie:
      return std::make_unique<TFastRSrednieWKlasie>();
    case ReportKind::RankingUczniow:
      return std::make_unique<TFastRRankingUczniow>();
    case ReportKind::OcenyUcznia:
      return std::make_unique<TFastROcenyUcznia>();
  }
  return nullptr;
}

}  // namespace cenzurka
