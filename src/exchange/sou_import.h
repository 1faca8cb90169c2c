#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "exchange/edu_import.h"

namespace cenzurka {

class Rozmowa;
class WyborJednostki;

// The SOU subject identifier: 100 times the length of the name, less the Windows-1250 bytes at
// odd positions, plus those at even positions (counted from 1).
std::string identyfikatorPrzedmiotuSou(std::string_view name);

// The SOU import: every student of a Windows-1250 SOU file into its unit and class, after the
// automatic archive "Import z SOU". The whole file is checked before anything is written. Done
// means the closing message asked the user to start the program again: the caller ends it.
ImportOutcome importujSou(const std::filesystem::path& file, WyborJednostki& wybor,
                          Rozmowa& rozmowa);

}  // namespace cenzurka
