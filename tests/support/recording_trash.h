#pragma once

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "store/trash.h"

namespace cenzurka::test {

// A trash for tests: records every path it is given and moves it into `bin` (a folder outside
// the registry), or refuses with `failure` when that is set.
class RecordingTrash : public Trash {
 public:
  explicit RecordingTrash(std::filesystem::path bin) : bin_(std::move(bin)) {}

  Status moveToTrash(const std::filesystem::path& path) override {
    moved.push_back(path);
    if (!failure.empty()) {
      return Status::failure(failure);
    }
    std::error_code error;
    std::filesystem::create_directories(bin_, error);
    const std::filesystem::path target = bin_ / std::to_string(moved.size());
    std::filesystem::rename(path, target, error);
    return error ? Status::failure(error.message()) : Status::ok();
  }

  // Where the n-th moved path (1-based) went.
  std::filesystem::path binItem(std::size_t n) const { return bin_ / std::to_string(n); }

  std::vector<std::filesystem::path> moved;
  std::string failure;

 private:
  std::filesystem::path bin_;
};

}  // namespace cenzurka::test
