// Printing certificates and record sheets of a unit to a PDF file or the print document.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/print_settings_arguments.h"
#include "platform/pdf_converter.h"
#include "printing/pdf_files_print.h"
#include "printing/print_job.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/settings.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

// What the command line asked for. The parser writes straight into these fields, so the object has
// to outlive parsing; an empty list or path means that nothing was asked for there.
struct PrintRequest {
  std::string unit;
  std::vector<std::string> classes;
  std::vector<std::string> students;
  PrintJobSettings settings;
  std::string pdf;
  std::string html;
  std::string pdfDir;
  std::string split = "class";
};

// The ticked rows by class: the chosen classes (every class when none is named) in name order,
// their students in file order, only the named students when some are named.
std::optional<std::vector<ClassPrintRows>> ticked(const PrintRequest& request,
                                                  CommandContext& context) {
  // Class names are checked against the unit before a single student is listed, so a mistyped
  // class ends the command with its own message instead of a shorter printout.
  const std::vector<std::string> classes = TFileFunctions::ListujKlasy(request.unit);
  for (const std::string& klasa : request.classes) {
    if (std::find(classes.begin(), classes.end(), klasa) == classes.end()) {
      context.rozmowa.message(
          "Nie ma klasy " + inQuotes(klasa) + " w jednostce " + inQuotes(request.unit) + ".",
          "Nieznana klasa", Icon::Error);
      return std::nullopt;
    }
  }
  std::vector<ClassPrintRows> rows;
  // Names met in the chosen classes, gathered across them so that a requested student has to turn
  // up at least once. A name present in two chosen classes is taken from both.
  std::vector<std::string> found;
  for (const std::string& klasa : classes) {
    // The loop walks the unit's own list and uses the request as a filter. This keeps the unit's
    // order and makes a repeated option harmless: --class 4b --class 4a --class 4b yields 4a, then
    // 4b, once each.
    if (!request.classes.empty() &&
        std::find(request.classes.begin(), request.classes.end(), klasa) == request.classes.end()) {
      continue;
    }
    // This reference points into `rows` and holds until the vector next grows or drops the
    // element, so it must not be kept beyond this pass of the loop.
    ClassPrintRows& ofClass = rows.emplace_back();
    ofClass.klasa = klasa;
    for (const std::string& file :
         TFileFunctions::ListujUczniow(request.unit, klasa, context.rozmowa)) {
      // Cuts a four-character extension from the file name; what is left is compared with
      // --student and shown to the user. A 20-character file name gives a 16-character student
      // name.
      const std::string name = file.substr(0, file.size() - 4);
      if (!request.students.empty() && std::find(request.students.begin(), request.students.end(),
                                                 name) == request.students.end()) {
        continue;
      }
      found.push_back(name);
      const std::filesystem::path path = classFolder(request.unit, klasa) / fsPath(file);
      // The template depends on the kind of print, so request.settings.kind must be final before
      // this function is called; runPrint applies --sheet first for that reason.
      ofClass.rows.push_back({path, request.settings.kind == PrintKind::Certificate
                                        ? TWzoryFunctions::WzorUcznia(path)
                                        : TWzoryFunctions::WzorArkuszaUcznia(path)});
      // Pushed together with the row above, so names[i] belongs to rows[i]. The student filter
      // skips both or neither.
      ofClass.names.push_back(name);
    }
    // Named students pick their classes; an unnamed class is no class without students.
    if (ofClass.rows.empty() && !request.students.empty())
      rows.pop_back();
  }
  // Has to wait until the classes have been walked, because a student may be in the last of them.
  // One unknown name refuses the whole print, even if others were found.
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

// Works in three stages: parse and reject contradictory options, resolve the unit, classes and
// students, then print either to a directory of PDF files or through one shared print document.
// Bad combinations return kBadUsage before the unit is looked up; later failures return kRefused
// after a message.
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
  // Construction fills request.settings with the stored settings and binds the options to them, so
  // it must come before parsing and the object must live until apply().
  PrintSettingsArguments settings(parser, request.settings);
  const CLI::Option* pdf = app.add_option("--pdf", request.pdf);
  const CLI::Option* html = app.add_option("--html", request.html);
  const CLI::Option* allClasses = app.add_flag("--all-classes");
  const CLI::Option* pdfDir = app.add_option("--pdf-dir", request.pdfDir)
                                  ->check(parser.because(notEmpty(), "podaj nazwę katalogu"));
  const CLI::Option* split =
      app.add_option("--split", request.split)
          ->check(parser.because(oneOf({"class", "student"}), "podział to class albo student"));
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  // count() tells whether an option was typed, which the bound value cannot: --split class equals
  // the default, yet it is still refused without --pdf-dir.
  const bool chosen = app.get_option("--class")->count() + app.get_option("--student")->count() > 0;
  if (allClasses->count() > 0 && chosen) {
    return parser.badUsage(context, "--all-classes wyklucza --class i --student");
  }
  if (pdfDir->count() > 0 && pdf->count() + html->count() > 0) {
    return parser.badUsage(context, "--pdf-dir wyklucza --pdf i --html");
  }
  // --all-classes does not alter the selection, since an empty class list already stands for the
  // whole unit. It takes part in these checks alone.
  if (pdfDir->count() == 0 && (allClasses->count() > 0 || split->count() > 0)) {
    return parser.badUsage(context, allClasses->count() > 0
                                        ? "--all-classes drukuje do katalogu: podaj --pdf-dir"
                                        : "--split działa tylko z --pdf-dir");
  }
  if (request.pdf.empty() && request.html.empty() && request.pdfDir.empty()) {
    return parser.badUsage(context, "podaj --pdf, --html albo --pdf-dir");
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
  const std::optional<std::vector<ClassPrintRows>> classes = ticked(request, context);
  if (!classes)
    return kRefused;
  if (!request.pdfDir.empty()) {
    // Progress goes to the error stream and finished paths to the output, so a script can read the
    // output as a plain list of files.
    const PdfFilesResult made = printToPdfFiles(
        *classes, request.settings,
        request.split == "student" ? PdfSplit::Student : PdfSplit::Class, fsPath(request.pdfDir),
        context.rozmowa, [&context](const std::string& line) { context.err << line << std::endl; });
    // Files that were written are listed even if others failed; the exit code then reports the
    // failure.
    for (const std::filesystem::path& file : made.written)
      context.out << utf8(file) << '\n';
    return made.failed == 0 ? kSuccess : kRefused;
  }
  // Here the classes are joined into one run of rows, because --pdf and --html each produce a
  // single file covering the whole selection.
  std::vector<PrintRow> rows;
  for (const ClassPrintRows& klasa : *classes)
    rows.insert(rows.end(), klasa.rows.begin(), klasa.rows.end());
  if (!buildPrintDocument(rows, request.settings, context.rozmowa))
    return kRefused;

  const std::filesystem::path document = printDocumentPath();
  int result = kSuccess;
  std::error_code error;
  // The copy is made while the print document still exists. If it fails, `result` changes and the
  // PDF conversion below is skipped.
  if (!request.html.empty()) {
    std::filesystem::copy_file(document, fsPath(request.html),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
      context.rozmowa.message("Nie można zapisać pliku " + inQuotes(request.html) + ".",
                              "Błąd tworzenia wydruku", Icon::Error);
      result = kRefused;
    }
  }
  // The converter reports success with 0. It reads the same document, so removal has to wait until
  // it has returned.
  if (result == kSuccess && !request.pdf.empty() &&
      runPdfConverter(document, request.pdf, request.settings.options) != 0) {
    context.rozmowa.message("Nie można utworzyć pliku PDF " + inQuotes(request.pdf) + ".",
                            "Błąd tworzenia wydruku", Icon::Error);
    result = kRefused;
  }
  // Reached after success and after either failure above, so the working document is not left
  // behind on those paths. The error code is not examined: a failed removal does not change the
  // result.
  std::filesystem::remove(document, error);
  // Paths are printed once everything asked for has succeeded. If the PDF fails after the HTML
  // copy was made, that copy stays on disk but is not listed.
  if (result == kSuccess) {
    if (!request.pdf.empty())
      context.out << request.pdf << '\n';
    if (!request.html.empty())
      context.out << request.html << '\n';
  }
  return result;
}

}  // namespace cenzurka
