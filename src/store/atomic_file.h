#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "store/status.h"

namespace cenzurka {

// Who may read a written file: a new file is always its owner's alone; a rewritten one keeps the
// mode it had, or (OwnerOnly, for secrets) becomes its owner's alone as well.
enum class FileAccess { KeepExisting, OwnerOnly };

// Writes `bytes` to a temporary file beside `target`, flushes it to disk and renames it over
// `target`, so a killed process leaves either the old file or the new one, never half of one.
Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           FileAccess access = FileAccess::KeepExisting);

// A system error number as a short Polish phrase for messages ("brak miejsca na dysku").
std::string systemErrorReason(int error);

// Whole file as bytes; false when it cannot be read.
bool readWholeFile(const std::filesystem::path& source, std::string& bytes);

}  // namespace cenzurka
