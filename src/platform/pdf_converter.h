#pragma once

#include <filesystem>
#include <string>

#include "store/settings.h"

namespace cenzurka {

// Runs cenzurka-pdf beside the running program, which turns the print document into a PDF
// without a screen. The converter's exit code, or -1 when it could not be run.
int runPdfConverter(const std::filesystem::path& document, const std::string& pdf,
                    const PrintOptions& options);

}  // namespace cenzurka
