/*
 * Gives a test its own copy of the source data folder and makes it the data root until the object
 * dies. The make methods fill it with units, classes and students, taking their paths from the
 * store's own functions and not from path_.
 */
#include "support/temp_data_root.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "store/paths.h"
#include "store/student_document.h"

namespace cenzurka::test {

// The old root is saved before the body sets a new one; nested objects must therefore be destroyed
// in reverse order.
TempDataRoot::TempDataRoot() : previousRoot_(dataRoot()) {
  // The name holds a space and a Polish letter, so code that mishandles either fails under this
  // root.
  std::string pattern = utf8(std::filesystem::temp_directory_path() / "cenzurka próba-XXXXXX");
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary data root");
  }
  path_ = fsPath(pattern);
  std::error_code error;
  std::filesystem::copy(fsPath(CENZURKA_SOURCE_DATA_DIR), path_,
                        std::filesystem::copy_options::recursive, error);
  if (!error) {
    std::filesystem::create_directory(path_ / fsPath(kSwiadectwa), error);
  }
  if (error) {
    // No destructor runs when a constructor throws, so the partial copy is removed here. The data
    // root is still the previous one.
    std::filesystem::remove_all(path_, error);
    throw std::runtime_error("cannot lay data/ into a temporary data root");
  }
  setDataRoot(path_);
}

TempDataRoot::~TempDataRoot() {
  // Restored before the deletion, so the data root does not point at a folder being removed.
  setDataRoot(previousRoot_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDataRoot::makeUnit(std::string_view unit) const {
  const std::filesystem::path folder = unitFolder(unit);
  std::filesystem::create_directories(folder);
  return folder;
}

std::filesystem::path TempDataRoot::makeUnit(std::string_view unit,
                                             const UnitSettings& settings) const {
  const std::filesystem::path folder = makeUnit(unit);
  const Status written = writeUnitSettings(unit, settings);
  // ASSERT cannot be used in a function that returns a value; EXPECT notes the failure and the
  // path is still returned.
  EXPECT_TRUE(written) << written.error();
  return folder;
}

std::filesystem::path TempDataRoot::makeClass(std::string_view unit, std::string_view klasa) const {
  const std::filesystem::path folder = classFolder(unit, klasa);
  std::filesystem::create_directories(folder);
  return folder;
}

std::filesystem::path TempDataRoot::makeStudent(std::string_view unit, std::string_view klasa,
                                                std::string_view displayName) const {
  // makeClass comes first so that the class folder exists when the document is created; "Fik Ewa"
  // gives "Fik Ewa.xml".
  const std::filesystem::path file =
      makeClass(unit, klasa) / fsPath(std::string(displayName) + ".xml");
  const Status created = createStudentDocument(unit, klasa, displayName);
  EXPECT_TRUE(created) << created.error();
  return file;
}

std::filesystem::path TempDataRoot::writeFile(std::string_view relative,
                                              std::string_view bytes) const {
  const std::filesystem::path file = underDataRoot(relative);
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are written out before
  // the path is returned.
  std::ofstream(file, std::ios::binary) << bytes;
  return file;
}

}  // namespace cenzurka::test
