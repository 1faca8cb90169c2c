// The other printouts of the printing view: student lists and grade tables as HTML files.
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "store/rozmowa.h"
#include "cli/commands.h"
#include "printing/grade_lists.h"
#include "printing/print_grid.h"
#include "store/file_functions.h"
#include "store/paths.h"

namespace cenzurka {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "polecenie print-list przyjmuje argumenty: by-name|by-average|by-number|student|class "
    "JEDNOSTKA [--class KLASA]... [--student UCZEŃ]... [--decimal ,|.] -o WYNIK.html";

enum class ListKind { StudentList, StudentGrades, ClassGrades };

struct ListRequest {
  ListKind kind = ListKind::StudentList;
  StudentListOrder order = StudentListOrder::ByName;
  std::string unit;
  std::vector<std::string> classes;
  std::vector<std::string> students;
  char separator = ',';
  std::string out;
};

// Empty: the request is usable; otherwise the reason.
std::string parseRequest(const std::vector<std::string>& arguments, ListRequest& request) {
  const std::string& kind = arguments[0];
  if (kind == "by-name" || kind == "by-average" || kind == "by-number") {
    request.kind = ListKind::StudentList;
    request.order = kind == "by-name"      ? StudentListOrder::ByName
                    : kind == "by-average" ? StudentListOrder::ByAverage
                                           : StudentListOrder::ByNumber;
  } else if (kind == "student") {
    request.kind = ListKind::StudentGrades;
  } else if (kind == "class") {
    request.kind = ListKind::ClassGrades;
  } else {
    return "nieznany rodzaj wydruku " + inQuotes(kind);
  }
  request.unit = arguments[1];
  for (std::size_t i = 2; i < arguments.size(); i += 2) {
    const std::string& option = arguments[i];
    if (i + 1 >= arguments.size())
      return "brak wartości opcji " + option;
    const std::string& value = arguments[i + 1];
    if (option == "--class") {
      if (std::find(request.classes.begin(), request.classes.end(), value) == request.classes.end())
        request.classes.push_back(value);
    } else if (option == "--student") {
      request.students.push_back(value);
    } else if (option == "--decimal") {
      if (value != "," && value != ".")
        return "separator dziesiętny to , albo .";
      request.separator = value[0];
    } else if (option == "-o") {
      request.out = value;
    } else {
      return "nieznana opcja " + option;
    }
  }
  if (request.out.empty())
    return "podaj plik wynikowy -o WYNIK.html";
  return {};
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The grid of the unit with the named classes' students ticked (every class when none is named),
// only the named students when some are named; false after a message when a name is unknown.
bool tickRows(const ListRequest& request, std::vector<PrintGridRow>& rows,
              CommandContext& context) {
  const std::vector<std::string> classes = TFileFunctions::ListujKlasy(request.unit);
  for (const std::string& klasa : request.classes) {
    if (!contains(classes, klasa)) {
      context.rozmowa.message(
          "Nie ma klasy " + inQuotes(klasa) + " w jednostce " + inQuotes(request.unit) + ".",
          "Nieznana klasa", Icon::Error);
      return false;
    }
  }
  rows = loadPrintGrid(request.unit, {}, context.rozmowa);
  std::vector<std::string> found;
  for (PrintGridRow& row : rows) {
    row.zaznaczony = (request.classes.empty() || contains(request.classes, row.klasa)) &&
                     (request.students.empty() || contains(request.students, row.nazwiskoImie));
    if (row.zaznaczony)
      found.push_back(row.nazwiskoImie);
  }
  for (const std::string& name : request.students) {
    if (!contains(found, name)) {
      context.rozmowa.message("Nie ma ucznia " + inQuotes(name) + " w wybranych klasach.",
                              "Nieznany uczeń", Icon::Error);
      return false;
    }
  }
  return true;
}

bool copyList(const fs::path& target, CommandContext& context) {
  std::error_code error;
  fs::copy_file(averagesListPath(), target, fs::copy_options::overwrite_existing, error);
  if (error) {
    context.rozmowa.message("Nie można zapisać pliku " + inQuotes(utf8(target)) + ".",
                            "Błąd tworzenia wydruku", Icon::Error);
    return false;
  }
  context.out << utf8(target) << '\n';
  return true;
}

// OUT-<class>.html beside OUT, for one of several class tables.
fs::path classOut(const fs::path& out, const std::string& klasa) {
  return out.parent_path() / fsPath(utf8(out.stem()) + "-" + klasa + utf8(out.extension()));
}

}  // namespace

int runPrintList(const std::vector<std::string>& arguments, CommandContext& context) {
  ListRequest request;
  if (const std::string reason = parseRequest(arguments, request); !reason.empty())
    return badUsage(context, reason + "; " + kUsage);
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  if (!contains(units, request.unit)) {
    context.rozmowa.message("Nie ma jednostki " + inQuotes(request.unit) + ".",
                            "Nieznana jednostka", Icon::Error);
    return kRefused;
  }
  std::vector<PrintGridRow> rows;
  if (!tickRows(request, rows, context))
    return kRefused;
  const fs::path out = fsPath(request.out);

  if (request.kind == ListKind::StudentList) {
    return writeStudentList(rows, request.order, request.separator, context.rozmowa) &&
                   copyList(out, context)
               ? kSuccess
               : kRefused;
  }
  if (request.kind == ListKind::StudentGrades) {
    return writeStudentGrades(rows, request.separator, context.rozmowa) && copyList(out, context)
               ? kSuccess
               : kRefused;
  }
  // One table per class, as the printing view shows one after another; a class that cannot be
  // printed does not stop the others.
  const std::vector<std::string> classes =
      request.classes.empty() ? TFileFunctions::ListujKlasy(request.unit) : request.classes;
  int result = classes.empty() ? kRefused : kSuccess;
  if (classes.empty()) {
    context.rozmowa.message("Jednostka " + inQuotes(request.unit) + " nie ma klas.", "Brak klas",
                            Icon::Error);
  }
  for (const std::string& klasa : classes) {
    const fs::path target = classes.size() == 1 ? out : classOut(out, klasa);
    if (!writeClassGrades(rows, klasa, request.unit, request.separator, context.rozmowa) ||
        !copyList(target, context)) {
      result = kRefused;
    }
  }
  return result;
}

}  // namespace cenzurka
