#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "store/atomic_file.h"
#include "store/status.h"

namespace cenzurka {

// Many files saved as one step of a bulk operation. Each staged file goes to a temporary copy
// beside its target at once; commit() puts all of them on disk with one flush of the filesystem,
// renames each into place and flushes each touched folder once. A crash at any moment leaves every
// file old or new, as writeFileAtomically does, for a fraction of its flushes.
//
// Staged files wait on disk, not in memory, and at most `limit` of them: the next stage() past
// that commits them first. Whatever is not committed when the batch ends is dropped, so every
// path of a caller ends with commit().
class DurableBatch {
 public:
  static constexpr std::size_t kDefaultLimit = 256;

  explicit DurableBatch(std::size_t limit = kDefaultLimit);
  ~DurableBatch();
  DurableBatch(const DurableBatch&) = delete;
  DurableBatch& operator=(const DurableBatch&) = delete;

  // Writes `bytes` to a temporary copy of `target` (a file new to the disk is its owner's alone),
  // or nothing when `target` already holds exactly them. Staging a target again replaces what was
  // staged for it. A failure is that of this file alone, or of the commit a full batch made.
  Status stage(const std::filesystem::path& target, std::string_view bytes,
               FileAccess access = FileAccess::KeepExisting);

  // Puts the staged files in place. When the flush fails nothing is renamed and every temporary
  // copy is removed; a file that cannot take its place keeps its old content and is named in the
  // failure, the others are in place.
  Status commit();

  // How many files wait for commit().
  std::size_t staged() const { return files_.size(); }

 private:
  struct Staged {
    std::filesystem::path target;
    std::string temporary;
  };

  void drop();

  std::size_t limit_;
  std::vector<Staged> files_;
};

}  // namespace cenzurka
