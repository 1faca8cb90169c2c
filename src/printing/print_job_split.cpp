/*
 * Packs rows into print jobs in one pass, opening a new job whenever the next row's entries would
 * push the current one over the limit.
 */
#include "printing/print_job_split.h"

namespace cenzurka {

std::vector<std::vector<PrintRow>> splitIntoJobs(const std::vector<PrintRow>& rows, PrintKind kind,
                                                 const PrintOptions& options) {
  std::vector<std::vector<PrintRow>> jobs;
  std::size_t entries = 0;
  for (const PrintRow& row : rows) {
    const std::size_t count = rowEntries(row, kind, options).size();
    // Three rows of 30 entries give jobs of 60 and 30, since 90 would exceed 80.
    if (jobs.empty() || entries + count > static_cast<std::size_t>(kMaxPrintEntries)) {
      jobs.emplace_back();
      entries = 0;
    }
    jobs.back().push_back(row);
    entries += count;
  }
  return jobs;
}

}  // namespace cenzurka
