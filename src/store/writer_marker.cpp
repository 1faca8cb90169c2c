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
  std::vector<fs::path> foreign;  // folders named in the marker
  off_t size = 0;
  fs::path lastSwept;  // a bulk save in one folder judges it once
};

// `path` with its trailing separator, if any, dropped.
fs::path normalFolder(const fs::path& path) {
  fs::path normal = path.lexically_normal();
  return normal.has_filename() ? normal : normal.parent_path();
}

bool isWithin(const fs::path& folder, const fs::path& base) {
  const fs::path relative = folder.lexically_relative(base);
  return !relative.empty() && *relative.begin() != "..";
}

bool sweptByStartUp(const fs::path& root, const fs::path& folder) {
  const fs::path base = normalFolder(root);
  const fs::path normal = normalFolder(folder);
  return normal == base || std::any_of(std::begin(kSweptDataFolders), std::end(kSweptDataFolders),
                                       [&](std::string_view swept) {
                                         return isWithin(normal, base / fsPath(swept));
                                       });
}

// The folders named in a marker, each ended by a zero byte.
std::vector<fs::path> namedFolders(int fd) {
  constexpr std::size_t kMostRead = 1 << 20;
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while (text.size() < kMostRead &&
         (got = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(text.size()))) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  std::vector<fs::path> folders;
  std::size_t start = 0;
  for (std::size_t end = text.find('\0'); end != std::string::npos;
       start = end + 1, end = text.find('\0', start)) {
    const fs::path folder(text.substr(start, end - start));
    if (folder.is_absolute()) {
      folders.push_back(folder);
    }
  }
  return folders;
}

// This process's markers, one per data root it wrote to, removed when it ends normally. Never
// destroyed: a write during the end of the process (after the removal) still finds it, and only
// costs the next start a look for copies.
class OwnMarkers {
 public:
  OwnMarkers() { std::atexit(removeWriterMarkers); }

  std::string tag(const fs::path& root) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const OwnMarker* marker = held(root);
    return marker == nullptr ? std::string() : marker->tag;
  }

  // The tag, with `folder` (absolute; empty when unknown) named in the marker first when no
  // start-up looks through it: on disk before this returns. Errors are left to the writes that
  // follow to show: the copy is then only not looked for.
  std::string tagFor(const fs::path& root, const fs::path& folder) {
    const std::lock_guard<std::mutex> lock(mutex_);
    OwnMarker* marker = held(root);
    if (marker == nullptr) {
      return {};
    }
    if (folder.empty() || folder == marker->lastSwept ||
        std::find(marker->foreign.begin(), marker->foreign.end(), folder) !=
            marker->foreign.end()) {
      return marker->tag;
    }
    if (sweptByStartUp(root, folder)) {
      marker->lastSwept = folder;
      return marker->tag;
    }
    std::string entry = folder.native();
    entry.push_back('\0');
    if (::pwrite(marker->fd, entry.data(), entry.size(), marker->size) ==
            static_cast<ssize_t>(entry.size()) &&
        ::fdatasync(marker->fd) == 0) {
      marker->size += static_cast<off_t>(entry.size());
      marker->foreign.push_back(folder);
    }
    return marker->tag;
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
  // This process's marker in `root`, made when missing; null when it cannot be made. The caller
  // holds the lock.
  OwnMarker* held(const fs::path& root) {
    const auto found =
        std::find_if(markers_.begin(), markers_.end(),
                     [&root](const OwnMarker& marker) { return marker.root == root; });
    if (found != markers_.end()) {
      // A data root removed and made again (a print from an archive unpacks one each time) has
      // lost the marker.
      struct stat status {};
      if (::fstat(found->fd, &status) == 0 && status.st_nlink > 0) {
        return &*found;
      }
      ::close(found->fd);
      markers_.erase(found);
    }
    OwnMarker made{root, {}, -1, {}, 0, {}};
    if (!make(made)) {
      return nullptr;
    }
    markers_.push_back(std::move(made));
    return &markers_.back();
  }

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

std::string temporaryCopySuffix(const fs::path& target) {
  const fs::path& root = dataRoot();
  std::string tag;
  if (!root.empty()) {
    std::error_code error;
    const fs::path folder = fs::absolute(target, error).parent_path();
    tag = ownMarkers().tagFor(root, error ? fs::path() : folder);
  }
  return ".tmp" + tag + randomCharacters(kRandomLength - tag.size());
}

std::string_view writerTagOf(std::string_view temporaryCopyName) {
  return temporaryCopyName.size() < kRandomLength
             ? std::string_view()
             : temporaryCopyName.substr(temporaryCopyName.size() - kRandomLength, kWriterTagLength);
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
  held_.push_back({tag, fd, namedFolders(fd)});
  return false;
}

bool EarlierWriters::mayRemove(std::string_view fileName) {
  const std::string_view tag = writerTagOf(fileName);
  return !tag.empty() && !isLive(std::string(tag));
}

std::vector<EarlierWriters::ForeignFolder> EarlierWriters::foreignFolders() const {
  std::vector<ForeignFolder> folders;
  for (const Held& marker : held_) {
    for (const fs::path& folder : marker.foreign) {
      folders.push_back({marker.tag, folder});
    }
  }
  return folders;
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
