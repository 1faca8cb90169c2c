#pragma once

#include <filesystem>
#include <string_view>

#include "store/status.h"

namespace cenzurka {

// Writes `bytes` to a temporary file beside `target`, flushes it to disk and renames it over
// `target`, so a killed process leaves either the old file or the new one, never half of one.
Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// Whole file as bytes; false when it cannot be read.
bool readWholeFile(const std::filesystem::path& source, std::string& bytes);

}  // namespace cenzurka
