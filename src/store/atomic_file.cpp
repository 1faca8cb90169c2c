/*
 * Replaces files whole: the bytes go to a temporary copy in the target's folder, are flushed, and
 * the copy is renamed over the target in one step. AtomicFileWriter carries that sequence, and
 * writeFileAtomically() wraps it for content already in memory. openTemporaryCopy() is shared with
 * writeTemporaryCopy(), which stops before the flush and the rename. System errors travel as errno
 * values until writeFailure() or renamePath() puts them into a message. The calls to faultPoint()
 * stand just before the flushes and renames.
 */
#include "store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <utility>

#include "store/fault_injection.h"
#include "store/paths.h"
#include "store/writer_marker.h"

namespace cenzurka {

namespace {

Status writeFailure(const std::filesystem::path& target, int error) {
  return Status::failure("Nie można zapisać pliku " + utf8(target) + ": " +
                         systemErrorReason(error) + ".");
}

// Opens a new, empty temporary copy beside `target` ("<name>.tmp<tag>XXX", with the mode
// writeFileAtomically gives), its name in `temporary`; -1 with errno set when it cannot be made.
// The name carries this process's tag: a start-up removes the copy only once its maker is gone.
int openTemporaryCopy(const std::filesystem::path& target, FileAccess access,
                      std::string& temporary) {
  constexpr int kAttempts = 100;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < kAttempts; ++attempt) {
    // Each attempt asks for a new suffix. Only a name already taken (EEXIST) is worth another try;
    // other errors end the loop at once.
    temporary = target.native() + temporaryCopySuffix(target);
    // O_EXCL refuses an existing name, even a symbolic link, so nobody else's file is opened.
    // Starting at 0600 keeps the content private until the final mode is set.
    fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) {
      return -1;
    }
  }
  // All attempts met a taken name, and errno still says EEXIST from the last one.
  if (fd < 0) {
    return -1;
  }
  // A new file keeps 0600; a rewritten one keeps its own mode.
  struct stat existing {};
  // The mask drops the file type and keeps the permission bits: a mode of 0100644 becomes 0644.
  // When the target cannot be examined, for instance because it is new, the copy stays at 0600.
  if (access == FileAccess::KeepExisting && ::stat(target.c_str(), &existing) == 0) {
    ::fchmod(fd, existing.st_mode & 07777);
  }
  return fd;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, FileAccess access)
    : target_(std::move(target)) {
  fd_ = openTemporaryCopy(target_, access, temporary_);
  if (fd_ < 0) {
    error_ = errno;
  }
}

// An open descriptor doubles as the mark of an uncommitted copy. commit() clears it, after which
// there is nothing left to remove here.
AtomicFileWriter::~AtomicFileWriter() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(temporary_.c_str());
  }
}

bool AtomicFileWriter::write(std::string_view bytes) {
  if (fd_ < 0 || error_ != 0) {
    return false;
  }
  if (!writeAll(fd_, bytes)) {
    // The first error sticks: later writes are refused, so commit() reports the original cause.
    error_ = errno;
    return false;
  }
  return true;
}

Status AtomicFileWriter::commit() {
  if (fd_ < 0 || error_ != 0) {
    return writeFailure(target_, error_);
  }
  faultPoint();
  // The data must be on disk before the rename, or a power cut could leave the new name pointing
  // at incomplete content. On failure fd_ is still set, so the destructor cleans up.
  if (::fdatasync(fd_) != 0) {
    return writeFailure(target_, errno);
  }
  // From here on the destructor no longer acts, so the failure path below has to remove the copy
  // itself.
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 || (faultPoint(), ::rename(temporary_.c_str(), target_.c_str()) != 0)) {
    // Saved first, because unlink() may overwrite errno.
    const int error = errno;
    ::unlink(temporary_.c_str());
    return writeFailure(target_, error);
  }
  // The rename lives in the folder's list of names until that reaches the disk too.
  flushToDisk(target_.has_parent_path() ? target_.parent_path() : std::filesystem::path("."));
  return Status::ok();
}

Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           FileAccess access) {
  AtomicFileWriter writer(target, access);
  // The result can be ignored, since commit() refuses after a failed write and gives its reason.
  writer.write(bytes);
  return writer.commit();
}

Status writeFileIfChanged(const std::filesystem::path& target, std::string_view bytes) {
  if (holdsBytes(target, bytes)) {
    return Status::ok();
  }
  return writeFileAtomically(target, bytes);
}

bool holdsBytes(const std::filesystem::path& target, std::string_view bytes) {
  struct stat existing {};
  // Comparing sizes first spares reading a file that cannot match.
  if (::stat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode) ||
      static_cast<std::size_t>(existing.st_size) != bytes.size()) {
    return false;
  }
  std::string current;
  return readWholeFile(target, current) && current == bytes;
}

Status writeTemporaryCopy(const std::filesystem::path& target, std::string_view bytes,
                          FileAccess access, std::string& temporary) {
  const int fd = openTemporaryCopy(target, access, temporary);
  if (fd < 0) {
    return writeFailure(target, errno);
  }
  const bool written = writeAll(fd, bytes);
  // Kept because close() may change errno. If the write failed its error is reported, otherwise
  // the one from close().
  const int error = errno;
  if (::close(fd) != 0 || !written) {
    const int reason = written ? errno : error;
    ::unlink(temporary.c_str());
    return writeFailure(target, reason);
  }
  return Status::ok();
}

Status renamePath(const std::filesystem::path& from, const std::filesystem::path& to) {
  faultPoint();
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return Status::failure("Nie można przenieść " + utf8(from) + " do " + utf8(to) + ": " +
                           systemErrorReason(errno) + ".");
  }
  return Status::ok();
}

void flushToDisk(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    faultPoint();
    ::fsync(fd);
    ::close(fd);
  }
}

Status flushFilesystem(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    return writeFailure(path, errno);
  }
  faultPoint();
  // Captured before the descriptor is closed, which could replace errno.
  const int error = ::syncfs(fd) != 0 ? errno : 0;
  ::close(fd);
  return error == 0 ? Status::ok() : writeFailure(path, error);
}

bool isTemporaryCopy(std::string_view fileName) {
  constexpr std::string_view kTmp = ".tmp";
  constexpr std::size_t kRandom = 6;
  // The ending takes ten characters and a name must precede it: "a.tmpAb12Cd" qualifies,
  // ".tmpAb12Cd" alone does not. The suffix given to new copies has to keep this shape to be
  // recognised.
  if (fileName.size() <= kTmp.size() + kRandom) {
    return false;
  }
  const std::string_view tail = fileName.substr(fileName.size() - kTmp.size() - kRandom);
  if (!tail.starts_with(kTmp)) {
    return false;
  }
  for (const char c : tail.substr(kTmp.size())) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
      return false;
    }
  }
  return true;
}

std::string systemErrorReason(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return "brak miejsca na dysku";
    case EACCES:
    case EPERM:
      return "brak uprawnień";
    case ENOENT:
    case ENOTDIR:
      return "plik albo folder nie istnieje";
    case EROFS:
      return "dysk jest tylko do odczytu";
    case EISDIR:
      return "w tym miejscu jest folder";
    default:
      return "błąd systemu nr " + std::to_string(error);
  }
}

bool readWholeFile(const std::filesystem::path& source, std::string& bytes) {
  // Non-blocking, so a pipe under the name is refused instead of waiting for a writer.
  const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return false;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    return false;
  }
  // One read for the size the file has; our writers replace a file whole, never in place.
  bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      ::close(fd);
      bytes.clear();
      return false;
    }
    // The file ended before the size seen earlier. That counts as success, and the buffer is cut
    // to what was read.
    if (got == 0) {
      break;
    }
    filled += static_cast<std::size_t>(got);
  }
  ::close(fd);
  bytes.resize(filled);
  return true;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    // The system may take fewer bytes than offered: if 4 of 10 are written, the next round offers
    // the other 6.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace cenzurka
