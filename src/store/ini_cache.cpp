#include "store/ini_cache.h"

#include <sys/stat.h>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace cenzurka {

namespace {

// What tells a file's versions apart: an atomic save renames a new inode in, a write in place
// moves the time or the size. A missing file has its own key.
struct FileKey {
  bool exists = false;
  ino_t inode = 0;
  long long modifiedNs = 0;
  long long size = 0;
  bool operator==(const FileKey&) const = default;
};

FileKey keyOf(const std::filesystem::path& file) {
  struct stat status {};
  if (::stat(file.c_str(), &status) != 0) {
    return {};
  }
  return {true, status.st_ino,
          static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec,
          static_cast<long long>(status.st_size)};
}

struct CachedIni {
  FileKey key;
  std::shared_ptr<const IniFile> ini;
};

}  // namespace

std::shared_ptr<const IniFile> cachedIniFile(const std::filesystem::path& file) {
  static std::mutex mutex;
  static std::map<std::string, CachedIni> cache;
  const FileKey key = keyOf(file);
  const std::lock_guard lock(mutex);
  CachedIni& entry = cache[file.native()];
  if (entry.ini == nullptr || !(entry.key == key)) {
    entry.ini = std::make_shared<const IniFile>(file);
    // Read after the key: a change made meanwhile gives a newer key next time, never a stale hit.
    entry.key = key;
  }
  return entry.ini;
}

}  // namespace cenzurka
