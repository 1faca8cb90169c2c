#pragma once

#include <string>
#include <string_view>

namespace cenzurka {

// Ids of the two place fields printed after the template's "w".
inline constexpr std::string_view kMiejscowoscUrodzeniaId = "miejscowoscurodzenia_1";
inline constexpr std::string_view kMiejscowoscSzkolyId = "miejscowoscszkoly_1";

struct WeRuleResult {
  std::string text;
  bool prefixed = false;  // "e " was put in front
};

// The template prints "w" just before a place field; where Polish needs "we" (before "W" or "F"
// and a consonant, and before Lwów), the field's text gets "e " in front: "Wrocławiu" becomes
// "e Wrocławiu". Letters are compared upper-cased, Polish ones included.
WeRuleResult applyWeRule(std::string_view innerHtml);

// A place field's stored text without the "e " the rule put in front of it ("e Wrocławiu" gives
// "Wrocławiu"); a text the rule would not have prefixed is returned whole.
std::string_view withoutWePrefix(std::string_view text);

}  // namespace cenzurka
