#include "store/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

mode_t modeOf(const fs::path& file) {
  struct stat status {};
  EXPECT_EQ(::stat(file.c_str(), &status), 0) << file;
  return status.st_mode & 07777;
}

// Files hold personal data and secrets: a new one is its owner's alone whatever the umask; a
// rewritten one keeps the mode its owner gave it, unless it must be the owner's alone.
TEST(WriteFileAtomically, NewFilesAreTheOwnersAlone) {
  std::string pattern = (fs::temp_directory_path() / "atomic_file.XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  const mode_t previous = ::umask(022);

  const fs::path fresh = folder / "nowy.xml";
  ASSERT_TRUE(writeFileAtomically(fresh, "a"));
  EXPECT_EQ(modeOf(fresh), 0600u);

  const fs::path shared = folder / "wspolny.ini";
  ASSERT_TRUE(writeFileAtomically(shared, "a"));
  ASSERT_EQ(::chmod(shared.c_str(), 0640), 0);
  ASSERT_TRUE(writeFileAtomically(shared, "b"));
  EXPECT_EQ(modeOf(shared), 0640u);
  ASSERT_TRUE(writeFileAtomically(shared, "c", FileAccess::OwnerOnly));
  EXPECT_EQ(modeOf(shared), 0600u);

  ::umask(previous);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace cenzurka
