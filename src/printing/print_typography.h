#pragma once

#include <string>
#include <string_view>

namespace cenzurka {

// Non-breaking spaces after short words and around a spaced hyphen, and the entity fix-ups of
// data fields in prints.
std::string printTypography(std::string_view html);

}  // namespace cenzurka
