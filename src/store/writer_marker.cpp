#include "store/writer_marker.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <random>

#include "store/paths.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kNameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLength = 6;
constexpr int kAttempts = 100;

std::string randomCharacters(std::size_t count) {
  thread_local std::mt19937_64 engine{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, kNameCharacters.size() - 1);
  std::string text(count, ' ');
  for (char& c : text) {
    c = kNameCharacters[pick(engine)];
  }
  return text;
}

bool isTag(std::string_view name) {
  return name.size() == kWriterTagLength && std::all_of(name.begin(), name.end(), [](char c) {
           return kNameCharacters.find(c) != std::string_view::npos;
         });
}

// Whether `name` in the open folder `folder` is still the file open as `fd`: a marker removed (and
// perhaps made anew by another process) between its opening and its lock is not.
bool stillNamed(int folder, const std::string& name, int fd) {
  struct stat named {};
  struct stat open {};
  return ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &open) == 0 && named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// Locks a marker for as long as `fd` stays open. False only when another process holds it; a file
// system without locks cannot tell the live from the dead, and every marker on it counts as dead.
bool lockMarker(int fd) {
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

struct OwnMarker {
  fs::path root;
  std::string tag;
  int fd;
};

// This process's markers, one per data root it wrote to, removed when it ends normally. Never
// destroyed: a write during the end of the process (after the removal) still finds it, and only
// costs the next start a look for copies.
class OwnMarkers {
 public:
  OwnMarkers() { std::atexit(removeWriterMarkers); }

  std::string tag(const fs::path& root) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto held =
        std::find_if(markers_.begin(), markers_.end(),
                     [&root](const OwnMarker& marker) { return marker.root == root; });
    if (held != markers_.end()) {
      // A data root removed and made again (a print from an archive unpacks one each time) has
      // lost the marker.
      struct stat status {};
      if (::fstat(held->fd, &status) == 0 && status.st_nlink > 0) {
        return held->tag;
      }
      ::close(held->fd);
      markers_.erase(held);
    }
    OwnMarker made{root, {}, -1};
    if (make(made)) {
      markers_.push_back(made);
    }
    return made.tag;
  }

  void removeAll() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A child forked without a new program shares the markers, not the right to end them.
    if (::getpid() != owner_) {
      return;
    }
    for (const OwnMarker& marker : markers_) {
      const fs::path file = marker.root / fsPath(kZnacznikiZapisu) / marker.tag;
      ::unlink(file.c_str());
      ::close(marker.fd);
    }
    markers_.clear();
  }

 private:
  // Makes a marker with a free tag in `marker.root`, on disk before this returns.
  static bool make(OwnMarker& marker) {
    const fs::path folder = marker.root / fsPath(kZnacznikiZapisu);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
      return false;
    }
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
      return false;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      const std::string tag = randomCharacters(kWriterTagLength);
      const int fd =
          ::openat(folderFd, tag.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
      if (fd < 0) {
        if (errno == EEXIST) {
          continue;
        }
        break;
      }
      // A start that looked at the marker before the lock took it for a dead process's and will
      // remove it: the tag is left to it.
      if (!lockMarker(fd) || !stillNamed(folderFd, tag, fd)) {
        ::close(fd);
        continue;
      }
      // Errors are left to the writes that follow to show.
      ::fsync(fd);
      ::fsync(folderFd);
      ::close(folderFd);
      marker.tag = tag;
      marker.fd = fd;
      return true;
    }
    ::close(folderFd);
    return false;
  }

  const pid_t owner_ = ::getpid();
  std::mutex mutex_;
  std::vector<OwnMarker> markers_;
};

OwnMarkers& ownMarkers() {
  static OwnMarkers& markers = *new OwnMarkers;
  return markers;
}

}  // namespace

std::string writerTag() {
  const fs::path& root = dataRoot();
  return root.empty() ? std::string() : ownMarkers().tag(root);
}

std::string temporaryCopySuffix() {
  const std::string tag = writerTag();
  return ".tmp" + tag + randomCharacters(kRandomLength - tag.size());
}

void removeWriterMarkers() {
  ownMarkers().removeAll();
}

EarlierWriters::EarlierWriters() : folder_(underDataRoot(kZnacznikiZapisu)) {
  folderFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int listed = folderFd_ < 0 ? -1 : ::dup(folderFd_);
  DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
  if (dir == nullptr) {
    if (listed >= 0) {
      ::close(listed);
    }
    unknown_ = true;
    return;
  }
  std::vector<std::string> tags;
  while (const dirent* entry = ::readdir(dir)) {
    if (isTag(entry->d_name)) {
      tags.emplace_back(entry->d_name);
    }
  }
  ::closedir(dir);
  for (const std::string& tag : tags) {
    isLive(tag);
  }
}

EarlierWriters::~EarlierWriters() {
  for (const Held& marker : held_) {
    ::close(marker.fd);
  }
  if (folderFd_ >= 0) {
    ::close(folderFd_);
  }
}

bool EarlierWriters::isHeld(std::string_view tag) const {
  return std::any_of(held_.begin(), held_.end(),
                     [tag](const Held& marker) { return marker.tag == tag; });
}

bool EarlierWriters::isLive(const std::string& tag) {
  if (isHeld(tag)) {
    return false;
  }
  if (folderFd_ < 0) {
    // A process may have made the folder since the look.
    folderFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) {
      return false;
    }
  }
  const int fd = ::openat(folderFd_, tag.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) {
    return false;
  }
  // A marker made anew under this name since it was opened is a new process's.
  if (!lockMarker(fd) || !stillNamed(folderFd_, tag, fd)) {
    ::close(fd);
    return true;
  }
  held_.push_back({tag, fd});
  return false;
}

bool EarlierWriters::mayRemove(std::string_view fileName) {
  if (fileName.size() < kRandomLength) {
    return false;
  }
  const std::string_view tag = fileName.substr(fileName.size() - kRandomLength, kWriterTagLength);
  return !isLive(std::string(tag));
}

void EarlierWriters::finish() {
  for (const Held& marker : held_) {
    ::unlinkat(folderFd_, marker.tag.c_str(), 0);
    ::close(marker.fd);
  }
  held_.clear();
  if (folderFd_ < 0) {
    ::mkdir(folder_.c_str(), 0700);
  }
}

}  // namespace cenzurka
