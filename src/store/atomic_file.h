#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "store/status.h"

namespace cenzurka {

// Writes `bytes` to a temporary file beside `target`, flushes it to disk and renames it over
// `target`, so a killed process leaves either the old file or the new one, never half of one.
Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// A system error number as a short Polish phrase for messages ("brak miejsca na dysku").
std::string systemErrorReason(int error);

// Whole file as bytes; false when it cannot be read.
bool readWholeFile(const std::filesystem::path& source, std::string& bytes);

}  // namespace cenzurka
