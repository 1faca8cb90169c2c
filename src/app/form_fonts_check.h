#pragma once

namespace cenzurka {

class Rozmowa;

inline constexpr char kFormFontsCaption[] = "Brak czcionek druków";

// Says (a warning; the program goes on) which families of the delivered forms fall to faces of
// other letter widths, with which labels overflow their fields and print over the data. Silent
// when every family finds a face of its widths.
void warnAboutFormFonts(Rozmowa& rozmowa);

}  // namespace cenzurka
