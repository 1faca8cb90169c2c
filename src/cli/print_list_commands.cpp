// The other printouts of the printing view: student lists and grade tables as HTML files.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "printing/grade_lists.h"
#include "printing/print_grid.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

namespace fs = std::filesystem;

// Selects the writer in runPrintList. Just StudentList makes use of the order held beside it in
// ListRequest.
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

// The grid of the unit with the named classes' students ticked (every class when none is named),
// only the named students when some are named; false after a message when a name is unknown.
bool tickRows(const ListRequest& request, std::vector<PrintGridRow>& rows,
              CommandContext& context) {
  // The class names are checked before the grid is loaded, so an unknown class leaves `rows`
  // untouched.
  const std::vector<std::string> classes = TFileFunctions::ListujKlasy(request.unit);
  for (const std::string& klasa : request.classes) {
    if (!contains(classes, klasa)) {
      context.rozmowa.message(
          "Nie ma klasy " + inQuotes(klasa) + " w jednostce " + inQuotes(request.unit) + ".",
          "Nieznana klasa", Icon::Error);
      return false;
    }
  }
  // Loads the grid for the whole unit and keeps rows that are not selected; selection is carried
  // by the tick, so later code must look at `zaznaczony` rather than assume that a row is wanted.
  rows = loadPrintGrid(request.unit, {}, context.rozmowa);
  std::vector<std::string> found;
  for (PrintGridRow& row : rows) {
    // Sets the tick afresh, whatever the loaded row held. An empty filter lets a row through and
    // the two filters must both agree: --class 4a with a student of 4b ticks nothing.
    row.zaznaczony = (request.classes.empty() || contains(request.classes, row.klasa)) &&
                     (request.students.empty() || contains(request.students, row.nazwiskoImie));
    if (row.zaznaczony)
      found.push_back(row.nazwiskoImie);
  }
  // `found` holds ticked rows, so a student who exists in the unit but outside the named classes
  // is reported as unknown too.
  for (const std::string& name : request.students) {
    if (!contains(found, name)) {
      context.rozmowa.message("Nie ma ucznia " + inQuotes(name) + " w wybranych klasach.",
                              "Nieznany uczeń", Icon::Error);
      return false;
    }
  }
  return true;
}

// Delivers the list that a writer has just left at averagesListPath(). That single path serves the
// three kinds of printout, so the copy must follow a successful write and precede the next one. An
// existing target is replaced, and its path is printed after the copy succeeds.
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
  // With OUT "wyniki/oceny.html" and class "4a" the result is "wyniki/oceny-4a.html". Only the
  // last extension is split off, so "oceny.2.html" becomes "oceny.2-4a.html", and a name without
  // an extension just gains "-4a".
  return out.parent_path() / fsPath(utf8(out.stem()) + "-" + klasa + utf8(out.extension()));
}

}  // namespace

int runPrintList(const std::vector<std::string>& arguments, CommandContext& context) {
  ListRequest request;
  // One table serves twice: its keys are the accepted words for RODZAJ, and its values give the
  // kind and order. The lookup with at() after parsing relies on that check and would throw on an
  // unlisted word.
  const std::map<std::string, std::pair<ListKind, StudentListOrder>> kinds = {
      {"by-name", {ListKind::StudentList, StudentListOrder::ByName}},
      {"by-average", {ListKind::StudentList, StudentListOrder::ByAverage}},
      {"by-number", {ListKind::StudentList, StudentListOrder::ByNumber}},
      {"student", {ListKind::StudentGrades, StudentListOrder::ByName}},
      {"class", {ListKind::ClassGrades, StudentListOrder::ByName}}};
  std::string kind;
  std::vector<std::string> givenClasses;
  std::string separator = ",";
  CommandParser parser("print-list");
  CLI::App& app = parser.app();
  app.add_option("RODZAJ", kind)
      ->required()
      ->check(parser.because(CLI::IsMember(kinds), [](const std::string& given) {
        return "nieznany rodzaj wydruku " + inQuotes(given);
      }));
  app.add_option("JEDNOSTKA", request.unit)->required();
  app.add_option("--class", givenClasses)->allow_extra_args(false);
  app.add_option("--student", request.students)->allow_extra_args(false);
  app.add_option("--decimal", separator)
      ->check(parser.because(oneOf({",", "."}), "separator dziesiętny to , albo ."));
  parser.require(app.add_option("-o", request.out), "podaj plik wynikowy -o WYNIK.html");
  if (!parser.parse(arguments, context))
    return kBadUsage;
  std::tie(request.kind, request.order) = kinds.at(kind);
  // The check admits just "," or "." and the default is ",", so the string has a first character
  // to take.
  request.separator = separator[0];
  // Drops repeated classes and keeps the order in which they were typed. The class tables depend
  // on it: --class 4a --class 4a must count as one class, so that the table goes to OUT itself and
  // is written once.
  for (const std::string& klasa : givenClasses) {
    if (!contains(request.classes, klasa))
      request.classes.push_back(klasa);
  }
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
    // The && matters: if the writer fails, nothing is copied, so a list left from an earlier run
    // cannot be delivered as this one.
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
  // A unit without classes would pass through the loop below without an error, so the refusal is
  // set here.
  int result = classes.empty() ? kRefused : kSuccess;
  if (classes.empty()) {
    context.rozmowa.message("Jednostka " + inQuotes(request.unit) + " nie ma klas.", "Brak klas",
                            Icon::Error);
  }
  for (const std::string& klasa : classes) {
    // One class is written to the exact name given with -o; from two upwards the class name is
    // inserted, since otherwise each table would overwrite the one before.
    const fs::path target = classes.size() == 1 ? out : classOut(out, klasa);
    // Each table is copied out before the next pass writes again. `result` can only go from
    // success to refusal here, so a later class that works does not hide an earlier failure.
    if (!writeClassGrades(rows, klasa, request.unit, request.separator, context.rozmowa) ||
        !copyList(target, context)) {
      result = kRefused;
    }
  }
  return result;
}

}  // namespace cenzurka
