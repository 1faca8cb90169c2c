#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cenzurka {

// Evidence that a process may have left temporary copies in the data root. Before its first
// temporary copy a process makes a marker in the data root's folder "znaczniki-zapisu" (on disk,
// with its name in the folder, before any copy exists) and keeps it locked while it lives; a clean
// end removes it. The marker's name is a short tag that the names of this process's temporary
// copies carry ("<name>.tmp<tag>XXX"), so a start-up tells the copies of a killed process from
// those of a live one, and needs to look for copies only when a killed process left its marker.
// The marker names the folders outside the data root where the process made copies.

inline constexpr std::string_view kZnacznikiZapisu = "znaczniki-zapisu";
inline constexpr std::size_t kWriterTagLength = 3;

// This process's tag in the current data root, its marker made on first use. Empty when there is
// no data root or the marker cannot be made there: the copies then carry no tag, and only a start
// that finds no marker folder (or cannot read it) looks for them.
std::string writerTag();

// The data root's folders that a start-up looks through for temporary copies, with all they hold;
// the data root itself is looked through without its sub-folders.
inline constexpr std::string_view kSweptDataFolders[] = {"świadectwa", "szablony",      "pictures",
                                                         "frazy",      "projektowanie", "archiwum"};

// A fresh ending for the name of a temporary copy of `target`: ".tmp", this process's tag and
// random characters, six characters in all after ".tmp" (random ones alone when there is no tag).
// A copy in a folder no start-up looks through (a backup or an export the user placed elsewhere)
// has its folder named in the marker, on disk before this returns.
std::string temporaryCopySuffix(const std::filesystem::path& target);

// The writer tag a temporary copy's name carries (empty for a name too short to carry one).
std::string_view writerTagOf(std::string_view temporaryCopyName);

// This process's markers go: it has no temporary copy left. Runs by itself when the process ends
// normally.
void removeWriterMarkers();

// The markers that earlier processes left in the data root, as a start-up sees them. The markers
// of processes that are gone are held (locked) from the look on, so no other start removes them
// and no new process takes their tags while the copies they stand for are removed.
class EarlierWriters {
 public:
  EarlierWriters();
  ~EarlierWriters();
  EarlierWriters(const EarlierWriters&) = delete;
  EarlierWriters& operator=(const EarlierWriters&) = delete;

  // Whether temporary copies may have been left: a process that made a marker did not end
  // cleanly, or there is no way to tell (no marker folder yet, one that cannot be read).
  bool sweepNeeded() const { return unknown_ || !held_.empty(); }

  // Whether the temporary copy `fileName` ("<name>.tmpXXXXXX") belongs to no live process.
  bool mayRemove(std::string_view fileName);

  // A folder outside the looked-through ones where a process that is gone wrote copies tagged
  // `tag`.
  struct ForeignFolder {
    std::string tag;
    std::filesystem::path folder;
  };
  std::vector<ForeignFolder> foreignFolders() const;

  // The copies are gone: the held markers go too, and a missing marker folder is made, so the
  // next start can tell.
  void finish();

 private:
  struct Held {
    std::string tag;
    int fd;
    std::vector<std::filesystem::path> foreign;
  };

  bool isHeld(std::string_view tag) const;
  // Whether the marker `tag` belongs to a live process; a dead one's is held from now on.
  bool isLive(const std::string& tag);

  std::filesystem::path folder_;
  int folderFd_ = -1;
  bool unknown_ = false;
  std::vector<Held> held_;
};

}  // namespace cenzurka
