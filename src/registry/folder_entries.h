#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

#include "registry/edit_mode.h"

namespace cenzurka {

class Rozmowa;
class Trash;

// A message of the registry commands: its text and its caption.
struct Notice {
  std::string_view text;
  std::string_view caption;
};

// Shows `notice` with the information icon.
void inform(Rozmowa& rozmowa, const Notice& notice);
// Asks the question of Skasuj; true when the answer is "Tak".
bool confirmDelete(Rozmowa& rozmowa, std::string_view question);

// Units and classes are folders: these steps post and delete both, each with its own texts.
struct FolderNotices {
  Notice createFailed;
  Notice renameFailed;
  std::string_view deleteQuestion;
  Notice holdsEntries;  // the folder still holds what must be deleted first
  Notice deleteFailed;
};

// Creates `target` (New) or renames `source` to `target` when they differ (Edit); false, with the
// failure shown, when the file system refuses.
bool createOrRenameFolder(EditMode mode, const std::filesystem::path& source,
                          const std::filesystem::path& target, const FolderNotices& notices,
                          Rozmowa& rozmowa);

// Whether a folder holds what keeps it from being deleted.
using HoldsEntries = bool (*)(const std::filesystem::path& folder, std::error_code& error);

// Skasuj: asks, refuses a folder that holds entries, and moves it to `trash`.
DeleteOutcome deleteFolder(const std::filesystem::path& folder, HoldsEntries holdsEntries,
                           Trash& trash, const FolderNotices& notices, Rozmowa& rozmowa);

}  // namespace cenzurka
