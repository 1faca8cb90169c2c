/*
 * Stages file contents as temporary copies and renames them over their targets in bulk. stage()
 * adds to files_, the list of copies still on disk; commit() opens the targets' folders, flushes
 * their filesystems, renames each copy and flushes the folders; drop() deletes the copies left.
 * The data flush comes before the first rename, or a crash could leave a target name pointing at
 * contents that never reached the disk. One failed data flush gives up the whole batch, while a
 * failed rename costs its own file alone.
 */
#include "store/durable_batch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <utility>

#include "store/fault_injection.h"
#include "store/paths.h"

namespace cenzurka {

namespace {

std::filesystem::path folderOf(const std::filesystem::path& target) {
  // A bare file name has an empty parent path, which open() cannot open, so the current folder
  // stands in.
  return target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
}

// The touched folders, open for their flushes.
class OpenFolders {
 public:
  explicit OpenFolders(const std::set<std::filesystem::path>& folders) {
    for (const std::filesystem::path& folder : folders) {
      // A folder that cannot be opened is kept as a negative number, which both flushes and the
      // destructor skip.
      fds_.emplace(folder, ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    }
  }
  ~OpenFolders() {
    for (const auto& [folder, fd] : fds_) {
      if (fd >= 0) {
        ::close(fd);
      }
    }
  }
  OpenFolders(const OpenFolders&) = delete;
  OpenFolders& operator=(const OpenFolders&) = delete;

  // One flush of each filesystem the folders are on: the staged copies' data reach the disk
  // together. The error number of the first that fails, 0 when all succeed. A folder that is gone
  // has nothing to flush; the renames into it fail one by one.
  int syncFilesystems() const {
    std::set<dev_t> done;
    for (const auto& [folder, fd] : fds_) {
      struct stat status {};
      if (fd < 0) {
        continue;
      }
      if (::fstat(fd, &status) != 0) {
        return errno;
      }
      // Three folders on one device cost one syncfs(), since insert() reports a device as new only
      // the first time.
      if (done.insert(status.st_dev).second) {
        faultPoint();
        if (::syncfs(fd) != 0) {
          return errno;
        }
      }
    }
    return 0;
  }

  // The renames live in the folders' lists of names until those reach the disk too.
  void syncFolders() const {
    for (const auto& [folder, fd] : fds_) {
      if (fd >= 0) {
        faultPoint();
        ::fsync(fd);
      }
    }
  }

 private:
  std::map<std::filesystem::path, int> fds_;
};

}  // namespace

DurableBatch::DurableBatch(std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {}

DurableBatch::~DurableBatch() {
  drop();
}

void DurableBatch::drop() {
  for (const Staged& file : files_) {
    ::unlink(file.temporary.c_str());
  }
  files_.clear();
}

Status DurableBatch::stage(const std::filesystem::path& target, std::string_view bytes,
                           FileAccess access) {
  const auto earlier = std::find_if(files_.begin(), files_.end(), [&target](const Staged& file) {
    return file.target.native() == target.native();
  });
  if (earlier != files_.end()) {
    ::unlink(earlier->temporary.c_str());
    files_.erase(earlier);
  }
  // Tested after the earlier copy is gone: with A on disk and B staged, staging A leaves nothing
  // waiting, so B cannot overwrite it later.
  if (holdsBytes(target, bytes)) {
    return Status::ok();
  }
  Status full = Status::ok();
  if (files_.size() >= limit_) {
    full = commit();
  }
  std::string temporary;
  if (Status written = writeTemporaryCopy(target, bytes, access, temporary); !written) {
    return full ? written : Status::failure(full.error() + "\n" + written.error());
  }
  files_.push_back({target, std::move(temporary)});
  // The new file is staged here even when full holds a failure, which then concerns the files
  // committed before it.
  return full;
}

Status DurableBatch::commit() {
  if (files_.empty()) {
    return Status::ok();
  }
  std::set<std::filesystem::path> folders;
  for (const Staged& file : files_) {
    folders.insert(folderOf(file.target));
  }
  const OpenFolders open(folders);
  if (const int error = open.syncFilesystems(); error != 0) {
    std::string names;
    for (const std::filesystem::path& folder : folders) {
      names += (names.empty() ? "" : ", ") + utf8(folder);
    }
    drop();
    return Status::failure("Nie zapisano plików w " + names + ": " + systemErrorReason(error) +
                           ". Pliki pozostały bez zmian.");
  }
  std::string failures;
  for (const Staged& file : files_) {
    faultPoint();
    if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
      // Saved at once, as unlink() may change errno.
      const int error = errno;
      ::unlink(file.temporary.c_str());
      failures += (failures.empty() ? "" : "\n") + std::string("Nie można zapisać pliku ") +
                  utf8(file.target) + ": " + systemErrorReason(error) + ".";
    }
  }
  files_.clear();
  open.syncFolders();
  return failures.empty() ? Status::ok() : Status::failure(failures);
}

}  // namespace cenzurka
