#pragma once

#include <string>
#include <string_view>

namespace cenzurka {

enum class TypographyWords { Full, Short };

// The space after a listed short Polish word becomes `nonBreakingSpace` (U+00A0 in UTF-8,
// "&nbsp;" or "&#160;" depending on where the text goes), so the word never ends a line.
std::string applyTypography(std::string_view text, TypographyWords words,
                            std::string_view nonBreakingSpace);

// A field's value as the filling view shows it: entity texts of the stored HTML turned back
// into characters, the markers "^" and "*" removed, non-breaking spaces as "&nbsp;".
std::string typographyForView(std::string_view text);
// The same for the shared-data editor, with the short word list and "&quot;" left alone.
std::string typographyForSharedEditor(std::string_view text);
// A phrase inserted into a descriptive assessment (short list, "&#160;").
std::string typographyForPhrase(std::string_view text);

inline constexpr std::string_view kNbsp = "\xC2\xA0";

}  // namespace cenzurka
