// cenzurka-cli report: the statistics reports, printed to PDF or exported.
#include "cli/report_command.h"

#include <stdlib.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "platform/pdf_converter.h"
#include "statistics/report_catalogue.h"
#include "statistics/report_document.h"
#include "statistics/report_export.h"
#include "statistics/report_layout.h"
#include "statistics/report_numbers.h"
#include "statistics/report_run.h"
#include "statistics/student_grades.h"
#include "statistics/xlsx_export.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

// The local calendar date in the form --date accepts, such as 2024-05-01: ten characters and the
// terminator, which fit the buffer of 16.
std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// Names the user gave that do not exist are refused here, before the report runs; empty ones are
// left to the report's own warnings.
bool namesExist(const ReportOptions& options, ReportKind kind, CommandContext& context) {
  Rozmowa& rozmowa = context.rozmowa;
  // With no unit there is nothing to check a class, level or student against, so the remaining
  // checks are skipped as well.
  if (options.unit.empty())
    return true;
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  if (!contains(units, options.unit)) {
    rozmowa.message("Nie ma jednostki " + inQuotes(options.unit) + ".", "Nieznana jednostka",
                    Icon::Error);
    return false;
  }
  const std::vector<std::string> classes = TFileFunctions::ListujKlasy(options.unit);
  // The class ranking works on a level, not on one class, so this branch returns without looking
  // at options.klasa. The level is compared just when it was given and is not empty, against the
  // levels poziomyKlas draws from the unit's classes.
  if (kind == ReportKind::RankingKlas) {
    if (options.levelGiven && !options.level.empty() &&
        !contains(poziomyKlas(classes), options.level)) {
      rozmowa.message("W jednostce " + inQuotes(options.unit) + " nie ma klas poziomu " +
                          inQuotes(options.level) + ".",
                      "Nieznany poziom", Icon::Error);
      return false;
    }
    return true;
  }
  if (options.klasa.empty())
    return true;
  if (!contains(classes, options.klasa)) {
    rozmowa.message(
        "Nie ma klasy " + inQuotes(options.klasa) + " w jednostce " + inQuotes(options.unit) + ".",
        "Nieznana klasa", Icon::Error);
    return false;
  }
  // The student is checked for this one kind of report. The list holds students with a descriptive
  // certificate, so one who is in the class but has another certificate is refused too.
  if (kind == ReportKind::OcenyUcznia && !options.student.empty() &&
      !contains(uczniowieZOpisowymSwiadectwem(options.unit, options.klasa, rozmowa),
                options.student)) {
    rozmowa.message("W klasie " + inQuotes(options.klasa) + " nie ma ucznia " +
                        inQuotes(options.student) +
                        " ze świadectwem opisowym; wydruk możliwy tylko dla uczniów ze "
                        "świadectwem opisowym.",
                    "Nieznany uczeń", Icon::Error);
    return false;
  }
  return true;
}

// Reports a failed status and passes it on as a bool, so callers can return without a message of
// their own.
bool writtenOrTold(const Status& written, CommandContext& context) {
  if (!written) {
    context.rozmowa.message(written.error(), "Błąd zapisu zestawienia", Icon::Error);
  }
  return static_cast<bool>(written);
}

// The rendered page as a PDF made by the converter from a private temporary file.
bool writePdf(const std::string& html, const std::string& pdf, CommandContext& context) {
  // mkstemps replaces the six X characters in place, so the pattern must be a writable string; the
  // 5 is the length of ".html", which has to stay behind them.
  std::string pattern = utf8(fs::temp_directory_path() / "cenzurka-zestawienie-XXXXXX.html");
  const int fd = ::mkstemps(pattern.data(), 5);
  if (fd < 0) {
    context.rozmowa.message("Nie można utworzyć pliku tymczasowego wydruku.",
                            "Błąd tworzenia wydruku", Icon::Error);
    return false;
  }
  ::close(fd);
  // The pattern now holds the real file name. The descriptor is closed because writeReportFile and
  // the converter both work by path, and the file already created keeps the name taken.
  const fs::path document = fsPath(pattern);
  bool made = writtenOrTold(writeReportFile(document, html), context);
  // The converter runs only when the page was written, and a non-zero result means failure.
  // Failures set made to false and do not return, so that the removal below is always reached.
  if (made && runPdfConverter(document, pdf, PrintOptions{}) != 0) {
    context.rozmowa.message("Nie można utworzyć pliku PDF " + inQuotes(pdf) + ".",
                            "Błąd tworzenia wydruku", Icon::Error);
    made = false;
  }
  std::error_code error;
  // A failed removal neither throws nor changes the result, as the PDF may already be finished.
  fs::remove(document, error);
  return made;
}

}  // namespace

// Expects options that are already parsed, with one output chosen. It checks the names, fills the
// parameters, prepares the report and sends it to that output; each step that fails ends the
// command with kRefused.
int runReportCommand(const ReportOptions& options, CommandContext& context) {
  const ReportKind kind = options.kind;
  if (!namesExist(options, kind, context))
    return kRefused;

  ReportParameters parameters;
  parameters.jednostka = options.unit;
  // One field serves two meanings: for the class ranking it carries the level, for the other kinds
  // the class. With --level 4 the report therefore receives "4" as its klasa.
  parameters.klasa = kind == ReportKind::RankingKlas ? options.level : options.klasa;
  parameters.uczen = options.student;
  parameters.wydrukProsty = options.simple;
  parameters.ocenaZReligii = !options.noReligion;
  parameters.data = options.date.empty() ? today() : options.date;
  const std::unique_ptr<TAbsReport> report = przygotujRaport(kind, parameters, context.rozmowa);
  // A null pointer means the report could not be prepared. It must be caught here, since the
  // outputs below dereference it.
  if (!report)
    return kRefused;

  switch (options.output) {
    case ReportOutput::Json:
      // JSON goes straight to the output stream and returns at once, because the shared ending
      // prints a file path and here there is none.
      context.out << reportJson(*report);
      return kSuccess;
    case ReportOutput::Csv:
      if (!writtenOrTold(writeReportFile(fsPath(options.out), reportCsv(*report)), context))
        return kRefused;
      break;
    case ReportOutput::Xlsx:
      if (!writtenOrTold(writeReportXlsx(*report, fsPath(options.out)), context))
        return kRefused;
      break;
    case ReportOutput::Html:
    case ReportOutput::Pdf: {
      const ReportPage page = renderReport(*report, context.rozmowa);
      // A missing layout is tested before the status and ends the command with no further message
      // from here; a failed status is reported by writtenOrTold.
      if (page.brakUkladu || !writtenOrTold(page.status, context))
        return kRefused;
      // Both outputs use the same rendered page: HTML is written to the target directly, while PDF
      // goes through the temporary file in writePdf.
      const bool written =
          options.output == ReportOutput::Html
              ? writtenOrTold(writeReportFile(fsPath(options.out), page.html), context)
              : writePdf(page.html, options.out, context);
      if (!written)
        return kRefused;
      break;
    }
  }
  context.out << options.out << '\n';
  return kSuccess;
}

int runReport(const std::vector<std::string>& arguments, CommandContext& context) {
  ReportOptions options;
  std::string name;
  std::string date;
  bool json = false;
  std::array<std::string, 4> files;  // --pdf, --xlsx, --csv, --html
  CommandParser parser("report");
  CLI::App& app = parser.app();
  app.add_option("ZESTAWIENIE", name)
      ->required()
      ->check(parser.because(
          CLI::Validator(
              [](std::string& given) {
                // CLI11 takes an empty string from a validator as acceptance and any other text as
                // failure. Unknown names stop here, which is what lets the kind be dereferenced
                // without a test after the parse.
                return reportKindByCommand(given) ? std::string() : std::string("report");
              },
              ""),
          [](const std::string& given) { return "nieznane zestawienie " + inQuotes(given); }));
  app.add_option("--unit", options.unit);
  const CLI::Option* klasa = app.add_option("--class", options.klasa);
  const CLI::Option* level = app.add_option("--level", options.level);
  app.add_option("--student", options.student);
  app.add_flag("--simple", options.simple);
  app.add_flag("--no-religion", options.noReligion);
  app.add_option("--date", options.date)
      ->check(parser.because(CLI::Validator(
                                 [](std::string& given) {
                                   // regex_match must cover the whole text, so "2024-5-1" and
                                   // "2024-05-01 " are refused. Just the shape is compared, not
                                   // the calendar.
                                   return std::regex_match(given,
                                                           std::regex(R"(\d{4}-\d{2}-\d{2})"))
                                              ? std::string()
                                              : std::string("date");
                                 },
                                 "RRRR-MM-DD"),
                             "data to RRRR-MM-DD"));
  // This array and outputs below are read by the same index and must keep the same order. The
  // files array is one shorter, because JSON has no file name.
  const std::array<ReportOutput, 5> kinds = {ReportOutput::Json, ReportOutput::Pdf,
                                             ReportOutput::Xlsx, ReportOutput::Csv,
                                             ReportOutput::Html};
  const std::array<const CLI::Option*, 5> outputs = {
      app.add_flag("--json", json), app.add_option("--pdf", files[0]),
      app.add_option("--xlsx", files[1]), app.add_option("--csv", files[2]),
      app.add_option("--html", files[3])};
  if (!parser.parse(arguments, context))
    return kBadUsage;
  std::size_t given = 0;
  // For --csv the index is 3, so the output is kinds[3] and the path files[2]. If several were
  // given the last would win, but the count then leads to a refusal below.
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (outputs[i]->count() > 0) {
      ++given;
      options.output = kinds[i];
      options.out = i == 0 ? std::string() : files[i - 1];
    }
  }
  if (given == 0)
    return parser.badUsage(context,
                           "podaj rodzaj wyniku: --json, --pdf, --xlsx, --csv albo --html");
  if (given > 1)
    return parser.badUsage(context, "podaj tylko jeden rodzaj wyniku");
  // The name passed the validator during the parse, so the lookup has a value.
  options.kind = *reportKindByCommand(name);
  options.levelGiven = level->count() > 0;
  // The ranking refuses --class and the other kinds refuse --level, so the option to test depends
  // on the kind, which must be set first. The count is used so that an option given with empty
  // text is refused as well.
  if (options.kind == ReportKind::RankingKlas ? klasa->count() > 0 : options.levelGiven)
    return parser.badUsage(context, options.kind == ReportKind::RankingKlas
                                        ? "ranking klas przyjmuje --level, nie --class"
                                        : "--level przyjmuje tylko ranking klas");
  return runReportCommand(options, context);
}

}  // namespace cenzurka
