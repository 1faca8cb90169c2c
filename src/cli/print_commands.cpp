// Printing certificates and record sheets of a unit to a PDF file or the print document.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/rozmowa.h"
#include "cli/commands.h"
#include "cli/pdf_converter.h"
#include "printing/print_job.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/settings.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

constexpr const char* kUsage =
    "polecenie print przyjmuje argumenty: JEDNOSTKA [--class KLASA]... [--student UCZEŃ]... "
    "[--sheet] [--from A --to B] [--by-pages|--by-students] [--paper A4|A3] "
    "[--landscape|--portrait] [--shift-top MM] [--shift-left MM] [--guilloche|--no-guilloche] "
    "[--lighter-dots|--no-lighter-dots] [--dots|--no-dots] [--signatures|--no-signatures] "
    "[--dash-empty|--no-dash-empty] [--column N] [--font NAZWA [--bold] [--italic]|--no-font] "
    "[--pdf WYNIK.pdf] [--html WYNIK.html] (co najmniej jedno z --pdf i --html)";

struct PrintRequest {
  std::string unit;
  std::vector<std::string> classes;
  std::vector<std::string> students;
  PrintJobSettings settings;
  std::string pdf;
  std::string html;
};

bool parseInteger(const std::string& text, int low, int high, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

bool parseShift(const std::string& text, double& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && value >= -100.0 &&
         value <= 100.0;
}

// Defaults come from cenzurka.ini; every option overrides one setting. Empty: the reason.
std::string parseRequest(const std::vector<std::string>& arguments, PrintRequest& request) {
  request.unit = arguments[0];
  PrintOptions& options = request.settings.options;
  options = readPrintOptions();
  request.settings.font = readPrintFont();
  bool landscapeGiven = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& option = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    const std::string value = hasValue ? arguments[i + 1] : std::string();
    const auto flag = [&](const char* on, const char* off, bool& target) {
      if (option == on)
        target = true;
      if (option == off)
        target = false;
      return option == on || option == off;
    };
    if (flag("--guilloche", "--no-guilloche", options.drukujGilosz) ||
        flag("--lighter-dots", "--no-lighter-dots", options.kropkiJasniejsze) ||
        flag("--no-dots", "--dots", options.nieDrukujKropek) ||
        flag("--no-signatures", "--signatures", options.nieDrukujPodpisow) ||
        flag("--dash-empty", "--no-dash-empty", options.kreskujPuste) ||
        flag("--bold", "--no-bold", request.settings.font.bold) ||
        flag("--italic", "--no-italic", request.settings.font.italic)) {
      continue;
    }
    if (option == "--sheet") {
      request.settings.kind = PrintKind::Sheet;
    } else if (option == "--by-pages" || option == "--by-students") {
      options.drukujWedlugStron = option == "--by-pages";
      options.drukujWedlugUczniow = !options.drukujWedlugStron;
    } else if (option == "--landscape" || option == "--portrait") {
      options.drukWPoziomie = option == "--landscape";
      landscapeGiven = true;
    } else if (option == "--no-font") {
      request.settings.font.enabled = false;
    } else if (!hasValue) {
      return "brak wartości albo nieznana opcja " + option;
    } else {
      ++i;
      if (option == "--class") {
        request.classes.push_back(value);
      } else if (option == "--student") {
        request.students.push_back(value);
      } else if (option == "--from" || option == "--to") {
        if (!parseInteger(value, 1, 20, option == "--from" ? options.odStrony : options.doStrony)) {
          return "numer strony musi być liczbą całkowitą od 1 do 20";
        }
      } else if (option == "--paper") {
        if (value != "A4" && value != "A3")
          return "papier to A4 albo A3";
        options.a3 = value == "A3";
        options.a4 = !options.a3;
        // Choosing A3 also turns the print to landscape, as in the printing view.
        if (options.a3 && !landscapeGiven)
          options.drukWPoziomie = true;
      } else if (option == "--shift-top" || option == "--shift-left") {
        if (!parseShift(value, option == "--shift-top" ? options.przesuniecieTop
                                                       : options.przesuniecieLeft)) {
          return "przesunięcie musi być liczbą od -100 do 100 (mm, kropka dziesiętna)";
        }
      } else if (option == "--column") {
        if (!parseInteger(value, 1, 12, request.settings.column)) {
          return "numer kolumny musi być liczbą całkowitą od 1 do 12";
        }
      } else if (option == "--font") {
        request.settings.font.enabled = true;
        request.settings.font.czcionka = value;
      } else if (option == "--pdf") {
        request.pdf = value;
      } else if (option == "--html") {
        request.html = value;
      } else {
        return "nieznana opcja " + option;
      }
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
    return badUsage(context, reason + "; " + kUsage);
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
