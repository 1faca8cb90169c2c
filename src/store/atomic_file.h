#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "store/status.h"

namespace cenzurka {

// Who may read a written file: a new file is always its owner's alone; a rewritten one keeps the
// mode it had, or (OwnerOnly, for secrets) becomes its owner's alone as well.
enum class FileAccess { KeepExisting, OwnerOnly };

// A file written piece by piece into a temporary file beside `target` and put in its place by
// commit() once whole and on disk; dropped when never committed.
class AtomicFileWriter {
 public:
  AtomicFileWriter(std::filesystem::path target, FileAccess access = FileAccess::KeepExisting);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // False once any write failed; commit() then says why.
  bool write(std::string_view bytes);
  Status commit();

  // The temporary copy, for a writer that also writes at earlier offsets or a library that
  // rewrites it by its name; -1 when the copy could not be made, error() then says why.
  int fd() const { return fd_; }
  const std::string& temporaryName() const { return temporary_; }
  int error() const { return error_; }

 private:
  std::filesystem::path target_;
  std::string temporary_;
  int fd_ = -1;
  int error_ = 0;
};

// Writes `bytes` to a temporary file beside `target`, flushes it to disk, renames it over
// `target` and flushes the folder, so a killed process or a power cut leaves either the old file
// or the new one, never half of one.
Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           FileAccess access = FileAccess::KeepExisting);

// writeFileAtomically, skipped when `target` already holds exactly `bytes`: a save that changes
// nothing costs no disk flush and leaves the file (its time and inode) as it was.
Status writeFileIfChanged(const std::filesystem::path& target, std::string_view bytes);

// Whether `target` is a file holding exactly `bytes`.
bool holdsBytes(const std::filesystem::path& target, std::string_view bytes);

// Writes `bytes` to a new temporary copy beside `target` ("<name>.tmpXXXXXX", with the mode
// writeFileAtomically gives) and leaves it there unflushed, its name in `temporary`; nothing is
// left when this fails.
Status writeTemporaryCopy(const std::filesystem::path& target, std::string_view bytes,
                          FileAccess access, std::string& temporary);

// Renames `from` to `to` (replacing a file, or an empty folder, of that name) in one step.
Status renamePath(const std::filesystem::path& from, const std::filesystem::path& to);

// Flushes a file, or a folder's list of names (after renames in it), to disk; errors are left
// to the next write to show.
void flushToDisk(const std::filesystem::path& path);

// Flushes everything written on the filesystem that holds `path` to disk at once: files written
// plainly (not atomically), e.g. a tree extracted into a new folder, before they replace data.
Status flushFilesystem(const std::filesystem::path& path);

// Whether a file name is that of a temporary copy writeFileAtomically or writeTemporaryCopy
// makes ("<name>.tmpXXXXXX"): one left behind by an interrupted write is never data.
bool isTemporaryCopy(std::string_view fileName);

// A system error number as a short Polish phrase for messages ("brak miejsca na dysku").
std::string systemErrorReason(int error);

// Writes all of `bytes` to the open file `fd`, going on after interrupted writes; false (with
// errno set) when the system refuses.
bool writeAll(int fd, std::string_view bytes);

// Whole file as bytes; false when it cannot be read.
bool readWholeFile(const std::filesystem::path& source, std::string& bytes);

}  // namespace cenzurka
