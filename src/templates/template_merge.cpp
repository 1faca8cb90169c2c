/*
 * Merges an unpacked template package into the local catalogue. WgrajWzory walks the sections of
 * the downloaded szablony.ini, decides for each template whether to take it, and lets KopiujWzor
 * carry over its keys and page files. One local IniFile collects the changes of all templates and
 * is saved once after the loop, so the catalogue is written after the pages are in place. The
 * download folder is both source and leftover: it is removed on leaving the merge, which is why a
 * second run finds nothing to do.
 */
#include "templates/template_merge.h"

#include <algorithm>
#include <array>
#include <string>
#include <system_error>
#include <vector>

#include "store/ini_file.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCatalogueName = "szablony.ini";
constexpr std::string_view kCzyZmieniany = "CzyZmieniany";
constexpr std::string_view kLiczbaStron = "LiczbaStron";
constexpr std::string_view kStronaPrefix = "Strona";
constexpr std::array<std::string_view, 4> kCopiedKeys = {"RodzajSzkoly", "CzyOpisowe", "CzyWspolny",
                                                         "CzyArkuszOcen"};

// Pages count from 1, so page 2 gives "Strona2".
std::string pageKey(int page) {
  return std::string(kStronaPrefix) + std::to_string(page);
}

// The download folder goes whatever happens to the merge.
class RemoveDownloadFolder {
 public:
  RemoveDownloadFolder() = default;
  ~RemoveDownloadFolder() {
    std::error_code ignored;
    // The error_code form keeps remove_all from throwing out of a destructor; a folder that cannot
    // be deleted is passed over silently.
    fs::remove_all(downloadFolder(), ignored);
  }
  // Not copyable, because a copy going out of scope would delete the package while it is still
  // being merged.
  RemoveDownloadFolder(const RemoveDownloadFolder&) = delete;
  RemoveDownloadFolder& operator=(const RemoveDownloadFolder&) = delete;
};

}  // namespace

fs::path downloadFolder() {
  return underDataRoot("szablony/temp");
}

// Works in two passes: all page names are checked before the first write to the catalogue or the
// disk, so a refused template leaves both as they were. A failed copy, in contrast, comes after
// the kind keys have been changed.
Status KopiujWzor(const IniFile& downloaded, IniFile& local, std::string_view name) {
  // A missing count reads as 0 and gives an entry without pages; 300 is cut to 255 and -3 to 0.
  const int pages = std::clamp(downloaded.readInt(name, kLiczbaStron, 0), 0, 255);
  // A package is not trusted: a page name with a folder part could reach any file.
  for (int page = 1; page <= pages; ++page) {
    const std::string pageName = downloaded.read(name, pageKey(page));
    // An empty name passes the check, as the copying loop skips it too.
    if (!pageName.empty() && !isPlainPageName(pageName)) {
      return Status::failure("Wzór " + std::string(name) + " ma niepoprawną nazwę strony " +
                             std::to_string(page) + ".");
    }
  }

  local.writeInt(name, kLiczbaStron, pages);
  for (const std::string_view key : kCopiedKeys) {
    local.write(name, key, downloaded.read(name, key));
  }
  // A package entry without a format is entered as A4.
  local.write(name, "Format", downloaded.read(name, "Format", "A4"));
  local.write(name, "Opis", downloaded.read(name, "Opis"));

  const fs::path from = downloadFolder();
  const fs::path to = underDataRoot(kSzablony);
  for (int page = 1; page <= pages; ++page) {
    const std::string pageName = downloaded.read(name, pageKey(page));
    if (pageName.empty()) {
      continue;
    }
    std::error_code error;
    const fs::path source = from / fsPath(pageName);
    if (!fs::is_regular_file(source, error)) {
      // Returns ok after the erasure, so WgrajWzory does not list this template among the
      // failures.
      local.eraseSection(name);
      return Status::ok();
    }
    // Without overwrite_existing the copy would fail for a page file that an earlier package or
    // the user left there.
    fs::copy_file(source, to / fsPath(pageName), fs::copy_options::overwrite_existing, error);
    if (error) {
      return Status::failure("Nie można skopiować strony " + pageName + " wzoru " +
                             std::string(name) + ".");
    }
    // Written only after the copy succeeded, so this step does not name a file that was not put in
    // place.
    local.write(name, pageKey(page), pageName);
  }
  return Status::ok();
}

int WgrajWzory(bool cancelled, Rozmowa& rozmowa) {
  if (cancelled) {
    return 0;
  }
  std::error_code error;
  if (!fs::is_directory(downloadFolder(), error)) {
    return -1;
  }
  // Placed after the folder check: from here on each return removes the folder, also the one for a
  // package without a catalogue.
  const RemoveDownloadFolder removeDownload;
  WaitWindow& wait = rozmowa.waitWindow();
  wait.ShowWaitWindowCancellable(false, "Wgrywanie nowych wzorów świadectw...", 5, 0, 0);
  const WaitWindowGuard closeWindow(wait);

  const fs::path downloadedCatalogue = downloadFolder() / fsPath(kCatalogueName);
  if (!fs::is_regular_file(downloadedCatalogue, error)) {
    return -1;
  }
  const IniFile downloaded(downloadedCatalogue);
  IniFile local(catalogueIniPath());

  bool replace = false;
  bool repeat = false;
  std::vector<std::string> failures;
  int result = 1;
  for (const std::string& name : downloaded.sections()) {
    wait.RepaintWaitWindow();
    if (wait.WaitCancelled()) {
      result = 0;
      break;
    }
    // A section with no keys counts as absent, so its template is taken as new.
    const bool exists = !local.keys(name).empty();
    // New and unmodified templates are taken without a question; only a modified one goes on to
    // askReplace.
    bool take = !exists || !local.readBool(name, kCzyZmieniany, false);
    if (!take) {
      if (!repeat) {
        // Checked once more so that a merge already stopped does not put another question to the
        // user.
        if (wait.WaitCancelled()) {
          result = 0;
          break;
        }
        const ReplaceAnswer answer = rozmowa.askReplace(
            "Pytanie", {"Wzór świadectwa " + name + " już istnieje w programie",
                        "i był modyfikowany.", "Czy chcesz go zastąpić nowym wzorem?"});
        replace = answer.replace;
        // With repeat set, the last answer holds for the later modified templates: a "no" keeps
        // them all, while new and unmodified ones are still taken.
        repeat = answer.repeat;
      }
      take = replace;
    }
    if (take) {
      if (Status copied = KopiujWzor(downloaded, local, name); !copied) {
        // One failed template does not stop the loop or change the result: with one refused out of
        // three the result is still 1 and the warning names it.
        failures.push_back(copied.error());
      }
    }
  }
  // What was taken so far stays, also when the merge was stopped: the pages are already in place.
  if (Status saved = local.save(); !saved) {
    failures.push_back(saved.error());
    result = -1;
  }
  if (!failures.empty()) {
    std::string text = "Nie wszystkie wzory zostały wgrane:";
    for (const std::string& failure : failures) {
      text += "\r\n" + failure;
    }
    rozmowa.message(text, "Wgrywanie wzorów", Icon::Warning);
  }
  return result;
}

void wgrajPozostawioneWzory(Rozmowa& rozmowa) {
  // Only 0 is reported; -1 is also the result of a start with no package waiting, so it stays
  // silent.
  if (WgrajWzory(false, rozmowa) == 0) {
    rozmowa.message("Pobieranie wzorów zostało przerwane.", "Anulowanie pobierania",
                    Icon::Information);
  }
}

}  // namespace cenzurka
