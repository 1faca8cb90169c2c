#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// The command line of `lp` that hands a PDF to a CUPS print queue as it is, so the printer gets
// the vector pages at their exact size instead of a picture of them.
std::vector<std::string> lpArguments(const std::filesystem::path& pdf, std::string_view printer,
                                     int copies, std::string_view media);

// Runs `lp` (found on PATH) with those arguments and waits for it.
Status sendPdfToPrinter(const std::filesystem::path& pdf, std::string_view printer, int copies,
                        std::string_view media);

}  // namespace cenzurka
