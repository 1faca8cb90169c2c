/*
 * Checks that removing a tree deletes everything inside it but stops at symbolic links, whose
 * targets must survive. The fixture makes a fresh temporary folder for each test, write() fills
 * it, and the destructor clears what is left.
 */
#include "store/tree_removal.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "store/paths.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

class TreeRemovalTest : public ::testing::Test {
 protected:
  // mkdtemp() replaces the six X's in place, so it needs the string's own writable buffer, and the
  // folder's name is known only afterwards. Throwing ends the test, which has nowhere to work
  // without the folder.
  TreeRemovalTest() {
    std::string pattern = utf8(fs::temp_directory_path() / "cenzurka usuwanie-XXXXXX");
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary folder");
    }
    folder_ = fsPath(pattern);
  }
  ~TreeRemovalTest() override {
    // The overload with an error code reports failure without a filesystem_error, which must not
    // leave a destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  fs::path write(std::string_view relative, std::string_view bytes) const {
    const fs::path file = folder_ / fsPath(relative);
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
  }

  fs::path folder_;
};

// The tree mixes 200 files in five folders, a hidden file, deep nesting, an empty folder, and
// links to a folder and a file outside it.
TEST_F(TreeRemovalTest, DeletesTheWholeTreeAndNothingALinkLeadsTo) {
  for (int klasa = 0; klasa < 5; ++klasa) {
    for (int i = 0; i < 40; ++i) {
      write("drzewo/Szkoła/" + std::to_string(klasa) + "a/Uczeń " + std::to_string(i) + ".xml",
            "<uczen/>");
    }
  }
  write("drzewo/Szkoła/.ukryty", "ukryty");
  write("drzewo/a/b/c/d/głęboki.txt", "głęboki");
  fs::create_directories(folder_ / "drzewo/pusty");
  const fs::path outsideFile = write("poza/sekret.txt", "sekret");
  fs::create_directory_symlink(folder_ / "poza", folder_ / "drzewo/Szkoła/do folderu");
  fs::create_symlink(outsideFile, folder_ / "drzewo/do pliku");

  removeTree(folder_ / "drzewo");
  // symlink_status() looks at the entry itself. Plain exists() follows links and would call a
  // leftover link with a missing target absent.
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder_ / "drzewo")));
  EXPECT_TRUE(fs::is_regular_file(outsideFile));

  // A single file, a link and a missing path.
  const fs::path file = write("plik.txt", "plik");
  fs::create_directory_symlink(folder_ / "poza", folder_ / "link");
  // A missing path must pass without an exception, and for the link only the link goes: the file
  // in its target folder is checked once more at the end.
  for (const fs::path& path : {file, folder_ / "link", folder_ / "brak"}) {
    removeTree(path);
    EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
  }
  EXPECT_TRUE(fs::is_regular_file(outsideFile));
}

}  // namespace
}  // namespace cenzurka
