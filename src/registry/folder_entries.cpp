/*
 * Folder operations that take their messages from the caller, so that different kinds of folder
 * can share them. Creating and renaming report success as a bool, while deleting asks first, then
 * looks for blocking entries, then moves the folder to the trash.
 */
#include "registry/folder_entries.h"

#include <string>

#include "store/rozmowa.h"
#include "store/trash.h"

namespace cenzurka {

namespace fs = std::filesystem;

void inform(Rozmowa& rozmowa, const Notice& notice) {
  rozmowa.message(std::string(notice.text), std::string(notice.caption), Icon::Information);
}

bool confirmDelete(Rozmowa& rozmowa, std::string_view question) {
  return rozmowa.ask(std::string(question), "Czy na pewno skasować", Icon::Warning,
                     Buttons::YesNo) == Answer::Yes;
}

bool createOrRenameFolder(EditMode mode, const fs::path& source, const fs::path& target,
                          const FolderNotices& notices, Rozmowa& rozmowa) {
  std::error_code error;
  if (mode == EditMode::New) {
    // create_directory returns false without an error when the folder already exists, so that
    // counts as a failure too. It does not create missing parents.
    if (!fs::create_directory(target, error) || error) {
      inform(rozmowa, notices.createFailed);
      return false;
    }
  } else if (source != target) {
    // Reached only when the paths differ; an edit that keeps the name succeeds without touching
    // the disk.
    fs::rename(source, target, error);
    if (error) {
      inform(rozmowa, notices.renameFailed);
      return false;
    }
  }
  return true;
}

DeleteOutcome deleteFolder(const fs::path& folder, HoldsEntries holdsEntries, Trash& trash,
                           const FolderNotices& notices, Rozmowa& rozmowa) {
  if (!confirmDelete(rozmowa, notices.deleteQuestion)) {
    return DeleteOutcome::Declined;
  }
  std::error_code error;
  const bool holds = holdsEntries(folder, error);
  // Checked before `holds`, because a scan that broke off may return false and a full folder would
  // then pass for an empty one.
  if (error) {
    inform(rozmowa, notices.deleteFailed);
    return DeleteOutcome::Failed;
  }
  if (holds) {
    inform(rozmowa, notices.holdsEntries);
    return DeleteOutcome::Refused;
  }
  if (!trash.moveToTrash(folder)) {
    inform(rozmowa, notices.deleteFailed);
    return DeleteOutcome::Failed;
  }
  return DeleteOutcome::Deleted;
}

}  // namespace cenzurka
