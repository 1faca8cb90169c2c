#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

// How hard a ZipWriter deflates: the user's archives are as small as deflate makes them; the
// automatic ones, made before every operation that changes many files, are made quickly.
enum class ZipCompression {
  Best,  // level 9
  Fast,  // level 1
};

// Builds a ZIP archive: entries named in UTF-8 with "/" between folders, files deflated except
// those already compressed (pictures, archives), which are stored. The file on disk is written
// only by close(), under a temporary copy's name ("<name>.tmpXXXXXX"), and takes its name once
// whole and on disk: an archive of the same name stays whole until then, and an archive that is
// never closed, or whose close() fails, leaves nothing behind.
class ZipWriter {
 public:
  explicit ZipWriter(std::filesystem::path archive,
                     ZipCompression compression = ZipCompression::Best);

  // The file `source` as `entryName`.
  Status addFile(const std::filesystem::path& source, std::string_view entryName);
  // A folder entry ("<entryName>/"), so that empty folders survive.
  Status addFolder(std::string_view entryName);
  // Every folder and file under `folder`, hidden ones included, named `prefix` followed by the
  // path relative to `folder` (no prefix: relative paths alone). Sub-folders of `folder` itself
  // whose names are in `skipped` are left out with their content. Links to folders are not
  // followed; links to files add the file they point to.
  Status addTree(const std::filesystem::path& folder, std::string_view prefix,
                 std::span<const std::string_view> skipped = {});

  // Writes the archive. `progress` (when given) hears the share written so far, 0 to 1.
  Status close(std::function<void(double)> progress = {});

 private:
  struct PendingEntry {
    std::string name;
    std::filesystem::path source;  // empty for a folder
  };

  std::filesystem::path archive_;
  ZipCompression compression_;
  std::vector<PendingEntry> entries_;
};

// Whether a file of this name goes into archives without compression.
bool isStoredUncompressed(const std::filesystem::path& file);

// Entry names of `archive` in archive order, in UTF-8 with "/" between folders ("\" in the
// archive is read as "/"); folder entries end with "/".
Status listZipEntries(const std::filesystem::path& archive, std::vector<std::string>& names);

// What an extraction accepts, so that a small hostile archive cannot fill the disk. A school's
// archive holds thousands of small documents and some pictures; these leave room for many times
// that.
struct ExtractLimits {
  std::uint64_t maxEntries = 200'000;
  std::uint64_t maxEntrySize = std::uint64_t{512} << 20;
  std::uint64_t maxTotalSize = std::uint64_t{4} << 30;
  // Uncompressed size to compressed size, of an entry and of the whole archive, once larger than
  // ratioFloor: text deflates some ten times, only crafted data a thousand.
  std::uint64_t maxRatio = 200;
  std::uint64_t ratioFloor = std::uint64_t{1} << 20;
};

// What an extraction does besides writing files.
struct ExtractOptions {
  // Lets the caller look at the files written without reading them back: `wanted` picks them by
  // entry name, and `heard` gets each picked one (entry name, the file written, its whole
  // content) once it is written.
  std::function<bool(std::string_view name)> wanted;
  std::function<void(std::string_view name, const std::filesystem::path& file,
                     std::string_view content)>
      heard;
  // A folder on the same disk holding an earlier copy of the tree: a new file that would hold
  // exactly what its namesake there holds (the same bytes and, to two seconds, the same time) is
  // made a second name of it (a hard link) instead of a copy. Such a file must never be changed
  // in place: the program replaces files whole, by rename.
  std::filesystem::path unchangedIn;
};

// Extracts into `target` (created when missing) the entries whose names match `mask`: "*" stands
// for any run of characters, "/" included, "?" for one character; a mask without them is an exact
// name. The whole list is checked first against `limits`, for names given twice and for names
// differing only in letter case, and refused with the entry and the reason; entries are then
// streamed to disk. Folders are created as the names say, files of the same name are replaced, and
// files get the time stored in the archive. An archive naming any place outside `target` (an
// absolute path, a drive letter, "..", a link leading out) is refused before anything is written; a
// damaged archive fails at its first damaged entry, with the entries before it already written. A
// file replaced is flushed to disk before it takes the old one's place; new files are not flushed
// one by one, so a caller that deletes other data on the strength of them flushes first.
Status extractZip(const std::filesystem::path& archive, const std::filesystem::path& target,
                  std::string_view mask = "*", const ExtractLimits& limits = {},
                  const ExtractOptions& options = {});

// Whether two archives hold the same entries with the same content (names, sizes and checksums;
// the times stored do not count). False when either cannot be read.
bool sameZipContent(const std::filesystem::path& first, const std::filesystem::path& second);

// Whether `name` matches `mask` as extractZip matches them.
bool matchesZipMask(std::string_view name, std::string_view mask);

}  // namespace cenzurka
