#include "store/durable_batch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "store/fault_injection.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

class DurableBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "durable_batch.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    fs::create_directories(folder_ / "1a");
    fs::create_directories(folder_ / "1b");
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string read(const fs::path& file) const {
    std::string bytes;
    EXPECT_TRUE(readWholeFile(file, bytes)) << file;
    return bytes;
  }
  // Every file in the folder tree, temporary copies included.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      if (entry.is_regular_file()) {
        names.push_back(entry.path().lexically_relative(folder_).string());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path folder_;
};

// Staged files wait as temporary copies (never data to the start-up cleaner), reach their names
// only on commit, and the copy of a file staged twice is the last one.
TEST_F(DurableBatchTest, StagedFilesTakeTheirPlacesOnCommit) {
  const fs::path kept = folder_ / "1a" / "Nowak Jan.xml";
  const fs::path fresh = folder_ / "1b" / "Kowalska Ewa.xml";
  ASSERT_TRUE(writeFileAtomically(kept, "stary"));

  DurableBatch batch;
  ASSERT_TRUE(batch.stage(kept, "nowy 1"));
  ASSERT_TRUE(batch.stage(kept, "nowy 2"));
  ASSERT_TRUE(batch.stage(fresh, "świeży"));
  EXPECT_EQ(batch.staged(), 2u);
  EXPECT_EQ(read(kept), "stary");
  EXPECT_FALSE(fs::exists(fresh));
  std::size_t temporary = 0;
  for (const std::string& name : files()) {
    temporary += isTemporaryCopy(fs::path(name).filename().string()) ? 1 : 0;
  }
  EXPECT_EQ(temporary, 2u);

  ASSERT_TRUE(batch.commit());
  EXPECT_EQ(read(kept), "nowy 2");
  EXPECT_EQ(read(fresh), "świeży");
  EXPECT_EQ(files(), (std::vector<std::string>{"1a/Nowak Jan.xml", "1b/Kowalska Ewa.xml"}));
  EXPECT_EQ(batch.staged(), 0u);
}

// Bytes a file already holds cost nothing and leave the file as it was; staging them after a
// different text drops that text, as saving twice in a row would.
TEST_F(DurableBatchTest, UnchangedBytesAreSkipped) {
  const fs::path file = folder_ / "1a" / "Nowak Jan.xml";
  ASSERT_TRUE(writeFileAtomically(file, "ten sam"));
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);

  DurableBatch batch;
  ASSERT_TRUE(batch.stage(file, "inny"));
  ASSERT_TRUE(batch.stage(file, "ten sam"));
  EXPECT_EQ(batch.staged(), 0u);
  ASSERT_TRUE(batch.commit());

  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(read(file), "ten sam");
  EXPECT_EQ(files(), std::vector<std::string>{"1a/Nowak Jan.xml"});
}

// A batch that ends without commit leaves nothing behind; a file whose folder is gone fails
// alone, at stage time, and the others still commit.
TEST_F(DurableBatchTest, FailuresLeaveNoTemporaryCopies) {
  const fs::path file = folder_ / "1a" / "Nowak Jan.xml";
  {
    DurableBatch batch;
    ASSERT_TRUE(batch.stage(file, "porzucony"));
  }
  EXPECT_TRUE(files().empty());

  DurableBatch batch;
  const Status missing = batch.stage(folder_ / "brak" / "Kowalska Ewa.xml", "x");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("Kowalska Ewa.xml"), std::string::npos) << missing.error();
  EXPECT_NE(missing.error().find("nie istnieje"), std::string::npos) << missing.error();
  ASSERT_TRUE(batch.stage(file, "zapisany"));
  ASSERT_TRUE(batch.commit());
  EXPECT_EQ(files(), std::vector<std::string>{"1a/Nowak Jan.xml"});
}

// A file that cannot take its place (its folder went while it waited) is named in the failure
// and leaves no copy; the others are in place.
TEST_F(DurableBatchTest, ARenameRefusedFailsThatFileAlone) {
  DurableBatch batch;
  ASSERT_TRUE(batch.stage(folder_ / "1a" / "Nowak Jan.xml", "a"));
  ASSERT_TRUE(batch.stage(folder_ / "1b" / "Kowalska Ewa.xml", "b"));
  // The folder goes, its waiting copy with it, as another program's delete would take them.
  fs::remove_all(folder_ / "1b");
  const Status committed = batch.commit();
  ASSERT_FALSE(committed);
  EXPECT_NE(committed.error().find("Kowalska Ewa.xml"), std::string::npos) << committed.error();
  EXPECT_EQ(files(), std::vector<std::string>{"1a/Nowak Jan.xml"});
}

// The crash points: one flush of the filesystem, a rename per file and one flush per touched
// folder, however many files; a full batch commits itself and starts again.
TEST_F(DurableBatchTest, FlushesOncePerBatchAndOncePerFolder) {
  DurableBatch batch(4);
  const long start = faultPointsPassed();
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(batch.stage(folder_ / "1a" / ("a" + std::to_string(n) + ".xml"), "x"));
    ASSERT_TRUE(batch.stage(folder_ / "1b" / ("b" + std::to_string(n) + ".xml"), "x"));
  }
  EXPECT_EQ(faultPointsPassed() - start, 1 + 4 + 2) << "the first four files committed";
  EXPECT_EQ(batch.staged(), 2u);
  ASSERT_TRUE(batch.commit());
  EXPECT_EQ(faultPointsPassed() - start, 2 * (1 + 2) + 6);
  EXPECT_EQ(files().size(), 6u);
  EXPECT_TRUE(batch.commit());
  EXPECT_EQ(faultPointsPassed() - start, 2 * (1 + 2) + 6) << "nothing staged, nothing flushed";
}

// New files are their owner's alone; a rewritten one keeps its mode.
TEST_F(DurableBatchTest, ModesAreThoseOfAnAtomicSave) {
  const fs::path fresh = folder_ / "1a" / "nowy.xml";
  const fs::path shared = folder_ / "1a" / "common.ini";
  ASSERT_TRUE(writeFileAtomically(shared, "a"));
  ASSERT_EQ(::chmod(shared.c_str(), 0640), 0);
  const mode_t previous = ::umask(022);
  DurableBatch batch;
  ASSERT_TRUE(batch.stage(fresh, "a"));
  ASSERT_TRUE(batch.stage(shared, "b"));
  ASSERT_TRUE(batch.commit());
  ::umask(previous);
  struct stat status {};
  ASSERT_EQ(::stat(fresh.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
  ASSERT_EQ(::stat(shared.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace cenzurka
