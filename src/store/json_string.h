#pragma once

#include <string>
#include <string_view>

namespace cenzurka {

// The text as a JSON string literal, quotes included. Bytes are passed on as they are (the
// program's texts are UTF-8); only what JSON forbids raw is escaped.
std::string jsonString(std::string_view text);

}  // namespace cenzurka
