/*
 * Runs a fixed series of text replacements over a field's HTML, where each step works on the
 * result of the one before, so their order matters.
 */
#include "printing/print_typography.h"

#include <array>

namespace cenzurka {

namespace {

// Scanning resumes behind each match, so inserted text is not searched again in the same call.
// `from` must not be empty, or the loop would never advance.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out.append(to);
    start = at + from.size();
  }
  out.append(text, start);
  text = std::move(out);
}

constexpr std::array<std::string_view, 50> kShortWords = {
    "i",      "w",     "z",       "na",     "do",      "od",      "u",      "ze",       "za",
    "we",     "to",    "o",       "nad",    "dla",     "bez",     "przy",   "po",       "pod",
    "przez",  "mimo",  "między",  "oprócz", "ponad",   "poprzez", "pośród", "pomiędzy", "obok",
    "około",  "spoza", "zza",     "znad",   "wbrew",   "pomimo",  "W",      "Z",        "Bez",
    "Przy",   "Po",    "Za",      "Przez",  "Do",      "Nad",     "Od",     "Mimo",     "Między",
    "Oprócz", "Ponad", "Poprzez", "Pośród", "Pomiędzy"};

}  // namespace

std::string printTypography(std::string_view html) {
  std::string text(html);
  // Existing non-breaking spaces become plain ones first, so that the hyphen and short-word rules
  // can match around them.
  replaceAll(text, "&nbsp;", " ");
  replaceAll(text, " - ", "&nbsp;-&nbsp;");
  for (std::string_view word : kShortWords) {
    // Spaces are required on both sides, so a short word at the very start of the text is left
    // alone.
    const std::string spaced = " " + std::string(word) + " ";
    replaceAll(text, spaced, " " + std::string(word) + "&nbsp;");
  }
  replaceAll(text, "&quot;", "\"");
  replaceAll(text, "&amp;", "&");
  replaceAll(text, "^", "");
  replaceAll(text, "*", "");
  replaceAll(text, "&apos;", "'");
  return text;
}

}  // namespace cenzurka
