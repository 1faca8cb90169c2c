#include "store/typography.h"

#include <cstddef>
#include <iterator>
#include <utility>

namespace cenzurka {

namespace {

// The order matters: a match turns the space before the next word into a non-breaking one, so
// an earlier word wins where two listed words follow each other.
constexpr std::string_view kWords[] = {
    "i",      "w",     "z",       "na",     "do",      "od",      "u",      "ze",       "za",
    "we",     "to",    "o",       "nad",    "dla",     "bez",     "przy",   "po",       "pod",
    "przez",  "mimo",  "między",  "oprócz", "ponad",   "poprzez", "pośród", "pomiędzy", "obok",
    "około",  "spoza", "zza",     "znad",   "wbrew",   "pomimo",  "W",      "Z",        "Bez",
    "Przy",   "Po",    "Za",      "Przez",  "Do",      "Nad",     "Od",     "Mimo",     "Między",
    "Oprócz", "Ponad", "Poprzez", "Pośród", "Pomiędzy"};
static_assert(std::size(kWords) == 50);
constexpr std::size_t kShortWordCount = 12;

// One left-to-right pass: " word " becomes " word" + nbsp; the scan goes on behind the match.
std::string replaceWord(const std::string& text, std::string_view word,
                        std::string_view nonBreakingSpace) {
  std::string pattern;
  pattern.reserve(word.size() + 2);
  pattern.append(" ").append(word).append(" ");
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(pattern); at != std::string::npos;
       at = text.find(pattern, from)) {
    result.append(text, from, at - from);
    result.append(" ").append(word).append(nonBreakingSpace);
    from = at + pattern.size();
  }
  if (from == 0) {
    return text;
  }
  result.append(text, from, std::string::npos);
  return result;
}

std::string replaceAll(const std::string& text, std::string_view from, std::string_view to) {
  std::string result;
  std::size_t done = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, done)) {
    result.append(text, done, at - done).append(to);
    done = at + from.size();
  }
  return result.append(text, done, std::string::npos);
}

std::string removeChar(std::string text, char removed) {
  std::erase(text, removed);
  return text;
}

// Shared by the two views: the stored HTML of a field as the user sees and edits it.
std::string forDisplay(std::string_view text, TypographyWords words, bool decodeQuotes) {
  std::string shown =
      applyTypography(replaceAll(std::string(text), "&nbsp;", " "), words, "&nbsp;");
  if (decodeQuotes) {
    shown = replaceAll(shown, "&quot;", "\"");
  }
  shown = replaceAll(shown, "&amp;", "&");
  shown = removeChar(removeChar(std::move(shown), '^'), '*');
  return replaceAll(shown, "&apos;", "'");
}

}  // namespace

std::string applyTypography(std::string_view text, TypographyWords words,
                            std::string_view nonBreakingSpace) {
  const std::size_t count = words == TypographyWords::Full ? std::size(kWords) : kShortWordCount;
  std::string result(text);
  for (std::size_t i = 0; i < count; ++i) {
    result = replaceWord(result, kWords[i], nonBreakingSpace);
  }
  return result;
}

std::string typographyForView(std::string_view text) {
  return forDisplay(text, TypographyWords::Full, true);
}

std::string typographyForSharedEditor(std::string_view text) {
  return forDisplay(text, TypographyWords::Short, false);
}

std::string typographyForPhrase(std::string_view text) {
  return applyTypography(text, TypographyWords::Short, "&#160;");
}

}  // namespace cenzurka
