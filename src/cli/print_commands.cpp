// Printing certificates and record sheets of a unit to a PDF file or the print document.
#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "store/rozmowa.h"
#include "cli/commands.h"
#include "platform/pdf_converter.h"
#include "cli/print_settings_arguments.h"
#include "printing/print_job.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/settings.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

std::string usage() {
  return std::string(
             "polecenie print przyjmuje argumenty: JEDNOSTKA [--class KLASA]... "
             "[--student UCZEŃ]... [--sheet] ") +
         kPrintSettingsUsage +
         " [--pdf WYNIK.pdf] [--html WYNIK.html] (co najmniej jedno z --pdf i --html)";
}

struct PrintRequest {
  std::string unit;
  std::vector<std::string> classes;
  std::vector<std::string> students;
  PrintJobSettings settings;
  std::string pdf;
  std::string html;
};

// Empty: the reason.
std::string parseRequest(const std::vector<std::string>& arguments, PrintRequest& request) {
  request.unit = arguments[0];
  PrintSettingsArguments settings(request.settings);
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    std::string error;
    if (settings.take(arguments, i, error)) {
      if (!error.empty())
        return error;
      continue;
    }
    if (option == "--sheet") {
      request.settings.kind = PrintKind::Sheet;
      continue;
    }
    if (i + 1 >= arguments.size())
      return "brak wartości albo nieznana opcja " + option;
    const std::string& value = arguments[++i];
    if (option == "--class") {
      request.classes.push_back(value);
    } else if (option == "--student") {
      request.students.push_back(value);
    } else if (option == "--pdf") {
      request.pdf = value;
    } else if (option == "--html") {
      request.html = value;
    } else {
      return "nieznana opcja " + option;
    }
  }
  if (request.pdf.empty() && request.html.empty())
    return "podaj --pdf albo --html";
  return {};
}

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
  if (const std::string reason = parseRequest(arguments, request); !reason.empty()) {
    return badUsage(context, reason + "; " + usage());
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
