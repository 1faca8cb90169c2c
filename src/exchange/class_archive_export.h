#pragma once

#include <filesystem>
#include <vector>

#include "exchange/export_selection.h"
#include "exchange/export_target.h"

namespace cenzurka {

class Rozmowa;

// The class export: a ZIP archive, paths relative to świadectwa, with the folder entries of each
// ticked class and its unit, both common.ini files and the class's student documents; the class
// import reads it back. The class's common.ini gets the key "temp" in its section "Wspolne"
// first (made when missing). The archive replaces `target` only once it is whole.
ExportOutcome eksportujKlasy(const std::vector<KlasaEksportu>& klasy,
                             const std::filesystem::path& target, Rozmowa& rozmowa);

}  // namespace cenzurka
