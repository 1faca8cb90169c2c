#pragma once

#include <string>
#include <string_view>

namespace cenzurka::pola {

// Field paths of the student document, relative to its root element.
inline constexpr std::string_view kImieNazwisko = "./uczen/imie_nazwisko";
inline constexpr std::string_view kPesel = "./uczen/pesel";
inline constexpr std::string_view kAluby = "./uczen/aluby";
inline constexpr std::string_view kAlubkreska = "./uczen/alubkreska";
inline constexpr std::string_view kKalubkreska = "./uczen/kalubkreska";
inline constexpr std::string_view kKreskalubnie = "./uczen/kreskalubnie";
inline constexpr std::string_view kIlube = "./uczen/ilube";
inline constexpr std::string_view kOceny = "./uczen/oceny";
inline constexpr std::string_view kArkuszOcen = "./uczen/arkusz_ocen";
inline constexpr std::string_view kUczeszczalDoKlasy = "./klasa/uczeszczal_do_klasy";
inline constexpr std::string_view kPromowanyDoKlasy = "./klasa/promowany_do_klasy";

// "./uczen/oceny/ocenaN" and the like: families carry their number in the element name.
inline std::string numbered(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n);
}

// "./uczen/arkusz_ocen/semestrN/<child>".
inline std::string sheetColumn(int column, std::string_view child) {
  return std::string(kArkuszOcen) + "/semestr" + std::to_string(column) + "/" +
         std::string(child);
}

}  // namespace cenzurka::pola
