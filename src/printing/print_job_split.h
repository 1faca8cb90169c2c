#pragma once

#include <vector>

#include "printing/print_list.h"
#include "store/settings.h"

namespace cenzurka {

// The rows cut, in their order, into consecutive jobs whose print lists hold at most
// kMaxPrintEntries entries each. A row is never cut: a student's pages, and with them an A3
// booklet sheet with its flagged page, stay in one job, so the slot counter pairs them as one job
// of that student alone would. Rows without entries ride along in the job they fall into.
std::vector<std::vector<PrintRow>> splitIntoJobs(const std::vector<PrintRow>& rows, PrintKind kind,
                                                 const PrintOptions& options);

}  // namespace cenzurka
