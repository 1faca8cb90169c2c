// cenzurka-cli report: the statistics reports, printed to PDF or exported.
#include "cli/report_command.h"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "platform/pdf_converter.h"
#include "statistics/xlsx_export.h"
#include "statistics/report_catalogue.h"
#include "statistics/report_document.h"
#include "statistics/report_export.h"
#include "statistics/report_layout.h"
#include "statistics/report_numbers.h"
#include "statistics/report_run.h"
#include "statistics/student_grades.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

// Empty when the options are usable; otherwise the reason.
std::string parseReportOptions(const std::vector<std::string>& arguments, ReportOptions& options) {
  options.name = arguments[0];
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    if (option == "--simple") {
      options.simple = true;
      continue;
    }
    if (option == "--no-religion") {
      options.noReligion = true;
      continue;
    }
    if (option == "--json") {
      if (options.output != ReportOutput::None)
        return "podaj tylko jeden rodzaj wyniku";
      options.output = ReportOutput::Json;
      continue;
    }
    if (i + 1 >= arguments.size())
      return "brak wartości opcji " + option;
    const std::string& value = arguments[++i];
    const auto output = [&](ReportOutput kind) {
      if (options.output != ReportOutput::None)
        return false;
      options.output = kind;
      options.out = value;
      return true;
    };
    if (option == "--unit") {
      options.unit = value;
    } else if (option == "--class") {
      options.klasa = value;
    } else if (option == "--level") {
      options.level = value;
      options.levelGiven = true;
    } else if (option == "--student") {
      options.student = value;
    } else if (option == "--date") {
      options.date = value;
    } else if (option == "--pdf" || option == "--xlsx" || option == "--csv" || option == "--html") {
      const ReportOutput kind = option == "--pdf"    ? ReportOutput::Pdf
                                : option == "--xlsx" ? ReportOutput::Xlsx
                                : option == "--csv"  ? ReportOutput::Csv
                                                     : ReportOutput::Html;
      if (!output(kind))
        return "podaj tylko jeden rodzaj wyniku";
    } else {
      return "nieznana opcja " + option;
    }
  }
  return {};
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Names the user gave that do not exist are refused here, before the report runs; empty ones are
// left to the report's own warnings.
bool namesExist(const ReportOptions& options, ReportKind kind, CommandContext& context) {
  Rozmowa& rozmowa = context.rozmowa;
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

bool writtenOrTold(const Status& written, CommandContext& context) {
  if (!written) {
    context.rozmowa.message(written.error(), "Błąd zapisu zestawienia", Icon::Error);
  }
  return static_cast<bool>(written);
}

// The rendered page as a PDF made by the converter from a private temporary file.
bool writePdf(const std::string& html, const std::string& pdf, CommandContext& context) {
  std::string pattern = utf8(fs::temp_directory_path() / "cenzurka-zestawienie-XXXXXX.html");
  const int fd = ::mkstemps(pattern.data(), 5);
  if (fd < 0) {
    context.rozmowa.message("Nie można utworzyć pliku tymczasowego wydruku.",
                            "Błąd tworzenia wydruku", Icon::Error);
    return false;
  }
  ::close(fd);
  const fs::path document = fsPath(pattern);
  bool made = writtenOrTold(writeReportFile(document, html), context);
  if (made && runPdfConverter(document, pdf, PrintOptions{}) != 0) {
    context.rozmowa.message("Nie można utworzyć pliku PDF " + inQuotes(pdf) + ".",
                            "Błąd tworzenia wydruku", Icon::Error);
    made = false;
  }
  std::error_code error;
  fs::remove(document, error);
  return made;
}

}  // namespace

int runReportCommand(const ReportOptions& options, CommandContext& context) {
  const std::optional<ReportKind> kind = reportKindByCommand(options.name);
  if (!kind)
    return badUsage(context, "nieznane zestawienie " + inQuotes(options.name));
  if (options.output == ReportOutput::None)
    return badUsage(context, "podaj rodzaj wyniku: --json, --pdf, --xlsx, --csv albo --html");
  if (*kind == ReportKind::RankingKlas ? !options.klasa.empty() : options.levelGiven)
    return badUsage(context, *kind == ReportKind::RankingKlas
                                 ? "ranking klas przyjmuje --level, nie --class"
                                 : "--level przyjmuje tylko ranking klas");
  if (!options.date.empty() && !std::regex_match(options.date, std::regex(R"(\d{4}-\d{2}-\d{2})")))
    return badUsage(context, "data to RRRR-MM-DD");
  if (!namesExist(options, *kind, context))
    return kRefused;

  ReportParameters parameters;
  parameters.jednostka = options.unit;
  parameters.klasa = *kind == ReportKind::RankingKlas ? options.level : options.klasa;
  parameters.uczen = options.student;
  parameters.wydrukProsty = options.simple;
  parameters.ocenaZReligii = !options.noReligion;
  parameters.data = options.date.empty() ? today() : options.date;
  const std::unique_ptr<TAbsReport> report = przygotujRaport(*kind, parameters, context.rozmowa);
  if (!report)
    return kRefused;

  switch (options.output) {
    case ReportOutput::Json:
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
      if (page.brakUkladu || !writtenOrTold(page.status, context))
        return kRefused;
      const bool written =
          options.output == ReportOutput::Html
              ? writtenOrTold(writeReportFile(fsPath(options.out), page.html), context)
              : writePdf(page.html, options.out, context);
      if (!written)
        return kRefused;
      break;
    }
    case ReportOutput::None:
      return kBadUsage;
  }
  context.out << options.out << '\n';
  return kSuccess;
}

int runReport(const std::vector<std::string>& arguments, CommandContext& context) {
  ReportOptions options;
  if (const std::string reason = parseReportOptions(arguments, options); !reason.empty())
    return badUsage(context, reason);
  return runReportCommand(options, context);
}

}  // namespace cenzurka
