#pragma once

#include <filesystem>

#include "store/trash.h"

namespace cenzurka {

// The freedesktop.org trash of the user: $XDG_DATA_HOME/Trash (by default
// ~/.local/share/Trash), or the trash at the top of the mount point when the path lies on
// another file system. Each item gets its info/<name>.trashinfo with the original path and the
// deletion date, so that the desktop's trash can restore it.
class FreedesktopTrash : public Trash {
 public:
  Status moveToTrash(const std::filesystem::path& path) override;
};

}  // namespace cenzurka
