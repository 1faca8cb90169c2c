#pragma once

#include <string_view>

namespace cenzurka {

class Rozmowa;

// "Usuń Wzór" of the designer: asks, refuses while any student document names the template as
// its certificate template, then erases the catalogue section and deletes the page files (a page
// file that another template also names is kept). True when the template was removed.
bool UsunWzor(std::string_view name, Rozmowa& rozmowa);

}  // namespace cenzurka
