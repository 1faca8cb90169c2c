#pragma once

#include <filesystem>
#include <memory>

#include "store/ini_file.h"

namespace cenzurka {

// An INI file read for lookups only, shared between callers: parsed once and read again only
// when the file on disk changes (its inode, modification time or size), so a catalogue asked
// thousands of times costs one parse. Writers keep using their own IniFile and save it.
std::shared_ptr<const IniFile> cachedIniFile(const std::filesystem::path& file);

}  // namespace cenzurka
