#include "store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "store/fault_injection.h"
#include "store/paths.h"

namespace cenzurka {

namespace {

Status writeFailure(const std::filesystem::path& target, int error) {
  return Status::failure("Nie można zapisać pliku " + utf8(target) + ": " +
                         systemErrorReason(error) + ".");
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
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(std::filesystem::path target, FileAccess access)
    : target_(std::move(target)) {
  std::filesystem::path pattern = target_;
  pattern += ".tmpXXXXXX";
  temporary_ = pattern.native();
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  // mkstemp creates 0600, which a new file keeps; a rewritten one keeps its own mode.
  struct stat existing {};
  if (access == FileAccess::KeepExisting && ::stat(target_.c_str(), &existing) == 0) {
    ::fchmod(fd_, existing.st_mode & 07777);
  }
}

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
  if (::fdatasync(fd_) != 0) {
    return writeFailure(target_, errno);
  }
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 || (faultPoint(), ::rename(temporary_.c_str(), target_.c_str()) != 0)) {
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
  writer.write(bytes);
  return writer.commit();
}

Status writeFileIfChanged(const std::filesystem::path& target, std::string_view bytes) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
      static_cast<std::size_t>(existing.st_size) == bytes.size()) {
    std::string current;
    if (readWholeFile(target, current) && current == bytes) {
      return Status::ok();
    }
  }
  return writeFileAtomically(target, bytes);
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

bool isTemporaryCopy(std::string_view fileName) {
  constexpr std::string_view kTmp = ".tmp";
  constexpr std::size_t kRandom = 6;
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
  std::error_code error;
  if (!std::filesystem::is_regular_file(source, error)) {
    return false;
  }
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    return false;
  }
  // Read in blocks, not character by character: every command reads files, often many. The
  // size is only a hint; a file that changes meanwhile is still read to its end.
  bytes.clear();
  if (const std::uintmax_t size = std::filesystem::file_size(source, error); !error) {
    bytes.reserve(static_cast<std::size_t>(size));
  }
  std::array<char, 65536> block;
  while (in.read(block.data(), block.size()) || in.gcount() > 0) {
    bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
  }
  return !in.bad();
}

}  // namespace cenzurka
