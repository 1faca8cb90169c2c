#pragma once

#include <array>
#include <string_view>

namespace cenzurka {

// The fifteen school kinds, in the order of every drop-down that offers them.
inline constexpr std::array<std::string_view, 15> kSchoolKinds = {
    "Szkoła podstawowa",     "Gimnazjum",
    "Szkoła Specjalna",      "Liceum Ogólnokształcące",
    "LO Uzupełniające",      "Liceum Profilowane",
    "Liceum Techniczne",     "Technikum",
    "Technikum Uzupełniające", "Szkoła Policealna",
    "Zasadnicza Szkoła Zawodowa", "Branżowa I stopnia",
    "Branżowa II stopnia",   "Szkoła artystyczna",
    "Inna"};

inline constexpr std::string_view kDefaultSchoolKind = "Gimnazjum";

}  // namespace cenzurka
