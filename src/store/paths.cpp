/*
 * Keeps one data root for the whole process and builds store paths by joining UTF-8 names to it.
 * The root is empty until setDataRoot runs, so paths asked for earlier come out relative to the
 * working directory.
 */
#include "store/paths.h"

#include <unistd.h>

#include <system_error>

namespace cenzurka {

namespace {
std::filesystem::path& rootStorage() {
  static std::filesystem::path root;
  return root;
}
}  // namespace

std::filesystem::path fsPath(std::string_view utf8) {
  // A char8_t string makes the path take the bytes as UTF-8 whatever the locale is.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

const std::filesystem::path& dataRoot() {
  return rootStorage();
}

void setDataRoot(const std::filesystem::path& root) {
  rootStorage() = root;
}

std::filesystem::path underDataRoot(std::string_view relative) {
  std::filesystem::path result = dataRoot();
  std::size_t start = 0;
  while (start <= relative.size()) {
    const std::size_t end = relative.find_first_of("\\/", start);
    const std::string_view part = relative.substr(
        start, end == std::string_view::npos ? std::string_view::npos : end - start);
    // Empty parts are skipped: "\a//b/" gives root/a/b, and a leading separator cannot make the
    // result absolute and drop the root.
    if (!part.empty()) {
      result /= fsPath(part);
    }
    if (end == std::string_view::npos) {
      break;
    }
    start = end + 1;
  }
  return result;
}

std::filesystem::path executableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    // When the link cannot be read, the working directory stands in.
    return std::filesystem::current_path();
  }
  return self.parent_path();
}

std::filesystem::path unitFolder(std::string_view unit) {
  return dataRoot() / fsPath(kSwiadectwa) / fsPath(unit);
}

std::filesystem::path classFolder(std::string_view unit, std::string_view klasa) {
  return unitFolder(unit) / fsPath(klasa);
}

}  // namespace cenzurka
