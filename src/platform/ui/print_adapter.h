#pragma once

#include <filesystem>

#include "store/status.h"

namespace cenzurka {

struct PdfPaper {
  bool a3 = false;
  bool landscape = false;
};

// Turns the combined print document into a vector PDF with zero margins: the document is loaded
// by its file URL in a page of its own (only file: and qrc: addresses are fetched), the focus and
// the selection are cleared, the page's WstawSpecialneZnaki() runs, then the page is printed.
// Needs a QApplication; waits in a local event loop until the file is written.
Status printDocumentToPdf(const std::filesystem::path& document, const std::filesystem::path& pdf,
                          PdfPaper paper);

}  // namespace cenzurka
