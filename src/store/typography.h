#pragma once

#include <string>
#include <string_view>

namespace cenzurka {

enum class TypographyWords { Full, Short };

// The space after a listed short Polish word becomes `nonBreakingSpace` (U+00A0 in UTF-8,
// "&nbsp;" or "&#160;" depending on where the text goes), so the word never ends a line.
std::string applyTypography(std::string_view text, TypographyWords words,
                            std::string_view nonBreakingSpace);

inline constexpr std::string_view kNbsp = "\xC2\xA0";

}  // namespace cenzurka
