/*
 * Packs the template folders and the design document into one zip and unpacks them again. Entry
 * names start at the data root, so restoring extracts straight into that root, one top folder at a
 * time. Both directions show a wait window, which a guard closes on every return path.
 */
#include "templates/template_backup.h"

#include <array>
#include <string_view>
#include <system_error>

#include "platform/zip_archive.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPictures = "pictures";
constexpr std::string_view kProjektowanie = "projektowanie";
constexpr std::string_view kDesignDocument =
    "projektowanie/projektowanie/projektowanie/projektowanie.xml";
// Kept out of the backup: a package being downloaded is not part of the templates.
constexpr std::array<std::string_view, 1> kSkippedInSzablony = {"temp"};

// The error_code form does not throw: a path that is missing or cannot be examined counts as no
// folder.
bool isFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

}  // namespace

fs::path templateBackupPath() {
  return underDataRoot("archiwum/auto/szablony.CZK");
}

bool ZachowajWzory(WaitWindow& wait) {
  wait.ShowWaitWindow("Proszę czekać - kopiowanie wzorów", 3, 0, 0);
  const WaitWindowGuard closeWindow(wait);

  const fs::path backup = templateBackupPath();
  std::error_code error;
  fs::create_directories(backup.parent_path(), error);
  if (error) {
    return false;
  }
  ZipWriter zip(backup);
  // A missing folder is skipped and does not fail the backup; the same goes for the pictures and
  // the design document.
  if (const fs::path szablony = underDataRoot(kSzablony); isFolder(szablony)) {
    if (!zip.addTree(szablony, std::string(kSzablony) + "/", kSkippedInSzablony)) {
      return false;
    }
  }
  if (const fs::path pictures = underDataRoot(kPictures); isFolder(pictures)) {
    if (!zip.addTree(pictures, std::string(kPictures) + "/")) {
      return false;
    }
  }
  // Its entry name begins with "projektowanie/", which is what the last pass of OdtworzWzory
  // extracts.
  if (const fs::path design = underDataRoot(kDesignDocument); fs::is_regular_file(design, error)) {
    if (!zip.addFile(design, kDesignDocument)) {
      return false;
    }
  }
  if (!zip.close([&wait](double) { wait.RepaintWaitWindow(); })) {
    return false;
  }
  return true;
}

bool OdtworzWzory(WaitWindow& wait) {
  wait.ShowWaitWindow("Proszę czekać - odtwarzanie wzorów", 3, 0, 0);
  const WaitWindowGuard closeWindow(wait);

  const fs::path backup = templateBackupPath();
  bool whole = true;
  for (const std::string_view folder : {kPictures, kSzablony, kProjektowanie}) {
    if (!extractZip(backup, dataRoot(), std::string(folder) + "/*")) {
      whole = false;
    }
    wait.RepaintWaitWindow();
  }
  return whole;
}

}  // namespace cenzurka
