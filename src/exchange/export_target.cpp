/*
 * Decides whether an export may write to the folder and name the user gave, telling any reason
 * against it through Rozmowa. The checks run in a fixed order and stop at the first that fails, so
 * the user sees one message at a time; the question about replacing a file comes last.
 */
#include "exchange/export_target.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);

// Whether a file can be made in `folder`: one of a name no user file has, removed at once, so
// that the probe never deletes a file of the user's.
bool folderTakesFiles(const std::string& folder, Rozmowa& rozmowa) {
  // mkstemp overwrites the six X's in this string, so it then holds the real name that is removed
  // below.
  std::string probe = utf8(fsPath(folder) / "plik.xxx.XXXXXX");
  const int fd = mkstemp(probe.data());
  if (fd < 0) {
    // Saved first, because building the message could change errno.
    const int error = errno;
    rozmowa.message(
        "Nie można utworzyć pliku w katalogu " + folder + ": " + systemErrorReason(error) + ".",
        "Błąd eksportu", Icon::Error);
    return false;
  }
  close(fd);
  std::error_code ignored;
  fs::remove(fsPath(probe), ignored);
  return true;
}

}  // namespace

fs::path CelEksportu::plik() const {
  return fsPath(folder) / fsPath(nazwa);
}

bool sprawdzCelEksportu(CelEksportu& cel, bool zaznaczonoKlase, Rozmowa& rozmowa) {
  // An empty folder skips the probe and gets its own message below, after the class check.
  if (!cel.folder.empty() && !folderTakesFiles(cel.folder, rozmowa)) {
    return false;
  }
  if (!zaznaczonoKlase) {
    rozmowa.message("Należy zaznaczyć przynajmniej jedną klasę.",
                    "Nie wskazano danych do wyeksportowania.", Icon::Warning);
    return false;
  }
  if (cel.folder.empty()) {
    rozmowa.message("Należy podać ścieżkę do katalogu docelowego.", "Nie podano ścieżki.",
                    Icon::Warning);
    return false;
  }
  if (cel.nazwa.empty()) {
    rozmowa.message("Należy podać nazwę pliku eksportu.", "Nie podano nazwy pliku.", Icon::Warning);
    return false;
  }
  // back() needs the non-empty folder ensured above. "/tmp/x" becomes "/tmp/x/" in the caller's
  // object, even if the user then declines to replace the file.
  if (cel.folder.back() != kSeparator) {
    cel.folder += kSeparator;
  }
  std::error_code error;
  if (fs::exists(cel.plik(), error)) {
    return rozmowa.ask("Plik eksportu o podanej nazwie już istnieje - czy chcesz go zastąpić?",
                       "Czy zastąpić plik?", Icon::Question, Buttons::YesNo) == Answer::Yes;
  }
  return true;
}

}  // namespace cenzurka
