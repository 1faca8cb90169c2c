#pragma once

#include <filesystem>

namespace cenzurka {

class WaitWindow;

// <root>/archiwum/auto/szablony.CZK: the templates, pictures and design document as they were
// before a template download.
std::filesystem::path templateBackupPath();

// Writes the template backup: szablony (without its download folder temp), pictures and the
// design document, each with its folder names relative to the data root. The previous backup
// stays until the new one is whole. False when the backup could not be written.
bool ZachowajWzory(WaitWindow& wait);

// Writes every file of the template backup back into the data root (pictures, then szablony,
// then projektowanie), replacing newer files and creating missing folders; files the backup
// does not hold stay. A pass that fails does not stop the next; false when any failed.
bool OdtworzWzory(WaitWindow& wait);

}  // namespace cenzurka
