/*
 * Compares, searches and measures the names that become folders and files. Letter case is set
 * aside by passing both sides through upperPolish, and the two searches do this once for the
 * wanted name before walking the folder. A folder that cannot be read answers false, the same as
 * one without a match.
 */
#include "registry/folder_names.h"

#include <system_error>

#include "store/encoding.h"
#include "store/paths.h"

namespace cenzurka {

namespace fs = std::filesystem;

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
  return upperPolish(a) == upperPolish(b);
}

bool isHiddenEntry(const fs::path& entry) {
  const std::string name = utf8(entry.filename());
  return !name.empty() && name.front() == '.';
}

bool hasFolderIgnoringCase(const fs::path& folder, std::string_view name) {
  const std::string wanted = upperPolish(name);
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // The entry has its own error code, so one whose type cannot be read is passed over without
    // ending the walk, which stops on `error`.
    std::error_code typeError;
    if (it->is_directory(typeError) && upperPolish(utf8(it->path().filename())) == wanted) {
      return true;
    }
  }
  return false;
}

bool hasXmlFileIgnoringCase(const fs::path& folder, std::string_view stem, const fs::path& except) {
  const std::string wanted = upperPolish(stem);
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& file = it->path();
    std::error_code typeError;
    if (it->is_directory(typeError) || upperPolish(utf8(file.extension())) != ".XML" ||
        upperPolish(utf8(file.stem())) != wanted) {
      continue;
    }
    if (except.empty() || file.lexically_normal() != except.lexically_normal()) {
      return true;
    }
  }
  return false;
}

std::size_t nameLength(std::string_view name) {
  std::size_t characters = 0;
  for (const char c : name) {
    // Every byte but a UTF-8 continuation byte starts a character.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      ++characters;
    }
  }
  return characters;
}

// With a limit of 3, "1abc" passes only if storedName is "1abc" too, letter case included.
bool nameFitsLimit(std::string_view name, int maxLength, std::string_view storedName) {
  return nameLength(name) <= static_cast<std::size_t>(maxLength) ||
         (!storedName.empty() && name == storedName);
}

std::string trimmedName(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(kBlanks);
  // For " 1a " first is 1 and last is 2, so two characters are kept.
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace cenzurka
