/*
 * Exports classes of students into a ZIP archive in two passes. The first marks each class's ini
 * file in the data folder; the second adds units and classes through one ZipWriter, which
 * eksportujKlasy owns and lends to the helpers. Errors travel as Status values: a helper returns
 * at its first one, and eksportujKlasy turns it into a message and an ExportOutcome.
 */
#include "exchange/class_archive_export.h"

#include <set>
#include <string>
#include <system_error>

#include "platform/zip_archive.h"
#include "store/file_functions.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kWspolne = "Wspolne";

// A class without a folder counts as done, so marking does not create one.
Status markClass(const KlasaEksportu& klasa) {
  const fs::path folder = classFolder(klasa.jednostka, klasa.klasa);
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    return Status::ok();
  }
  IniFile common(folder / fsPath(kCommonIni));
  common.write(kWspolne, "temp", "");
  return common.save();
}

// The folder entry is added even if the unit has no ini file, and a missing ini file is not an
// error.
Status addUnit(ZipWriter& zip, const std::string& unit) {
  if (Status added = zip.addFolder(unit); !added) {
    return added;
  }
  std::error_code error;
  const fs::path unitCommon = unitFolder(unit) / fsPath(kCommonIni);
  if (!fs::is_regular_file(unitCommon, error)) {
    return Status::ok();
  }
  return zip.addFile(unitCommon, unit + "/" + std::string(kCommonIni));
}

Status addClass(ZipWriter& zip, const KlasaEksportu& klasa, Rozmowa& rozmowa) {
  // Entry names use "/" as ZIP expects, whatever the platform's separator: unit SP1 and class 4a
  // give the prefix "SP1/4a/".
  const std::string classEntry = klasa.jednostka + "/" + klasa.klasa + "/";
  if (Status added = zip.addFolder(klasa.jednostka + "/" + klasa.klasa); !added) {
    return added;
  }
  std::error_code error;
  const fs::path classCommon = classFolder(klasa.jednostka, klasa.klasa) / fsPath(kCommonIni);
  if (fs::is_regular_file(classCommon, error)) {
    if (Status added = zip.addFile(classCommon, classEntry + std::string(kCommonIni)); !added) {
      return added;
    }
  }
  for (const std::string& plik :
       TFileFunctions::ListujUczniow(klasa.jednostka, klasa.klasa, rozmowa)) {
    const fs::path file = classFolder(klasa.jednostka, klasa.klasa) / fsPath(plik);
    if (Status added = zip.addFile(file, classEntry + plik); !added) {
      return added;
    }
  }
  return Status::ok();
}

}  // namespace

ExportOutcome eksportujKlasy(const std::vector<KlasaEksportu>& klasy, const fs::path& target,
                             Rozmowa& rozmowa) {
  // The marking pass finishes before the ZipWriter is made, so a failure here returns Abandoned
  // with no archive begun. Classes marked before the failure keep their mark.
  for (const KlasaEksportu& klasa : klasy) {
    if (Status marked = markClass(klasa); !marked) {
      rozmowa.message("Wystąpił błąd eksportu danych.\r\n" + marked.error(), "Błąd eksportu",
                      Icon::Error);
      return ExportOutcome::Abandoned;
    }
  }
  ZipWriter zip(target);
  Status written = Status::ok();
  // A unit's common.ini goes in once, however many of its classes are ticked.
  std::set<std::string> units;
  for (const KlasaEksportu& klasa : klasy) {
    if (units.insert(klasa.jednostka).second) {
      written = addUnit(zip, klasa.jednostka);
    }
    // Skipped when the unit failed, so that its error is not overwritten.
    if (written) {
      written = addClass(zip, klasa, rozmowa);
    }
    if (!written) {
      break;
    }
  }
  if (written) {
    // Reached when everything was added; after an error close is not called here, and that error
    // is the one reported.
    written = zip.close();
  }
  if (!written) {
    rozmowa.message(
        "Nie można wyeksportować danych. Proszę sprawdzić czy na dysku znajduje się wystarczająca "
        "ilość miejsca.\r\n" +
            written.error(),
        "Błąd eksportu", Icon::Error);
    return ExportOutcome::Failed;
  }
  rozmowa.message("Eksport danych przebiegł pomyślnie!", "Eksport zakończony", Icon::Information);
  return ExportOutcome::Done;
}

}  // namespace cenzurka
