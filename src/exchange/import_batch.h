#pragma once

#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/durable_batch.h"
#include "store/status.h"

namespace cenzurka {

class TXMLParser;

// The students' documents one import run writes, put on disk as durable batches. A short-named
// file a document replaces is removed only once that document is on disk, so a crash leaves at
// least one of the two. What the run stages and the disk show differ until commit(): settle()
// before anything of the run reads a student's file.
class ImportBatch {
 public:
  ImportBatch();
  // Commits what is left: an exception ended the run, and what it wrote before stays.
  ~ImportBatch();
  ImportBatch(const ImportBatch&) = delete;
  ImportBatch& operator=(const ImportBatch&) = delete;

  // Stages the document as `file`, `replaced` (empty for none) to be removed after the commit.
  Status stage(const TXMLParser& document, const std::filesystem::path& file,
               const std::filesystem::path& replaced);
  // Stages `bytes` as `file`: a file imported as it is, not counted among the documents, which
  // takes the time `time` once committed (it keeps the date it was imported with).
  Status stage(const std::filesystem::path& file, std::string_view bytes,
               std::filesystem::file_time_type time);
  // Commits when `file` waits in the batch, as the document staged for it or as a file to be
  // removed, so that the disk shows it as the run left it.
  Status settle(const std::filesystem::path& file);
  // Puts the staged documents in place, then removes the files they replace and dates the files
  // staged with a time. After a failure nothing is removed or dated: a replaced file stays beside
  // its replacement, or instead of it.
  Status commit();

  // Documents staged and committed in this run.
  int committedDocuments() const { return committed_; }
  // Whether a commit of this run failed: documents of that batch did not reach the disk.
  bool commitFailed() const { return commitFailed_; }

 private:
  Status commitWhenFull();

  DurableBatch batch_;
  std::set<std::string> waiting_;  // targets and files to remove since the last commit
  std::vector<std::filesystem::path> removals_;
  std::vector<std::pair<std::filesystem::path, std::filesystem::file_time_type>> dates_;
  int staged_ = 0;
  int committed_ = 0;
  bool commitFailed_ = false;
};

}  // namespace cenzurka
