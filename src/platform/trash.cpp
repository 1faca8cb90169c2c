#include "platform/trash.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <system_error>

#include "store/paths.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxNameAttempts = 10000;

std::string reasonOf(int error) {
  return std::strerror(error);
}

std::optional<fs::path> homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return fs::path(home);
  }
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    return fs::path(user->pw_dir);
  }
  return std::nullopt;
}

// $XDG_DATA_HOME/Trash; a relative $XDG_DATA_HOME is ignored, as the base directory
// specification asks.
std::optional<fs::path> homeTrash() {
  if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data == '/') {
    return fs::path(data) / "Trash";
  }
  if (const auto home = homeFolder()) {
    return *home / ".local" / "share" / "Trash";
  }
  return std::nullopt;
}

bool isRealDirectory(const fs::path& path, struct stat& info) {
  return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates `path` as a folder only the user can enter, unless it is one already.
bool ensurePrivateFolder(const fs::path& path, int& error) {
  struct stat info {};
  if (isRealDirectory(path, info)) {
    return true;
  }
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    error = errno;
    return false;
  }
  if (!isRealDirectory(path, info)) {
    error = ENOTDIR;
    return false;
  }
  return true;
}

bool ensureTrashFolders(const fs::path& trash, int& error) {
  std::error_code created;
  fs::create_directories(trash.parent_path(), created);
  if (created) {
    error = created.value();
    return false;
  }
  return ensurePrivateFolder(trash, error) && ensurePrivateFolder(trash / "files", error) &&
         ensurePrivateFolder(trash / "info", error);
}

// Path= of the trash info: the absolute path with every byte but the unreserved ones and "/"
// percent-encoded.
std::string escapedPath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                            (byte >= '0' && byte <= '9') || c == '/' || c == '-' || c == '_' ||
                            c == '.' || c == '~';
    if (unreserved) {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0x0F];
    }
  }
  return escaped;
}

std::string deletionDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
  return text;
}

bool writeAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// Moves `item` into `trash`: first claims a free name by creating its info file exclusively, then
// renames the item into files/. On any failure the info file goes again and `error` says why.
bool moveInto(const fs::path& trash, const fs::path& item, int& error) {
  if (!ensureTrashFolders(trash, error)) {
    return false;
  }
  const std::string baseName = item.filename().string();
  const std::string info = "[Trash Info]\nPath=" + escapedPath(item.string()) +
                           "\nDeletionDate=" + deletionDate() + "\n";
  for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
    const std::string name = attempt == 1 ? baseName : baseName + "." + std::to_string(attempt);
    const fs::path infoFile = trash / "info" / (name + ".trashinfo");
    const int fd = ::open(infoFile.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
      if (errno == EEXIST) {
        continue;
      }
      error = errno;
      return false;
    }
    bool written = writeAll(fd, info);
    int writeError = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
      written = false;
      writeError = errno;
    }
    if (!written) {
      ::unlink(infoFile.c_str());
      error = writeError;
      return false;
    }
    // A file left in files/ without its info keeps its name; take the next one.
    const fs::path target = trash / "files" / name;
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0) {
      ::unlink(infoFile.c_str());
      continue;
    }
    if (::rename(item.c_str(), target.c_str()) == 0) {
      return true;
    }
    error = errno;
    ::unlink(infoFile.c_str());
    return false;
  }
  error = EEXIST;
  return false;
}

// The mount point holding `item`: its highest ancestor on the same device.
fs::path topDirectory(const fs::path& item) {
  struct stat itemInfo {};
  fs::path top = item.parent_path();
  if (::stat(top.c_str(), &itemInfo) != 0) {
    return top;
  }
  while (top.has_parent_path() && top.parent_path() != top) {
    struct stat parentInfo {};
    if (::stat(top.parent_path().c_str(), &parentInfo) != 0 ||
        parentInfo.st_dev != itemInfo.st_dev) {
      break;
    }
    top = top.parent_path();
  }
  return top;
}

// The trash of another file system: $topdir/.Trash/$uid when the administrator prepared a shared
// .Trash (a real folder with the sticky bit), else $topdir/.Trash-$uid.
bool moveIntoTopDirectoryTrash(const fs::path& item, int& error) {
  const fs::path top = topDirectory(item);
  const std::string uid = std::to_string(::getuid());
  struct stat shared {};
  if (isRealDirectory(top / ".Trash", shared) && (shared.st_mode & S_ISVTX) != 0 &&
      moveInto(top / ".Trash" / uid, item, error)) {
    return true;
  }
  return moveInto(top / (".Trash-" + uid), item, error);
}

}  // namespace

Status FreedesktopTrash::moveToTrash(const fs::path& path) {
  std::error_code absoluteError;
  const fs::path item = fs::absolute(path, absoluteError).lexically_normal();
  const std::string shown = "Nie można przenieść " + utf8(item) + " do kosza: ";
  struct stat info {};
  if (absoluteError || ::lstat(item.c_str(), &info) != 0) {
    return Status::failure(shown + reasonOf(absoluteError ? absoluteError.value() : errno) + ".");
  }
  const std::optional<fs::path> trash = homeTrash();
  if (!trash) {
    return Status::failure(shown + "nie wiadomo, gdzie jest katalog domowy.");
  }
  int error = 0;
  if (moveInto(*trash, item, error)) {
    return Status::ok();
  }
  // The home trash lies on another file system: use the trash of the item's own one.
  if (error == EXDEV && moveIntoTopDirectoryTrash(item, error)) {
    return Status::ok();
  }
  return Status::failure(shown + reasonOf(error) + ".");
}

}  // namespace cenzurka
