#pragma once

#include <filesystem>

#include "store/trash.h"

namespace cenzurka {

// The desktop's trash through Qt (the freedesktop.org trash on Linux, the recycle bin on
// Windows), so that a unit or class deleted by mistake can be restored from there.
class QtTrash : public Trash {
 public:
  Status moveToTrash(const std::filesystem::path& path) override;
};

}  // namespace cenzurka
