#include "app/startup_recovery.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/zip_archive.h"
#include "registry/promotion_journal.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/restore_journal.h"
#include "store/rozmowa.h"
#include "store/writer_marker.h"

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

// Removes the temporary copies that no live process owns among the files of the open folder
// `folder` (closed here), and with `recursive` in its sub-folders, not following links to
// folders. A sweep walks every student's folder, so this uses the system's own calls: no path
// object per file.
void sweepTemporaryCopies(int folder, bool recursive, EarlierWriters& earlier) {
  DIR* dir = ::fdopendir(folder);
  if (dir == nullptr) {
    ::close(folder);
    return;
  }
  std::vector<std::string> found;
  std::vector<std::string> subfolders;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name == "." || name == "..") {
      continue;
    }
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      struct stat status {};
      if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        continue;
      }
      type = S_ISDIR(status.st_mode)   ? DT_DIR
             : S_ISLNK(status.st_mode) ? DT_LNK
             : S_ISREG(status.st_mode) ? DT_REG
                                       : DT_UNKNOWN;
    }
    if (type == DT_DIR) {
      if (recursive) {
        subfolders.emplace_back(name);
      }
      continue;
    }
    if (!isTemporaryCopy(name)) {
      continue;
    }
    // A link counts by what it leads to, as a regular file or not.
    struct stat status {};
    if (type == DT_REG ||
        (type == DT_LNK && ::fstatat(::dirfd(dir), entry->d_name, &status, 0) == 0 &&
         S_ISREG(status.st_mode))) {
      found.emplace_back(name);
    }
  }
  bool removed = false;
  for (const std::string& name : found) {
    if (earlier.mayRemove(name)) {
      removed = ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0 || removed;
    }
  }
  // The removals reach the disk before the markers that stand for them go.
  if (removed) {
    ::fsync(::dirfd(dir));
  }
  for (const std::string& name : subfolders) {
    const int sub =
        ::openat(::dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (sub >= 0) {
      sweepTemporaryCopies(sub, true, earlier);
    }
  }
  ::closedir(dir);
}

void removeTemporaryCopies(const fs::path& folder, bool recursive, EarlierWriters& earlier) {
  const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (opened >= 0) {
    sweepTemporaryCopies(opened, recursive, earlier);
  }
}

// A folder outside the data root is the user's: only the regular files that are temporary
// copies of the writer `tag` go, none of its sub-folders is entered.
void removeCopiesOf(const std::string& tag, const fs::path& folder) {
  const int opened = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = opened < 0 ? nullptr : ::fdopendir(opened);
  if (dir == nullptr) {
    if (opened >= 0) {
      ::close(opened);
    }
    return;
  }
  std::vector<std::string> found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    struct stat status {};
    if (isTemporaryCopy(name) && writerTagOf(name) == tag &&
        ::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode)) {
      found.emplace_back(name);
    }
  }
  bool removed = false;
  for (const std::string& name : found) {
    removed = ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0 || removed;
  }
  if (removed) {
    ::fsync(::dirfd(dir));
  }
  ::closedir(dir);
}

// An archive an older version of the program left half written: "<name>.CZK.tmp" before it took
// its name, and "<name>.CZK.XXXXXX" (also after ".tmp") while it was written. This version names
// its archives being written as temporary copies, which go by their writer's marker; these names
// carry no marker and are never made by a process of this version.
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
  // Only a process that did not end cleanly leaves temporary copies, and it leaves its marker.
  EarlierWriters earlier;
  if (earlier.sweepNeeded()) {
    removeTemporaryCopies(dataRoot(), false, earlier);
    for (const std::string_view folder : kSweptDataFolders) {
      removeTemporaryCopies(underDataRoot(folder), true, earlier);
    }
    for (const EarlierWriters::ForeignFolder& foreign : earlier.foreignFolders()) {
      removeCopiesOf(foreign.tag, foreign.folder);
    }
    earlier.finish();
  }
  removeUnfinishedArchives(underDataRoot("archiwum"), false);
  removeUnfinishedArchives(underDataRoot("archiwum/auto"), true);
}

}  // namespace cenzurka
