// Printing certificates and record sheets of a unit to a PDF file or the print document.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/print_settings_arguments.h"
#include "platform/pdf_converter.h"
#include "printing/print_job.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/settings.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

struct PrintRequest {
  std::string unit;
  std::vector<std::string> classes;
  std::vector<std::string> students;
  PrintJobSettings settings;
  std::string pdf;
  std::string html;
};

// The ticked rows: the chosen classes (every class when none is named) in name order, their
// students in file order, only the named students when some are named.
std::optional<std::vector<PrintRow>> ticked(const PrintRequest& request, CommandContext& context) {
  const std::vector<std::string> classes = TFileFunctions::ListujKlasy(request.unit);
  for (const std::string& klasa : request.classes) {
    if (std::find(classes.begin(), classes.end(), klasa) == classes.end()) {
      context.rozmowa.message(
          "Nie ma klasy " + inQuotes(klasa) + " w jednostce " + inQuotes(request.unit) + ".",
          "Nieznana klasa", Icon::Error);
      return std::nullopt;
    }
  }
  std::vector<PrintRow> rows;
  std::vector<std::string> found;
  for (const std::string& klasa : classes) {
    if (!request.classes.empty() &&
        std::find(request.classes.begin(), request.classes.end(), klasa) == request.classes.end()) {
      continue;
    }
    for (const std::string& file :
         TFileFunctions::ListujUczniow(request.unit, klasa, context.rozmowa)) {
      const std::string name = file.substr(0, file.size() - 4);
      if (!request.students.empty() && std::find(request.students.begin(), request.students.end(),
                                                 name) == request.students.end()) {
        continue;
      }
      found.push_back(name);
      const std::filesystem::path path = classFolder(request.unit, klasa) / fsPath(file);
      rows.push_back({path, request.settings.kind == PrintKind::Certificate
                                ? TWzoryFunctions::WzorUcznia(path)
                                : TWzoryFunctions::WzorArkuszaUcznia(path)});
    }
  }
  for (const std::string& name : request.students) {
    if (std::find(found.begin(), found.end(), name) == found.end()) {
      context.rozmowa.message("Nie ma ucznia " + inQuotes(name) + " w wybranych klasach.",
                              "Nieznany uczeń", Icon::Error);
      return std::nullopt;
    }
  }
  return rows;
}

}  // namespace

int runPrint(const std::vector<std::string>& arguments, CommandContext& context) {
  PrintRequest request;
  bool sheet = false;
  CommandParser parser("print");
  CLI::App& app = parser.app();
  app.add_option("JEDNOSTKA", request.unit)->required();
  // One value an occurrence: --class 4a --class 4b.
  app.add_option("--class", request.classes)->allow_extra_args(false);
  app.add_option("--student", request.students)->allow_extra_args(false);
  app.add_flag("--sheet", sheet);
  PrintSettingsArguments settings(parser, request.settings);
  app.add_option("--pdf", request.pdf);
  app.add_option("--html", request.html);
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  if (request.pdf.empty() && request.html.empty()) {
    return parser.badUsage(context, "podaj --pdf albo --html");
  }
  settings.apply();
  if (sheet) {
    request.settings.kind = PrintKind::Sheet;
  }
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  if (std::find(units.begin(), units.end(), request.unit) == units.end()) {
    context.rozmowa.message("Nie ma jednostki " + inQuotes(request.unit) + ".",
                            "Nieznana jednostka", Icon::Error);
    return kRefused;
  }
  const std::optional<std::vector<PrintRow>> rows = ticked(request, context);
  if (!rows)
    return kRefused;
  if (!buildPrintDocument(*rows, request.settings, context.rozmowa))
    return kRefused;

  const std::filesystem::path document = printDocumentPath();
  int result = kSuccess;
  std::error_code error;
  if (!request.html.empty()) {
    std::filesystem::copy_file(document, fsPath(request.html),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
      context.rozmowa.message("Nie można zapisać pliku " + inQuotes(request.html) + ".",
                              "Błąd tworzenia wydruku", Icon::Error);
      result = kRefused;
    }
  }
  if (result == kSuccess && !request.pdf.empty() &&
      runPdfConverter(document, request.pdf, request.settings.options) != 0) {
    context.rozmowa.message("Nie można utworzyć pliku PDF " + inQuotes(request.pdf) + ".",
                            "Błąd tworzenia wydruku", Icon::Error);
    result = kRefused;
  }
  std::filesystem::remove(document, error);
  if (result == kSuccess) {
    if (!request.pdf.empty())
      context.out << request.pdf << '\n';
    if (!request.html.empty())
      context.out << request.html << '\n';
  }
  return result;
}

}  // namespace cenzurka
