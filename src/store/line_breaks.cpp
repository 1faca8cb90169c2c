#include "store/line_breaks.h"

#include <cctype>

namespace cenzurka {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// Length of `html` less a break tag at its very end; npos when it does not end with one.
std::size_t beforeTrailingBreak(std::string_view html) {
  if (html.empty() || html.back() != '>') {
    return std::string_view::npos;
  }
  const std::size_t open = html.rfind('<');
  if (open == std::string_view::npos) {
    return std::string_view::npos;
  }
  std::string_view tag = html.substr(open + 1, html.size() - open - 2);
  if (tag.size() < 2 || std::tolower(static_cast<unsigned char>(tag[0])) != 'b' ||
      std::tolower(static_cast<unsigned char>(tag[1])) != 'r') {
    return std::string_view::npos;
  }
  tag.remove_prefix(2);
  const std::size_t rest = tag.find_first_not_of(' ');
  if (rest != std::string_view::npos && tag.substr(rest) != "/") {
    return std::string_view::npos;
  }
  return open;
}

}  // namespace

std::string withoutTrailingBreaks(std::string_view html) {
  std::string_view kept = html;
  for (;;) {
    const std::size_t last = kept.find_last_not_of(kBlanks);
    const std::string_view visible = kept.substr(0, last == std::string_view::npos ? 0 : last + 1);
    const std::size_t before = beforeTrailingBreak(visible);
    if (before == std::string_view::npos) {
      break;
    }
    kept = visible.substr(0, before);
  }
  if (kept.size() == html.size()) {
    return std::string(html);
  }
  // Blanks left before the removed breaks show nothing either.
  const std::size_t last = kept.find_last_not_of(kBlanks);
  return std::string(kept.substr(0, last == std::string_view::npos ? 0 : last + 1));
}

}  // namespace cenzurka
