#pragma once

#include <filesystem>
#include <string_view>

#include "store/settings.h"

namespace cenzurka::test {

// A fresh data root for one test: a temporary folder (its name has a space and a Polish letter,
// as real installation paths do) holding the repository's data/ and an empty świadectwa folder,
// set as the data root while the object lives and removed afterwards.
class TempDataRoot {
 public:
  TempDataRoot();
  ~TempDataRoot();
  TempDataRoot(const TempDataRoot&) = delete;
  TempDataRoot& operator=(const TempDataRoot&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // A unit folder; with settings, also its common.ini.
  std::filesystem::path makeUnit(std::string_view unit) const;
  std::filesystem::path makeUnit(std::string_view unit, const UnitSettings& settings) const;
  // The class folder (and its unit folder when missing).
  std::filesystem::path makeClass(std::string_view unit, std::string_view klasa) const;
  // A student document made as the students view makes one; the class is created when missing.
  std::filesystem::path makeStudent(std::string_view unit, std::string_view klasa,
                                    std::string_view displayName) const;
  // Any file under the data root, with its folders; `relative` uses "/" or "\".
  std::filesystem::path writeFile(std::string_view relative, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
  std::filesystem::path previousRoot_;
};

}  // namespace cenzurka::test
