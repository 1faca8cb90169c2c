#pragma once

#include <string>
#include <string_view>

namespace cenzurka {

// A field's HTML without the line breaks at its end ("<BR>", "<br>", "<br/>", with blanks
// around them): they show nothing, the browser adds one for the caret after a break typed at the
// end, and a grade followed by them is no longer a grade. Text with no break at its end is
// returned as it is.
std::string withoutTrailingBreaks(std::string_view html);

}  // namespace cenzurka
