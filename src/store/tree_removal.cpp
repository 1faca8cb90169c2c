#include "store/tree_removal.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <system_error>
#include <vector>

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// How many files are deleted at once. The deleting threads wait for the disk, not for the
// processor; past some sixteen at once the disk gives no more.
constexpr std::size_t kRemovers = 16;

}  // namespace

void removeTree(const fs::path& path) {
  std::error_code error;
  std::vector<fs::path> files;
  if (fs::is_directory(fs::symlink_status(path, error))) {
    for (fs::recursive_directory_iterator it(path, error), end; !error && it != end;
         it.increment(error)) {
      std::error_code kind;
      if (!it->is_directory(kind) || it->is_symlink(kind)) {
        files.push_back(it->path());
      }
    }
  }
  std::atomic<std::size_t> next = 0;
  const auto remove = [&files, &next] {
    for (std::size_t i = next++; i < files.size(); i = next++) {
      ::unlink(files[i].c_str());
    }
  };
  try {
    // Where no thread can be started, get() below does the deleting on this one.
    std::vector<std::future<void>> removers;
    for (std::size_t i = 0; i < std::min(kRemovers, files.size()); ++i) {
      removers.push_back(std::async(std::launch::async | std::launch::deferred, remove));
    }
    for (std::future<void>& remover : removers) {
      remover.get();
    }
  } catch (const std::system_error&) {
    // What the threads left is deleted below.
  }
  // The folders, now empty, and whatever the listing or the threads did not reach.
  fs::remove_all(path, error);
}

}  // namespace cenzurka
