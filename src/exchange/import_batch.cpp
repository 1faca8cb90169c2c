#include "exchange/import_batch.h"

#include <system_error>

#include "store/atomic_file.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

ImportBatch::ImportBatch() : batch_(DurableBatch::kDefaultLimit) {}

ImportBatch::~ImportBatch() {
  // Documents wait here only when an exception ended the run: that exception is what the user is
  // told, and the students written before it stay.
  try {
    static_cast<void>(commit());
  } catch (...) {
    // Unwinding already.
  }
}

Status ImportBatch::commitWhenFull() {
  // A full batch is committed here rather than inside the DurableBatch, so that its removals and
  // dates follow it.
  return batch_.staged() >= DurableBatch::kDefaultLimit ? commit() : Status::ok();
}

Status ImportBatch::stage(const TXMLParser& document, const fs::path& file,
                          const fs::path& replaced) {
  if (Status committed = commitWhenFull(); !committed) {
    return committed;
  }
  if (Status saved = document.save(file, batch_); !saved) {
    return saved;
  }
  waiting_.insert(file.native());
  if (!replaced.empty()) {
    waiting_.insert(replaced.native());
    removals_.push_back(replaced);
  }
  ++staged_;
  return Status::ok();
}

Status ImportBatch::stage(const fs::path& file, std::string_view bytes, fs::file_time_type time) {
  if (Status committed = commitWhenFull(); !committed) {
    return committed;
  }
  if (Status staged = batch_.stage(file, bytes); !staged) {
    return staged;
  }
  waiting_.insert(file.native());
  dates_.emplace_back(file, time);
  return Status::ok();
}

Status ImportBatch::settle(const fs::path& file) {
  return waiting_.contains(file.native()) ? commit() : Status::ok();
}

Status ImportBatch::commit() {
  const Status committed = batch_.commit();
  const std::vector<fs::path> removals = std::move(removals_);
  removals_.clear();
  const auto dates = std::move(dates_);
  dates_.clear();
  waiting_.clear();
  const int staged = staged_;
  staged_ = 0;
  if (!committed) {
    commitFailed_ = true;
    return committed;
  }
  committed_ += staged;
  std::set<fs::path> folders;
  for (const fs::path& file : removals) {
    // A short-named file that cannot go loses nothing: its student is in place under the full
    // name as well.
    std::error_code error;
    if (fs::remove(file, error)) {
      folders.insert(file.parent_path());
    }
  }
  for (const fs::path& folder : folders) {
    flushToDisk(folder);
  }
  for (const auto& [file, time] : dates) {
    std::error_code error;
    fs::last_write_time(file, time, error);
  }
  return Status::ok();
}

}  // namespace cenzurka
