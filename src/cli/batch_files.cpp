/*
 * Turns the files, classes and units given to a batch command into one flat list of student files,
 * and writes the result lines of such a command. Units and classes are checked before they are
 * listed, and the first unknown one ends the work. Nothing removes duplicates: a class given by
 * --class and again through its --unit is listed twice.
 */
#include "cli/batch_files.h"

#include <CLI/CLI.hpp>
#include <ostream>

#include "cli/registry_arguments.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

bool appendClass(CommandContext& context, const std::string& unit, const std::string& klasa,
                 std::vector<std::string>& files) {
  if (!requireClass(context, unit, klasa)) {
    return false;
  }
  const std::filesystem::path folder = classFolder(unit, klasa);
  for (const std::string& name : TFileFunctions::ListujUczniow(unit, klasa, context.rozmowa)) {
    files.push_back(utf8(folder / fsPath(name)));
  }
  return true;
}

}  // namespace

void BatchFiles::addOptions(CLI::App& parser) {
  // One value an occurrence: a file named after the option stays a file.
  parser.add_option("--class", classes)->allow_extra_args(false);
  parser.add_option("--unit", units)->allow_extra_args(false);
}

bool BatchFiles::collect(CommandContext& context, std::vector<std::string>& files) const {
  // Replaces whatever the caller's vector held. When the method returns false, the vector may
  // already hold part of the files and should not be used.
  files = named;
  for (const std::string& unitAndClass : classes) {
    const std::size_t slash = unitAndClass.find('/');
    if (slash == std::string::npos) {
      context.rozmowa.message(
          "Klasę podaje się jako JEDNOSTKA/KLASA, a nie " + inQuotes(unitAndClass) + ".",
          "Nieznana klasa", Icon::Error);
      return false;
    }
    // The first slash divides the two names, so "A/1b/x" is unit "A" and class "1b/x".
    const std::string unit = unitAndClass.substr(0, slash);
    if (!requireUnit(context, unit) ||
        !appendClass(context, unit, unitAndClass.substr(slash + 1), files)) {
      return false;
    }
  }
  for (const std::string& unit : units) {
    if (!requireUnit(context, unit)) {
      return false;
    }
    for (const std::string& klasa : TFileFunctions::ListujKlasy(unit)) {
      if (!appendClass(context, unit, klasa, files)) {
        return false;
      }
    }
  }
  return true;
}

void printBatchLine(CommandContext& context, std::string_view file, std::string_view value) {
  std::string line(value);
  // Tabs are replaced too, since a tab inside the value would look like a further column. "\r\n"
  // becomes two spaces.
  for (char& c : line) {
    if (c == '\r' || c == '\n' || c == '\t') {
      c = ' ';
    }
  }
  context.out << file << '\t' << line << '\n';
}

}  // namespace cenzurka
