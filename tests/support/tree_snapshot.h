#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "store/paths.h"

namespace cenzurka::test {

// Every folder and file under `folder` (the świadectwa tree when not given) with the files'
// bytes: two snapshots are equal when nothing there changed.
inline std::map<std::string, std::string> treeSnapshot(std::filesystem::path folder = {}) {
  if (folder.empty()) {
    folder = underDataRoot(kSwiadectwa);
  }
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    std::string bytes = "<folder>";
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    files[utf8(entry.path().lexically_relative(folder))] = bytes;
  }
  return files;
}

}  // namespace cenzurka::test
