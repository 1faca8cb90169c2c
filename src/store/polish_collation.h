#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cenzurka {

// Case-insensitive comparison in Polish alphabetical order (ą after a, ł after l, ...).
bool lessPolish(std::string_view a, std::string_view b);
void sortPolish(std::vector<std::string>& names);

}  // namespace cenzurka
