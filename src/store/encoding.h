#pragma once

#include <string>
#include <string_view>

namespace cenzurka {

// Windows-1250 exists only at file boundaries; in memory all text is UTF-8.
std::string cp1250ToUtf8(std::string_view bytes);
// Characters Windows-1250 lacks become "?".
std::string utf8ToCp1250(std::string_view text);

// Upper case of UTF-8 text, Polish letters included.
std::string upperPolish(std::string_view text);

}  // namespace cenzurka
