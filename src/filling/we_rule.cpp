#include "filling/we_rule.h"

#include <array>

#include "store/encoding.h"

namespace cenzurka {

namespace {

// Length in bytes of the UTF-8 character starting with `lead`.
std::size_t characterLength(unsigned char lead) {
  if (lead < 0x80) {
    return 1;
  }
  if ((lead >> 5) == 0x6) {
    return 2;
  }
  if ((lead >> 4) == 0xE) {
    return 3;
  }
  return (lead >> 3) == 0x1E ? 4 : 1;
}

// The character of `text` starting at byte `at`; empty past the end.
std::string_view characterAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) {
    return {};
  }
  return text.substr(at, characterLength(static_cast<unsigned char>(text[at])));
}

constexpr std::array<std::string_view, 8> kVowels = {"A", "E", "I", "O", "U", "Y", "Ą", "Ę"};

bool isVowel(std::string_view character) {
  for (const std::string_view vowel : kVowels) {
    if (character == vowel) {
      return true;
    }
  }
  return false;
}

}  // namespace

WeRuleResult applyWeRule(std::string_view innerHtml) {
  const std::string upper = upperPolish(innerHtml);
  WeRuleResult result{std::string(innerHtml), false};
  if (upper.empty()) {
    return result;
  }
  const std::string_view first = characterAt(upper, 0);
  bool needsWe = false;
  if (first == "W" || first == "F") {
    const std::string_view second = characterAt(upper, first.size());
    needsWe = !isVowel(second);
  } else {
    needsWe = upper == "LWÓW" || upper == "LWOWIE";
  }
  if (needsWe) {
    result.text = "e " + result.text;
    result.prefixed = true;
  }
  return result;
}

std::string_view withoutWePrefix(std::string_view text) {
  // The page may hand the space back as a non-breaking one.
  for (const std::string_view prefix :
       {std::string_view("e "), std::string_view("e\xC2\xA0"), std::string_view("e&nbsp;")}) {
    if (text.starts_with(prefix)) {
      const std::string_view name = text.substr(prefix.size());
      return applyWeRule(name).prefixed ? name : text;
    }
  }
  return text;
}

}  // namespace cenzurka
