// The freedesktop trash: items keep their contents and get the info the desktop restores from.
#include "platform/trash.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>

#include "store/atomic_file.h"
#include "store/paths.h"
#include "support/temp_data_root.h"

namespace cenzurka::test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// Points $XDG_DATA_HOME at a folder of the test while it lives.
class DataHomeOverride {
 public:
  // The old value is copied into a string before setenv() runs, because the pointer from getenv()
  // may become invalid once the variable changes.
  explicit DataHomeOverride(const fs::path& folder) {
    if (const char* old = std::getenv("XDG_DATA_HOME")) {
      old_ = old;
    }
    ::setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }
  ~DataHomeOverride() {
    if (old_) {
      ::setenv("XDG_DATA_HOME", old_->c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
  }
  // A copy would restore the variable a second time, possibly while the original still needs its
  // own value in place.
  DataHomeOverride(const DataHomeOverride&) = delete;
  DataHomeOverride& operator=(const DataHomeOverride&) = delete;

 private:
  // Empty when the variable was not set at all. The destructor then unsets it, which is not the
  // same as setting it to an empty string.
  std::optional<std::string> old_;
};

std::string fileText(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(file, bytes)) << file;
  return bytes;
}

// The order of the members matters. root_ must exist before the paths built from it, and home_
// comes before bin_ so that the variable already points into the test folder when the trash is
// created. Destruction runs backwards: the variable is restored before root_ goes.
class FreedesktopTrashTest : public ::testing::Test {
 protected:
  TempDataRoot root_;
  fs::path trash_ = root_.path() / "dom" / "Trash";
  DataHomeOverride home_{root_.path() / "dom"};
  FreedesktopTrash bin_;
};

// The CRLF in the file's text shows that the contents arrive byte for byte.
TEST_F(FreedesktopTrashTest, AFolderMovesWholeWithItsInfo) {
  root_.writeFile("świadectwa/Szkoła nr 1/common.ini", "[RodzajSzkoly]\r\n");
  const fs::path unit = unitFolder("Szkoła nr 1");
  ASSERT_TRUE(bin_.moveToTrash(unit));
  EXPECT_FALSE(fs::exists(unit));
  EXPECT_EQ(fileText(trash_ / "files" / "Szkoła nr 1" / "common.ini"), "[RodzajSzkoly]\r\n");
  const std::string info = fileText(trash_ / "info" / "Szkoła nr 1.trashinfo");
  EXPECT_THAT(info, MatchesRegex("\\[Trash Info\\]\nPath=/[^\n]*\nDeletionDate="
                                 "[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\n"));
  // The path is percent-encoded byte by byte in UTF-8 with its slashes kept: "ś" gives %C5%9B, "ł"
  // gives %C5%82 and a space %20.
  EXPECT_THAT(info, HasSubstr("/%C5%9Bwiadectwa/Szko%C5%82a%20nr%201\n"));
}

// Each round creates the folder anew, since the previous one was moved away. The number goes after
// the name and starts at 2: 1a, 1a.2, 1a.3, with the info file named to match.
TEST_F(FreedesktopTrashTest, ASecondItemOfTheSameNameGetsAFreeName) {
  for (int i = 1; i <= 3; ++i) {
    root_.writeFile("świadectwa/SP/1a/plik", std::to_string(i));
    ASSERT_TRUE(bin_.moveToTrash(classFolder("SP", "1a")));
  }
  EXPECT_EQ(fileText(trash_ / "files" / "1a" / "plik"), "1");
  EXPECT_EQ(fileText(trash_ / "files" / "1a.2" / "plik"), "2");
  EXPECT_EQ(fileText(trash_ / "files" / "1a.3" / "plik"), "3");
  EXPECT_TRUE(fs::exists(trash_ / "info" / "1a.3.trashinfo"));
}

// The info file must not remain after a failed move, or the trash would list an item that has no
// contents.
TEST_F(FreedesktopTrashTest, AMissingItemIsAFailureAndLeavesNoInfo) {
  const Status moved = bin_.moveToTrash(unitFolder("Nie ma"));
  EXPECT_FALSE(moved);
  EXPECT_THAT(moved.error(), HasSubstr("Nie można przenieść"));
  EXPECT_FALSE(fs::exists(trash_ / "info" / "Nie ma.trashinfo"));
}

}  // namespace
}  // namespace cenzurka::test
