#pragma once

#include <filesystem>

namespace cenzurka {

// Deletes `path` with everything under it, as std::filesystem::remove_all does (links are removed,
// never followed; errors are ignored), but deletes many files at once: on a disk that discards the
// blocks of each deleted file before the deletion returns, one file after another costs a wait
// each, while deletions made together share their waits.
void removeTree(const std::filesystem::path& path);

}  // namespace cenzurka
