#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_scratch.h"
#include "store/paths.h"
#include "store/xml_parser.h"

namespace cenzurka::fuzz {

// An empty data root with one unit, holding `bytes` as the file to import.
inline std::filesystem::path prepareImport(const std::string& fileName, const std::string& bytes) {
  const std::filesystem::path root = scratchFolder() / "dane";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / std::filesystem::path(kSwiadectwa) / "Szkoła");
  setDataRoot(root);
  const std::filesystem::path file = scratchFolder() / fileName;
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

// Whatever an import wrote must be a student document that loads.
inline void requireReadableStudents() {
  const std::filesystem::path folder = underDataRoot(kSwiadectwa);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    TXMLParser document;
    if (entry.path().extension() == ".xml" && !document.load(entry.path())) {
      std::abort();
    }
  }
}

}  // namespace cenzurka::fuzz
