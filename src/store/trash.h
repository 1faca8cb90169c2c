#pragma once

#include <filesystem>

#include "store/status.h"

namespace cenzurka {

// Where deleted unit and class folders go: the desktop's trash, so that a mistaken deletion can
// be undone. An implementation that cannot move a folder to the trash reports it and never
// deletes it for good instead.
class Trash {
 public:
  virtual ~Trash() = default;

  virtual Status moveToTrash(const std::filesystem::path& path) = 0;
};

}  // namespace cenzurka
