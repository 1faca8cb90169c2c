/*
 * Searches for a first class or student and, when there is none, shows an information message and
 * gives false.
 */
#include "app/ui/command_preconditions.h"

#include <string>
#include <vector>

#include "store/rozmowa.h"
#include "store/file_functions.h"

namespace cenzurka {

bool checkExportPrecondition(Rozmowa& rozmowa) {
  std::vector<std::string> units;
  TFileFunctions::ListujJednostki(units);
  for (const std::string& unit : units) {
    // The first unit with a class settles it. With no units at all the loop is skipped and the
    // message appears.
    if (!TFileFunctions::ListujKlasy(unit).empty()) {
      return true;
    }
  }
  rozmowa.message("Brak klas do wyeksportowania.", "Nie można dokonać eksportu.",
                  Icon::Information);
  return false;
}

bool checkPromotionPrecondition(Rozmowa& rozmowa) {
  if (TFileFunctions::CzyJestUczen(rozmowa)) {
    return true;
  }
  rozmowa.message("Nie można wykonać promocji, gdy nie ma żadnych uczniów w bazie!",
                  "Brak uczniów w bazie", Icon::Information);
  return false;
}

}  // namespace cenzurka
