#pragma once

#include <string>

#include "statistics/report_catalogue.h"

namespace cenzurka {

struct CommandContext;

enum class ReportOutput { Json, Pdf, Xlsx, Csv, Html };

// cenzurka-cli report, independent of how the command line was read.
struct ReportOptions {
  ReportKind kind = ReportKind::RankingKlas;
  std::string unit;
  std::string klasa;
  std::string level;
  bool levelGiven = false;  // class-ranking only
  std::string student;
  bool simple = false;
  bool noReligion = false;
  std::string date;  // "yyyy-mm-dd"; empty: today
  ReportOutput output = ReportOutput::Json;
  std::string out;
};

// Runs the report and writes or prints its result; an exit code of ExitCode.
int runReportCommand(const ReportOptions& options, CommandContext& context);

}  // namespace cenzurka
