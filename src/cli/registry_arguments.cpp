/*
 * Checks that the unit and class named on the command line appear in the registry's listings
 * before a command acts on them. requireUnit runs requireRegistry first, so one call covers both.
 * requireClass repeats neither check, so callers must pass requireUnit for the same unit
 * beforehand. A failed check has already told the user why, and the caller just returns its
 * refusal code.
 */
#include "cli/registry_arguments.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

bool requireRegistry(CommandContext& context) {
  std::error_code error;
  // With an error_code a path that cannot be examined gives false, not an exception, and ends in
  // the same message.
  if (std::filesystem::is_directory(underDataRoot(kSwiadectwa), error)) {
    return true;
  }
  context.rozmowa.message("W katalogu danych " + inQuotes(utf8(dataRoot())) + " nie ma folderu " +
                              inQuotes(std::string(kSwiadectwa)) +
                              ". Należy go utworzyć poleceniem init.",
                          "Brak danych", Icon::Error);
  return false;
}

bool requireUnit(CommandContext& context, const std::string& unit) {
  if (!requireRegistry(context)) {
    return false;
  }
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  if (contains(units, unit)) {
    return true;
  }
  context.rozmowa.message("Nie ma jednostki " + inQuotes(unit) + ".", "Nieznana jednostka",
                          Icon::Error);
  return false;
}

bool requireClass(CommandContext& context, const std::string& unit, const std::string& klasa) {
  if (contains(TFileFunctions::ListujKlasy(unit), klasa)) {
    return true;
  }
  context.rozmowa.message(
      "Nie ma klasy " + inQuotes(klasa) + " w jednostce " + inQuotes(unit) + ".", "Nieznana klasa",
      Icon::Error);
  return false;
}

}  // namespace cenzurka
