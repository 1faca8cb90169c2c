/*
 * Compares the font family matched for each entry of the form font table with the families
 * accepted for it, and gathers the misses into a single warning. A call shows one message at most,
 * however many families fail.
 */
#include "app/form_fonts_check.h"

#include <algorithm>
#include <string>

#include "platform/form_fonts.h"
#include "store/rozmowa.h"

namespace cenzurka {

void warnAboutFormFonts(Rozmowa& rozmowa) {
  std::string substitutes;
  for (const FormFont& font : kFormFonts) {
    const std::string matched = matchedFontFamily(font.family);
    if (std::find(font.sameWidths.begin(), font.sameWidths.end(), matched) != font.sameWidths.end())
      continue;
    substitutes += substitutes.empty() ? "" : ", ";
    // An empty match is shown as "brak". Two misses, for instance, read "A – X, B – brak", the
    // separator being left out before the first.
    substitutes += std::string(font.family) + " – " + (matched.empty() ? "brak" : matched);
  }
  if (substitutes.empty())
    return;
  rozmowa.message(
      "Na komputerze brakuje czcionek o szerokościach liter czcionek, w których narysowano "
      "druki świadectw i arkuszy ocen. Zamiast nich program użyje innych (" +
          substitutes +
          "): napisy druków mogą nie mieścić się w polach, a na wydruku nachodzić na dane.\r\n"
          "Należy zainstalować czcionki Liberation (pakiet fonts-liberation2) i uruchomić "
          "program ponownie.",
      kFormFontsCaption, Icon::Warning);
}

}  // namespace cenzurka
