#include "app/startup_recovery.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "store/restore_journal.h"
#include "platform/zip_archive.h"
#include "registry/promotion_journal.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

const std::string kOdtwarzanieCofniete =
    "Poprzednie odtwarzanie danych z archiwum zostało przerwane. Przywrócono dane sprzed "
    "odtwarzania; odtwarzanie można wykonać ponownie.";
const std::string kOdtwarzanieDokonczone =
    "Poprzednie odtwarzanie danych z archiwum zostało przerwane po zastąpieniu danych; "
    "dokończono je.";
const std::string kOdtwarzanieTytul = "Odtwarzanie danych";
const std::string kPromocjaTytul = "Przerwana promocja";

// Folders where interrupted writes leave temporary copies of data files.
constexpr std::string_view kDataFolders[] = {"świadectwa", "szablony", "pictures", "frazy",
                                             "projektowanie"};

void removeTemporaryCopies(const fs::path& folder, bool recursive) {
  std::error_code error;
  std::vector<fs::path> found;
  if (recursive) {
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      std::error_code kind;
      if (it->is_regular_file(kind) && isTemporaryCopy(utf8(it->path().filename()))) {
        found.push_back(it->path());
      }
    }
  } else {
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      std::error_code kind;
      if (it->is_regular_file(kind) && isTemporaryCopy(utf8(it->path().filename()))) {
        found.push_back(it->path());
      }
    }
  }
  for (const fs::path& file : found) {
    fs::remove(file, error);
  }
}

// An archive written half: "<name>.CZK.tmp" before it takes its name, and the ZIP library's own
// "<name>.CZK.XXXXXX" (also after ".tmp") while it writes.
bool isUnfinishedArchive(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  const std::size_t czk = upper.rfind(".CZK.");
  if (czk == std::string::npos) {
    return false;
  }
  std::string_view tail = std::string_view(upper).substr(czk + 5);
  if (tail.starts_with("TMP")) {
    tail.remove_prefix(3);
    if (tail.empty()) {
      return true;
    }
    if (!tail.starts_with(".")) {
      return false;
    }
    tail.remove_prefix(1);
  }
  if (tail.size() != 6) {
    return false;
  }
  for (const char c : tail) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

// In the user's archive folder a name alone is not proof enough ("kopia.CZK.backup" may be the
// user's): only a file that is not a whole archive goes. The automatic folder is the program's.
void removeUnfinishedArchives(const fs::path& folder, bool ownFolder) {
  std::error_code error;
  std::vector<fs::path> found;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    std::vector<std::string> entries;
    if (it->is_regular_file(kind) && isUnfinishedArchive(utf8(it->path().filename())) &&
        (ownFolder || !listZipEntries(it->path(), entries))) {
      found.push_back(it->path());
    }
  }
  for (const fs::path& file : found) {
    fs::remove(file, error);
  }
}

}  // namespace

void recoverDataRoot(Rozmowa& rozmowa) {
  switch (recoverSwap()) {
    case SwapRecovery::RolledBack:
      rozmowa.message(kOdtwarzanieCofniete, kOdtwarzanieTytul, Icon::Warning);
      break;
    case SwapRecovery::Completed:
      rozmowa.message(kOdtwarzanieDokonczone, kOdtwarzanieTytul, Icon::Information);
      break;
    case SwapRecovery::Nothing:
      break;
  }
  const PromotionRecovery promotion = recoverPromotion();
  if (promotion.outcome == PromotionRecovery::RolledBack) {
    rozmowa.message(
        "Poprzednia promocja została przerwana. Przywrócono dane sprzed promocji z "
        "archiwum „" +
            utf8(promotion.archive.filename()) + "”; promocję można wykonać ponownie.",
        kPromocjaTytul, Icon::Warning);
  } else if (promotion.outcome == PromotionRecovery::Impossible) {
    std::string reason = promotion.reason;
    if (reason.ends_with('.')) {
      reason.pop_back();
    }
    rozmowa.message("Poprzednia promocja została przerwana i nie udało się jej cofnąć (" + reason +
                        "). Dane mogą być częściowo promowane: przed dalszą pracą odtwórz je z "
                        "archiwum „Promocja” w katalogu archiwum/auto.",
                    kPromocjaTytul, Icon::Error);
  }
  removeTemporaryCopies(dataRoot(), false);
  for (const std::string_view folder : kDataFolders) {
    removeTemporaryCopies(underDataRoot(folder), true);
  }
  removeUnfinishedArchives(underDataRoot("archiwum"), false);
  removeUnfinishedArchives(underDataRoot("archiwum/auto"), true);
}

}  // namespace cenzurka
