#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "store/rozmowa.h"
#include "printing/print_list.h"
#include "store/settings.h"
#include "store/status.h"

namespace cenzurka {

// <root>/projektowanie/projektowanie/projektowanie/wydruk.html
std::filesystem::path printDocumentPath();

// The head line of the combined print document.
extern const char* const kPrintDocumentHead;
extern const char* const kPrintDocumentTail;

struct PrintJobSettings {
  PrintOptions options;
  PrintFont font;
  int column = 0;  // 0: every column
  PrintKind kind = PrintKind::Certificate;
};

// Builds the combined print document of the ticked rows behind the wait window: the print list,
// then every entry bound, rendered, placed, corrected and appended. Problems are shown through
// `rozmowa`; the result is false when no document was made. The document is removed first.
bool buildPrintDocument(const std::vector<PrintRow>& rows, const PrintJobSettings& settings,
                        Rozmowa& rozmowa);

// The same for an already built list, without messages; used by the job and the benchmark.
Status writePrintDocument(const std::vector<TListaDoDruku>& lista, const PrintJobSettings& settings,
                          WaitWindow& wait);

}  // namespace cenzurka
