#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace cenzurka {

// A family the delivered forms are drawn in and the faces with its letter widths: with any of
// them the forms' labels fit their fields as drawn.
struct FormFont {
  std::string_view family;
  std::array<std::string_view, 3> sameWidths;
};

inline constexpr std::array<FormFont, 2> kFormFonts = {{
    {"Times New Roman", {"Times New Roman", "Liberation Serif", "Tinos"}},
    {"Arial", {"Arial", "Liberation Sans", "Arimo"}},
}};

// The program's font settings (fonts.conf of the delivered data): the build's data/ when there
// is one, else the copy beside the executable.
std::filesystem::path programFontSettings();

// Makes fontconfig read the program's font settings (FONTCONFIG_FILE, unless the environment
// names its own file). Must run before anything asks fontconfig for a font; the engine's
// processes inherit it.
void useProgramFontSettings();

// The family fontconfig gives now for `family`; empty when it gives none.
std::string matchedFontFamily(std::string_view family);

}  // namespace cenzurka
