#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace cenzurka::fuzz {

// A folder of this fuzzing process for the files a target writes; in memory when the system has
// /dev/shm, so that a run is not slowed by the disk.
inline const std::filesystem::path& scratchFolder() {
  static const std::filesystem::path folder = [] {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "cenzurka_fuzz.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::abort();
    }
    std::atexit([] { std::filesystem::remove_all(scratchFolder()); });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace cenzurka::fuzz
