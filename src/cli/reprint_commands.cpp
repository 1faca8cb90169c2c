// Reprinting a student's certificates from a data archive that carries its templates.
#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_parser.h"
#include "cli/commands.h"
#include "cli/print_settings_arguments.h"
#include "platform/pdf_converter.h"
#include "platform/zip_archive.h"
#include "printing/archive_reprint.h"
#include "printing/print_job.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/settings.h"

namespace cenzurka {

namespace {

namespace fs = std::filesystem;

// CLI11 writes parsed values straight into these fields, so the object is made before the options
// are added and stays in place until parse is done.
struct ReprintRequest {
  std::string archive;
  std::string student;
  bool duplicate = false;
  PrintJobSettings settings;
  std::string pdf;
};

// A path as given, or else a file name in the archive folder.
fs::path resolveArchive(const std::string& given) {
  const fs::path path = fsPath(given);
  std::error_code error;
  // A name that exists relative to the working directory wins over the archive folder. A path with
  // a folder part is returned even when nothing is there, and the caller's file check then refuses
  // it: "x/a.zip" stays as typed, while a missing "a.zip" is looked for in the archive folder.
  if (fs::exists(path, error) || path.has_parent_path())
    return path;
  return reprintArchiveFolder() / path;
}

}  // namespace

int runReprint(const std::vector<std::string>& arguments, CommandContext& context) {
  ReprintRequest request;
  CommandParser parser("reprint");
  CLI::App& app = parser.app();
  app.add_option("ARCHIWUM", request.archive)->required();
  parser.require(app.add_option("--student", request.student), "podaj --student");
  app.add_flag("--duplicate", request.duplicate);
  PrintSettingsArguments settings(parser, request.settings);
  parser.require(app.add_option("--pdf", request.pdf), "podaj --pdf");
  if (!parser.parse(arguments, context)) {
    return kBadUsage;
  }
  settings.apply();
  std::error_code error;
  const fs::path archive = resolveArchive(request.archive);
  // With the error_code overload a path that cannot be examined gives false instead of an
  // exception, so it ends in the same message as a missing file.
  if (!fs::is_regular_file(archive, error)) {
    context.rozmowa.message("Nie ma pliku archiwum " + inQuotes(request.archive) + ".",
                            "Plik nie istnieje", Icon::Error);
    return kRefused;
  }
  // The PDF goes where the caller meant, not into the temporary root.
  const fs::path pdf = fs::absolute(fsPath(request.pdf), error);
  const std::string readProblem(kArchiveReadProblemStudentTab);
  const std::string readCaption(kArchiveReadProblemCaption);

  std::vector<std::string> names;
  // The request is checked against the list of entry names first: templates, then the student's
  // entries. Preparing the files starts after both checks have passed.
  if (Status listed = listZipEntries(archive, names); !listed) {
    context.rozmowa.message(readProblem + "\n" + listed.error(), readCaption, Icon::Error);
    return kRefused;
  }
  if (!hasTemplates(names)) {
    context.rozmowa.message(std::string(kWrongArchiveVersion),
                            std::string(kWrongArchiveVersionCaption), Icon::Warning);
    return kRefused;
  }
  const std::vector<std::string> entries = studentEntries(names, request.student);
  if (entries.empty()) {
    context.rozmowa.message("W archiwum " + inQuotes(request.archive) + " nie ma ucznia " +
                                inQuotes(request.student) + ".",
                            "Nieznany uczeń", Icon::Error);
    return kRefused;
  }

  // The data root comes back and the temporary root goes whatever happens below.
  ReprintRoot root;
  std::vector<fs::path> files;
  Status prepared = Status::ok();
  {
    // The inner block ends the wait window before a failure of prepare is reported, which is why
    // prepared is declared outside it.
    WaitWindow& wait = context.rozmowa.waitWindow();
    wait.ShowWaitWindow("Przygotowywanie archiwum do wydruku", 0, 0, 0);
    WaitWindowGuard closing(wait);
    prepared = root.prepare(archive, entries, files);
  }
  if (!prepared) {
    context.rozmowa.message(readProblem + "\n" + prepared.error(), readCaption, Icon::Error);
    return kRefused;
  }
  // Entered once prepare has succeeded, so the refusal above leaves before any switch.
  root.enter();
  // reprintRows takes a student name for each file; here they all belong to one student, so three
  // files get the same name three times.
  const std::vector<PrintGridRow> rows =
      reprintRows(files, std::vector<std::string>(files.size(), request.student));
  if (request.duplicate) {
    // The marks have to be made before buildPrintDocument runs, or the printed pages would lack
    // them.
    if (Status marked = root.markDuplicates(rows); !marked) {
      context.rozmowa.message(marked.error(), readCaption, Icon::Error);
      return kRefused;
    }
  }
  if (!buildPrintDocument(tickedPrintRows(rows, PrintKind::Certificate), request.settings,
                          context.rozmowa)) {
    return kRefused;
  }
  // The converter gets the absolute path, while the messages and the printed line repeat the path
  // as typed. A result other than 0 counts as a failure.
  if (runPdfConverter(printDocumentPath(), utf8(pdf), request.settings.options) != 0) {
    context.rozmowa.message("Nie można utworzyć pliku PDF " + inQuotes(request.pdf) + ".",
                            "Błąd tworzenia wydruku", Icon::Error);
    return kRefused;
  }
  context.out << request.pdf << '\n';
  return kSuccess;
}

}  // namespace cenzurka
