/*
 * Plain text helpers that build a new string in one pass from left to right and leave their input
 * alone.
 */
#include "filling/text_edits.h"

namespace cenzurka {

std::string replacedAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  result.reserve(text.size());
  std::size_t done = 0;
  for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, done)) {
    result.append(text, done, at - done).append(to);
    // Continues after the matched text, so inserted text is never searched again: "aaa" with "aa"
    // replaced by "a" gives "aa".
    done = at + from.size();
  }
  return result.append(text, done, std::string_view::npos);
}

std::string withoutCharacters(std::string_view text, std::string_view removed) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    if (removed.find(c) == std::string_view::npos) {
      result += c;
    }
  }
  return result;
}

}  // namespace cenzurka
