#pragma once

#include <filesystem>
#include <string>

namespace cenzurka {

class Rozmowa;

// What the export dialog does once an export has run; every outcome but Cancelled has already
// been told to the user.
enum class ExportOutcome {
  Done,       // the dialog closes
  Failed,     // the dialog stays open for another try
  Abandoned,  // the dialog closes
  Cancelled,  // a question dialog of the export was cancelled
};

// The target of an export as the dialog's two fields hold it.
struct CelEksportu {
  std::string folder;
  std::string nazwa;
  std::filesystem::path plik() const;
};

// The checks before any export: the folder takes a file, a class is ticked, folder and name are
// given, and an existing file may be replaced (asked). Adds the final separator to the folder.
// False when the export must not run; the reason was told through `rozmowa`.
bool sprawdzCelEksportu(CelEksportu& cel, bool zaznaczonoKlase, Rozmowa& rozmowa);

}  // namespace cenzurka
