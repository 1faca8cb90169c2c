// Cutting many students into print jobs: no job over the limit, no student cut in two, nothing
// lost or reordered.
#include "printing/print_job_split.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

constexpr const char* kCertificate = "SP/1 świadectwo promocyjne";  // 2 pages
constexpr const char* kSheet = "SP/4 arkusz ocen";                  // 6 pages

struct SplitCase {
  const char* name;
  int students;
  const char* wzor;
  PrintKind kind;
  bool a3;
  bool byPages;
  // Both ends of the range count: 1 to 2 gives a two-page student two entries.
  int from;
  int to;
  const char* jobs;  // students a job
};

class PrintJobSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PrintJobSplit, KeepsEveryJobWithinTheLimitAndEveryStudentWhole) {
  test::TempDataRoot root;
  const SplitCase& c = GetParam();
  PrintOptions options;
  options.odStrony = c.from;
  options.doStrony = c.to;
  options.a3 = c.a3;
  // The a4 and drukujWedlugUczniow options are set as opposites of their partners, so a case
  // carries one flag for each pair.
  options.a4 = !c.a3;
  options.drukWPoziomie = c.a3;
  options.drukujWedlugStron = c.byPages;
  options.drukujWedlugUczniow = !c.byPages;
  std::vector<PrintRow> rows;
  // The index in the file name makes a lost, repeated or swapped student visible in the last loop.
  for (int i = 0; i < c.students; ++i)
    rows.push_back({"uczen" + std::to_string(i) + ".xml", c.wzor});

  const std::vector<std::vector<PrintRow>> jobs = splitIntoJobs(rows, c.kind, options);
  std::string sizes;
  std::vector<PrintRow> joined;
  for (const std::vector<PrintRow>& job : jobs) {
    sizes += (sizes.empty() ? "" : " ") + std::to_string(job.size());
    joined.insert(joined.end(), job.begin(), job.end());
    // The limit applies to entries, not students, so each job is expanded with the same options
    // that were used for the split.
    const PrintListResult list = buildPrintList(job, c.kind, options);
    EXPECT_LE(list.lista.size(), static_cast<std::size_t>(kMaxPrintEntries));
    // A job may turn out to have no printable page. Any other problem, such as too many entries,
    // fails the test.
    if (list.problem) {
      EXPECT_EQ(list.problem->caption, "Nie wybrano uczniów lub błędny zakres stron.");
    }
  }
  EXPECT_EQ(sizes, c.jobs);
  // The loop below indexes both vectors, so their sizes must match first.
  ASSERT_EQ(joined.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    EXPECT_EQ(joined[i].plik, rows[i].plik);
}

// 40 students with 2 pages make 80 entries and fit one job; the 41st would make 82 and starts
// another. With 4 pages each, 20 students fill a job, so 41 split into 20, 20 and 1. A range
// beyond the last page yields no entries, so all 50 students stay in one job. No students give no
// jobs, hence the empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrintJobSplit,
    ::testing::Values(
        SplitCase{"EightyEntriesAreOneJob", 40, kCertificate, PrintKind::Certificate, false, false,
                  1, 2, "40"},
        SplitCase{"EightyTwoEntriesAreTwoJobs", 41, kCertificate, PrintKind::Certificate, false,
                  false, 1, 2, "40 1"},
        SplitCase{"ByPagesCutsByStudentsToo", 41, kCertificate, PrintKind::Certificate, false, true,
                  1, 2, "40 1"},
        SplitCase{"FourPagesEach", 41, kSheet, PrintKind::Certificate, false, false, 1, 4,
                  "20 20 1"},
        // Six entries a booklet: 13 make 78 and a fourteenth would cross the limit.
        SplitCase{"A3BookletsStayWhole", 14, kSheet, PrintKind::Sheet, true, false, 1, 6, "13 1"},
        SplitCase{"NothingInTheRange", 50, kCertificate, PrintKind::Certificate, false, false, 3, 4,
                  "50"},
        SplitCase{"NoStudents", 0, kCertificate, PrintKind::Certificate, false, false, 1, 2, ""}),
    [](const ::testing::TestParamInfo<SplitCase>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace cenzurka
