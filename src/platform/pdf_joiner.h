#pragma once

#include <filesystem>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// Joins the pages of `parts`, in their order, into the new file `joined` with pdfunite
// (poppler-utils); the pages stay vector.
Status joinPdfs(const std::vector<std::filesystem::path>& parts,
                const std::filesystem::path& joined);

}  // namespace cenzurka
