#pragma once

#include <string>

namespace cenzurka {

struct CommandContext;

enum class ReportOutput { None, Json, Pdf, Xlsx, Csv, Html };

// cenzurka-cli report, independent of how the command line was read.
struct ReportOptions {
  std::string name;  // certificates, class-ranking, class-averages, student-ranking, ...
  std::string unit;
  std::string klasa;
  std::string level;
  bool levelGiven = false;
  std::string student;
  bool simple = false;
  bool noReligion = false;
  std::string date;  // "yyyy-mm-dd"; empty: today
  ReportOutput output = ReportOutput::None;
  std::string out;
};

// Runs the report and writes or prints its result; an exit code of ExitCode.
int runReportCommand(const ReportOptions& options, CommandContext& context);

}  // namespace cenzurka
