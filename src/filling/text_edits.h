#pragma once

#include <string>
#include <string_view>

namespace cenzurka {

// Every occurrence of `from` (not empty) replaced by `to`, left to right, without overlaps.
std::string replacedAll(std::string_view text, std::string_view from, std::string_view to);

// `text` without any of the characters in `removed`.
std::string withoutCharacters(std::string_view text, std::string_view removed);

}  // namespace cenzurka
