#pragma once

#include <filesystem>
#include <string>

#include "store/settings.h"

namespace cenzurka {

// Runs cenzurka-pdf beside the running program, which turns the print document into a PDF
// without a screen. The converter's exit code, or -1 when it could not be run. With `errorLog`
// its error output (the engine's start-up chatter and its own reason) goes to that file instead
// of the program's.
int runPdfConverter(const std::filesystem::path& document, const std::string& pdf,
                    const PrintOptions& options, const std::filesystem::path& errorLog = {});

}  // namespace cenzurka
