#include "store/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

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

Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           FileAccess access) {
  std::filesystem::path pattern = target;
  pattern += ".tmpXXXXXX";
  std::string name = pattern.native();
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    return writeFailure(target, errno);
  }
  // mkstemp creates 0600, which a new file keeps; a rewritten one keeps its own mode.
  struct stat existing {};
  if (access == FileAccess::KeepExisting && ::stat(target.c_str(), &existing) == 0) {
    ::fchmod(fd, existing.st_mode & 07777);
  }
  if (!writeAll(fd, bytes) || ::fdatasync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(name.c_str());
    return writeFailure(target, error);
  }
  if (::close(fd) != 0 || ::rename(name.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(name.c_str());
    return writeFailure(target, error);
  }
  return Status::ok();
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
  try {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  } catch (const std::ios_base::failure&) {
    return false;
  }
  return !in.bad();
}

}  // namespace cenzurka
