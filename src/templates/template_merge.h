#pragma once

#include <filesystem>
#include <string_view>

#include "store/status.h"

namespace cenzurka {

class IniFile;
class Rozmowa;

// <root>/szablony/temp: where a downloaded template package is unpacked before it is merged.
std::filesystem::path downloadFolder();

// Takes template `name` from the downloaded catalogue into the local one: its kind keys, then
// its pages (copied from the download folder over the local files). A page the package lacks
// erases the local template altogether. The user's modified mark stays as it was. A template
// whose catalogue names a page outside the templates folder is left out untouched (fails).
Status KopiujWzor(const IniFile& downloaded, IniFile& local, std::string_view name);

// Merges the package unpacked in the download folder into the local catalogue, asking before it
// replaces a template the user has modified. 1 merged, 0 cancelled (nothing touched when
// `cancelled`), -1 nothing to merge or no catalogue in the package. The download folder is
// removed at the end (not when cancelled beforehand).
int WgrajWzory(bool cancelled, Rozmowa& rozmowa);

// At start-up: merges a package an earlier download left behind, telling the user when the
// merge was stopped.
void wgrajPozostawioneWzory(Rozmowa& rozmowa);

}  // namespace cenzurka
