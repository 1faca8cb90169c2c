#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "store/status.h"

namespace cenzurka {

// Copies `source` to `target`, a file the user saves for himself (a print saved as PDF). Unlike
// the program's own data files, which stay private, a new file gets the permissions of any
// ordinary file (read and write for everyone less the umask); a file replaced keeps its own.
Status copyToUserFile(const std::filesystem::path& source, const std::filesystem::path& target);

// What the user is told once a print has been saved as PDF: where the file went.
inline constexpr std::string_view kSavedPdfCaption = "Zapisano wydruk";
std::string savedPdfNotice(const std::filesystem::path& target);

}  // namespace cenzurka
