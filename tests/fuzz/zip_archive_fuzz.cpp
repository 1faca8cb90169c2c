// ZIP archives: listing and extracting any file never writes outside the target folder.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_scratch.h"
#include "platform/zip_archive.h"
#include "store/atomic_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace fs = std::filesystem;
  const fs::path folder = cenzurka::fuzz::scratchFolder();
  const fs::path archive = folder / "archiwum.zip";
  const fs::path target = folder / "cel";
  if (!cenzurka::writeFileAtomically(archive,
                                     std::string_view(reinterpret_cast<const char*>(data), size))) {
    std::abort();
  }
  std::vector<std::string> names;
  (void)cenzurka::listZipEntries(archive, names);
  (void)cenzurka::extractZip(archive, target);
  // Only the archive and the target folder may stand beside each other.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (entry.path() != archive && entry.path() != target) {
      std::abort();
    }
  }
  // Nor does a link extracted into it lead out.
  std::error_code error;
  const fs::path inside = fs::weakly_canonical(target, error);
  for (fs::recursive_directory_iterator it(target, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_symlink()) {
      const fs::path resolved = fs::weakly_canonical(it->path(), error);
      const auto [stop, rest] = std::mismatch(inside.begin(), inside.end(), resolved.begin());
      if (!error && stop != inside.end()) {
        std::abort();
      }
    }
  }
  fs::remove_all(target);
  return 0;
}
