/*
 * Writes ZIP archives with its own format code over zlib and reads them through libzip, which is
 * loaded at run time. ZipWriter only lists entries until close() streams headers and data through
 * ArchiveOutput, adds the central directory and commits the finished file. extractZip() first
 * plans the matching entries and checks the plan, and only then creates folders, files and links,
 * testing on disk where the paths really lead. Reading starts with a ReadArchive, whose
 * constructor checks that the library loaded before a libzip function is called.
 */
#include "platform/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <tuple>
#include <utility>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/shared_library.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// Extensions of files that are compressed already: deflating them again only costs time.
constexpr std::array<std::string_view, 17> kStoredExtensions = {
    "gif", "png", "z",   "zip", "zoo", "arc", "lzh",  "arj", "taz",
    "tgz", "lha", "rar", "ace", "cab", "gz",  "gzip", "jar"};

constexpr std::uint32_t kFileTypeMask = 0170000;
constexpr std::uint32_t kSymbolicLink = 0120000;
// The library is looked up by its soname, so the function types taken from zip.h have to fit that
// binary interface.
constexpr const char* kZipLibrary = "libzip.so.4";

// libzip's functions, resolved when the first archive is opened: libzip brings OpenSSL's
// libcrypto, whose loading would slow every start of the program, most of whose commands never
// touch an archive.
struct ZipApi {
  // decltype takes the pointer types from zip.h without referring to the functions themselves, so
  // these members do not make the program link against libzip.
  decltype(&::zip_discard) zip_discard = nullptr;
  decltype(&::zip_error_code_system) zip_error_code_system = nullptr;
  decltype(&::zip_error_code_zip) zip_error_code_zip = nullptr;
  decltype(&::zip_error_fini) zip_error_fini = nullptr;
  decltype(&::zip_error_init_with_code) zip_error_init_with_code = nullptr;
  decltype(&::zip_error_system_type) zip_error_system_type = nullptr;
  decltype(&::zip_fclose) zip_fclose = nullptr;
  decltype(&::zip_file_get_error) zip_file_get_error = nullptr;
  decltype(&::zip_file_get_external_attributes) zip_file_get_external_attributes = nullptr;
  decltype(&::zip_fopen_index) zip_fopen_index = nullptr;
  decltype(&::zip_fread) zip_fread = nullptr;
  decltype(&::zip_get_error) zip_get_error = nullptr;
  decltype(&::zip_get_name) zip_get_name = nullptr;
  decltype(&::zip_get_num_entries) zip_get_num_entries = nullptr;
  decltype(&::zip_open) zip_open = nullptr;
  decltype(&::zip_stat_index) zip_stat_index = nullptr;
  // Why the library cannot be used, for the user; empty when it can.
  std::string failure;
};

// The static is filled on the first call and kept, a failure included, so a library that did not
// load is not tried again. A member added to ZipApi needs its own resolve() line here, or it stays
// null.
const ZipApi& api() {
  static const ZipApi loaded = [] {
    ZipApi a;
    SharedLibrary library(kZipLibrary);
    library.resolve(a.zip_discard, "zip_discard");
    library.resolve(a.zip_error_code_system, "zip_error_code_system");
    library.resolve(a.zip_error_code_zip, "zip_error_code_zip");
    library.resolve(a.zip_error_fini, "zip_error_fini");
    library.resolve(a.zip_error_init_with_code, "zip_error_init_with_code");
    library.resolve(a.zip_error_system_type, "zip_error_system_type");
    library.resolve(a.zip_fclose, "zip_fclose");
    library.resolve(a.zip_file_get_error, "zip_file_get_error");
    library.resolve(a.zip_file_get_external_attributes, "zip_file_get_external_attributes");
    library.resolve(a.zip_fopen_index, "zip_fopen_index");
    library.resolve(a.zip_fread, "zip_fread");
    library.resolve(a.zip_get_error, "zip_get_error");
    library.resolve(a.zip_get_name, "zip_get_name");
    library.resolve(a.zip_get_num_entries, "zip_get_num_entries");
    library.resolve(a.zip_open, "zip_open");
    library.resolve(a.zip_stat_index, "zip_stat_index");
    a.failure = library.failure("ZIP");
    return a;
  }();
  return loaded;
}

// A system error with a number gives the more exact reason, so it is tried before libzip's own
// code. The text has no final full stop, because callers place it after a colon in a longer
// sentence.
std::string zipReason(const zip_error_t* error) {
  const int system = api().zip_error_code_system(error);
  if (api().zip_error_system_type(error) == ZIP_ET_SYS && system != 0) {
    return systemErrorReason(system);
  }
  switch (api().zip_error_code_zip(error)) {
    case ZIP_ER_NOZIP:
      return "to nie jest archiwum ZIP albo plik jest niepełny";
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
      return "archiwum jest uszkodzone";
    case ZIP_ER_CRC:
      return "suma kontrolna się nie zgadza (archiwum jest uszkodzone)";
    case ZIP_ER_MULTIDISK:
      return "archiwa wieloczęściowe nie są obsługiwane";
    case ZIP_ER_COMPNOTSUPP:
      return "nieobsługiwana metoda kompresji";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
      return "archiwum jest zaszyfrowane";
    case ZIP_ER_MEMORY:
      return "brak pamięci";
    case ZIP_ER_NOENT:
      return "plik nie istnieje";
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
      return "błąd odczytu pliku";
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
      return "błąd zapisu pliku";
    default:
      // An error without a text of its own still reaches the user with its number.
      return "błąd biblioteki ZIP nr " + std::to_string(api().zip_error_code_zip(error));
  }
}

// Serves the cases that have only a code and no error object: a failed zip_open, and the
// ZIP_ER_INCONS this code raises itself when an entry's length is wrong.
std::string codeReason(int code) {
  zip_error_t error;
  api().zip_error_init_with_code(&error, code);
  std::string reason = zipReason(&error);
  api().zip_error_fini(&error);
  return reason;
}

// Works on ASCII letters only and does not depend on the locale. The bytes of longer UTF-8
// characters lie outside 'A' to 'Z' and pass unchanged.
std::string lowerAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return text;
}

// The generic form separates with "/" as ZIP names do. The bytes are copied one by one because
// char8_t strings do not convert to std::string.
std::string entryNameOf(const fs::path& relative) {
  const std::u8string text = relative.generic_u8string();
  return std::string(text.begin(), text.end());
}

// Both "a" and "a/" joined with "b" give "a/b", and an empty prefix leaves the name as it is.
std::string joined(std::string_view prefix, std::string_view name) {
  if (prefix.empty()) {
    return std::string(name);
  }
  std::string result(prefix);
  if (result.back() != '/') {
    result += '/';
  }
  result += name;
  return result;
}

// Length in bytes of the UTF-8 character that starts with `lead`.
std::size_t characterLength(unsigned char lead) {
  // The letter "ł" is C5 82 in UTF-8, so its lead byte gives 2. ASCII and continuation bytes give
  // 1, which means the caller advances by at least one byte even in malformed text.
  if (lead >= 0xF0) {
    return 4;
  }
  if (lead >= 0xE0) {
    return 3;
  }
  if (lead >= 0xC0) {
    return 2;
  }
  return 1;
}

// Owns the libzip handle for one reading. After construction either get() is not null or error()
// holds a complete message for the user, so callers test get() and pass error() on.
class ReadArchive {
 public:
  explicit ReadArchive(const fs::path& archive) {
    // This test has to come first: without the library the function pointers cannot be called.
    if (!api().failure.empty()) {
      error_ = api().failure;
      return;
    }
    int code = 0;
    zip_ = api().zip_open(utf8(archive).c_str(), ZIP_RDONLY, &code);
    if (zip_ == nullptr) {
      error_ = "Nie można otworzyć archiwum " + utf8(archive) + ": " + codeReason(code) + ".";
    }
  }
  ~ReadArchive() {
    if (zip_ != nullptr) {
      // Discarding closes the archive without writing changes back to it.
      api().zip_discard(zip_);
    }
  }
  ReadArchive(const ReadArchive&) = delete;
  ReadArchive& operator=(const ReadArchive&) = delete;

  zip_t* get() const { return zip_; }
  const std::string& error() const { return error_; }

 private:
  zip_t* zip_ = nullptr;
  std::string error_;
};

// The entry's name as this program reads it: UTF-8 (names not marked as such are taken as code
// page 437, as the ZIP format says), with "\" read as "/".
std::string normalizedName(zip_t* archive, zip_uint64_t index) {
  // A name libzip cannot give becomes empty, which partsInside() refuses. Entries are addressed by
  // index afterwards, so changing the separators in the name does not affect finding them.
  const char* raw = api().zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
  std::string name = raw == nullptr ? std::string() : std::string(raw);
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

bool isLinkEntry(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  // An entry whose attributes cannot be read is treated as an ordinary file, so its content is
  // written as data.
  if (api().zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) {
    return false;
  }
  // On Unix the upper 16 bits hold the file mode. Mode 0120777 masked with 0170000 leaves 0120000,
  // a link, while 0100644 leaves 0100000, a regular file.
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & kFileTypeMask) == kSymbolicLink;
}

// Catches names such as "C:x". An ordinary Unix name of the form "a:b" is caught as well and so
// counts as leading outside.
bool startsWithDriveLetter(std::string_view text) {
  return text.size() >= 2 && text[1] == ':' &&
         ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'));
}

// The parts of `name` read from the folder `parts` of the target, or nothing when the name leads
// out of the target.
std::optional<std::vector<std::string>> partsInside(std::string_view name,
                                                    std::vector<std::string> parts = {}) {
  if (name.empty() || name.front() == '/' || startsWithDriveLetter(name)) {
    return std::nullopt;
  }
  std::size_t start = 0;
  while (start < name.size()) {
    // Without a further "/" find() returns npos, and min() turns that into the end of the name.
    // "a//./b/../c" gives "a", skips the empty part and ".", adds "b", removes it again at ".."
    // and ends as {"a", "c"}.
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") {
      // A ".." with nothing left to remove would climb above the target. For a link in folder "d"
      // the parts start as {"d"}, so "../x" is accepted and "../../x" is not. The test looks at
      // text only: links on disk are left to isInside().
      if (parts.empty()) {
        return std::nullopt;
      }
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.emplace_back(part);
    }
    start = end + 1;
  }
  return parts;
}

// One entry chosen for extraction, filled in two steps: extractZip() sets the index, name, parts
// and kind, then checkPlan() adds the size and time. A folder keeps size 0.
struct PlannedEntry {
  zip_uint64_t index = 0;
  std::uint64_t size = 0;           // as the archive declares it
  std::optional<std::time_t> time;  // as the archive stores it
  std::string name;
  // Paths are built from these checked parts. The name above, which may still hold "." or "..",
  // goes to messages and callbacks.
  std::vector<std::string> parts;
  bool folder = false;
  bool link = false;
};

// Makes no check of its own: the parts must come from partsInside(), which has removed ".." and
// refused absolute names.
fs::path pathOf(const fs::path& target, const std::vector<std::string>& parts) {
  fs::path result = target;
  for (const std::string& part : parts) {
    result /= fsPath(part);
  }
  return result;
}

// Whether `path`, with every link on the way followed, is the target or lies in it.
bool isInside(const fs::path& path, const fs::path& canonicalTarget) {
  std::error_code error;
  // weakly_canonical resolves the part of the path that exists and tidies the rest, so a folder
  // can be tested before it is created.
  const fs::path resolved = fs::weakly_canonical(path, error);
  if (error) {
    // A path that cannot be resolved, such as a loop of links, counts as outside.
    return false;
  }
  // Comparing whole components keeps "/t2" out of "/t": the relative path is "../t2". "/t/a" gives
  // "a", and the target itself gives ".", so both are inside.
  const fs::path relative = resolved.lexically_relative(canonicalTarget);
  return !relative.empty() && *relative.begin() != "..";
}

Status refusal(const fs::path& archive, std::string_view entry, bool nothingWritten) {
  return Status::failure("Archiwum " + utf8(archive) + " zawiera pozycję „" + std::string(entry) +
                         "”, która wskazuje miejsce poza folderem rozpakowania." +
                         (nothingWritten ? " Nie rozpakowano żadnego pliku." : ""));
}

// Reads the entry piece by piece into `sink`, never more than the archive declares for it (a
// liar is damaged).
Status streamEntry(zip_t* archive, const fs::path& archivePath, const PlannedEntry& entry,
                   const std::function<bool(std::string_view)>& sink) {
  const auto damaged = [&](const std::string& reason) {
    return Status::failure("Nie można rozpakować pozycji „" + entry.name + "” z archiwum " +
                           utf8(archivePath) + ": " + reason + ".");
  };
  zip_file_t* file = api().zip_fopen_index(archive, entry.index, 0);
  if (file == nullptr) {
    return damaged(zipReason(api().zip_get_error(archive)));
  }
  std::array<char, 65536> buffer;
  std::uint64_t total = 0;
  Status status = Status::ok();
  // Reading continues until zip_fread returns 0, even when the declared size has been reached, so
  // that surplus data is noticed and libzip gets to the end, where it compares the checksum.
  while (true) {
    const zip_int64_t read = api().zip_fread(file, buffer.data(), buffer.size());
    if (read < 0) {
      status = damaged(zipReason(api().zip_file_get_error(file)));
      break;
    }
    if (read == 0) {
      break;
    }
    total += static_cast<std::uint64_t>(read);
    // Tested before the sink is called, so the piece that exceeds the declared size is not
    // written.
    if (total > entry.size) {
      status = damaged(codeReason(ZIP_ER_INCONS));
      break;
    }
    if (!sink(std::string_view(buffer.data(), static_cast<std::size_t>(read)))) {
      // This text is a marker, not a message: the sink refused the data. replaceFile() recognises
      // it, and extractFile() puts its own message in its place when it holds an errno.
      status = Status::failure("write");
      break;
    }
  }
  api().zip_fclose(file);
  // An entry that ends early is damaged as well. The first failure keeps its own reason, so this
  // is tested only when nothing else went wrong.
  if (status && total != entry.size) {
    status = damaged(codeReason(ZIP_ER_INCONS));
  }
  return status;
}

// The folder that files are being extracted into, open so that each file is created by its name
// alone: the files of one folder follow one another in an archive.
class OpenFolder {
 public:
  OpenFolder() = default;
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  ~OpenFolder() { close(); }

  // The descriptor of `folder`, or -1 with errno set.
  int at(const fs::path& folder) {
    // The descriptor belongs to this object and callers must not close it. After a failed open fd_
    // stays -1, so the next call tries again even for the same folder.
    if (fd_ < 0 || folder != path_) {
      close();
      fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      path_ = folder;
    }
    return fd_;
  }
  void close() {
    if (fd_ >= 0) {
      ::close(fd_);
    }
    fd_ = -1;
  }

 private:
  fs::path path_;
  int fd_ = -1;
};

// The time stored in the archive, set on the open file (the access time stays as it is).
void setStoredTime(int fd, const PlannedEntry& entry) {
  if (!entry.time) {
    return;
  }
  const timespec times[2] = {{0, UTIME_OMIT}, {*entry.time, 0}};
  ::futimens(fd, times);
}

void setStoredTime(const fs::path& file, const PlannedEntry& entry) {
  // Works by path because replaceFile() sets the time after its commit. A failure is ignored: the
  // content is in place by then, and only the time differs.
  if (!entry.time) {
    return;
  }
  const auto time =
      std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(*entry.time));
  std::error_code ignored;
  fs::last_write_time(file, time, ignored);
}

// A file replaced whole, never left half written. `content` (when given) gets what was written.
Status replaceFile(zip_t* archive, const fs::path& archivePath, const PlannedEntry& entry,
                   const fs::path& file, std::string* content) {
  AtomicFileWriter writer(file, FileAccess::OwnerOnly);
  const Status read = streamEntry(archive, archivePath, entry, [&](std::string_view bytes) {
    if (content != nullptr) {
      content->append(bytes);
    }
    return writer.write(bytes);
  });
  // Damage in the archive returns at once, before the commit, so the existing file is not
  // replaced. When the writer refused the data, the status is taken from commit() below instead.
  if (!read && read.error() != "write") {
    return read;
  }
  if (Status committed = writer.commit(); !committed) {
    return committed;
  }
  setStoredTime(file, entry);
  return Status::ok();
}

// Whether the file `existing` holds exactly the entry: its size, its time as the archive keeps it
// (to two seconds) and every byte. `content` (when given) gets the bytes when it does.
bool holdsEntry(zip_t* archive, const fs::path& archivePath, const PlannedEntry& entry,
                const fs::path& existing, std::string* content) {
  struct stat about {};
  // These cheap tests spare opening and unpacking entries that clearly differ. ZIP times count in
  // steps of two seconds: an entry stored as 12:00:04 fits a file from 12:00:05 but not one from
  // 12:00:06. An entry without a time does not match, and lstat keeps a link from passing as the
  // file it points to.
  if (!entry.time || ::lstat(existing.c_str(), &about) != 0 || !S_ISREG(about.st_mode) ||
      static_cast<std::uint64_t>(about.st_size) != entry.size || about.st_mtime < *entry.time ||
      about.st_mtime >= *entry.time + 2) {
    return false;
  }
  // O_NOFOLLOW makes the open fail if a link has taken the file's place since lstat.
  const int fd = ::open(existing.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  std::string held;
  const Status same = streamEntry(archive, archivePath, entry, [&](std::string_view bytes) {
    // The file is compared piece by piece against the unpacked data. The inner loop fills `held`
    // to the length of the piece, since a read may return less, and the first difference or early
    // end stops the unpacking.
    held.resize(bytes.size());
    std::size_t got = 0;
    while (got < held.size()) {
      const ssize_t read = ::read(fd, held.data() + got, held.size() - got);
      if (read < 0 && errno == EINTR) {
        continue;
      }
      if (read <= 0) {
        return false;
      }
      got += static_cast<std::size_t>(read);
    }
    if (held != bytes) {
      return false;
    }
    if (content != nullptr) {
      content->append(bytes);
    }
    return true;
  });
  ::close(fd);
  // The pieces before the difference are already in content. They have to go, because the caller
  // will append the whole entry again.
  if (!same && content != nullptr) {
    content->clear();
  }
  return same.isOk();
}

// A file that did not exist: written in place in `folder` (open as `folderFd`), without the flush
// to disk that replacing a file needs (extracting thousands of files would otherwise wait for the
// disk thousands of times). One that did exist is replaced whole; a link in its place is replaced,
// never written through. When `unchanged` (if given) holds exactly the entry, the new file is a
// second name of it rather than a copy. `content` (when given) gets what was written.
Status extractFile(zip_t* archive, const fs::path& archivePath, const PlannedEntry& entry,
                   int folderFd, const fs::path& file, const fs::path* unchanged,
                   std::string* content) {
  const auto failed = [&](int error) {
    return Status::failure("Nie można zapisać pliku " + utf8(file) + ": " +
                           systemErrorReason(error) + ".");
  };
  // Points into entry.parts and is valid as long as the entry is. The list is not empty, because
  // extractZip() refuses a file entry without parts.
  const char* name = entry.parts.back().c_str();
  if (unchanged != nullptr && holdsEntry(archive, archivePath, entry, *unchanged, content)) {
    // A second name shares the data, time and permissions of the unchanged file, so nothing else
    // has to be set. The call fails across file systems or when the name is taken. The entry is
    // then written normally, and content is emptied so that it does not receive the bytes twice.
    if (::linkat(AT_FDCWD, unchanged->c_str(), folderFd, name, 0) == 0) {
      return Status::ok();
    }
    if (content != nullptr) {
      content->clear();
    }
  }
  // O_EXCL makes the call either create a new file or fail, so an existing file is not opened here
  // by mistake.
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::openat(folderFd, name, kCreate, 0600);
  if (fd < 0 && errno == EEXIST) {
    struct stat existing {};
    // The name itself is examined, not what a link points to. A link is removed and the creation
    // tried again, while anything else goes to replaceFile(). If the name is taken again in
    // between, O_EXCL makes the second attempt fail.
    if (::fstatat(folderFd, name, &existing, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(existing.st_mode)) {
      return replaceFile(archive, archivePath, entry, file, content);
    }
    if (::unlinkat(folderFd, name, 0) != 0) {
      return failed(errno);
    }
    fd = ::openat(folderFd, name, kCreate, 0600);
  }
  if (fd < 0) {
    return failed(errno);
  }
  // Tells the two kinds of failure apart: a number here means the disk refused the data, 0 means
  // that streamEntry() found the fault and its message stands.
  int writeError = 0;
  Status read = streamEntry(archive, archivePath, entry, [&](std::string_view bytes) {
    if (content != nullptr) {
      content->append(bytes);
    }
    if (!writeAll(fd, bytes)) {
      writeError = errno;
      return false;
    }
    return true;
  });
  // Set after the last write, because writing would move the modification time to the present
  // again.
  if (read) {
    setStoredTime(fd, entry);
  }
  // Some file systems report a failed write only on closing, so the result counts. An earlier
  // failure keeps its own reason.
  if (::close(fd) != 0 && read) {
    writeError = errno;
    read = Status::failure("write");
  }
  // A file written only in part is removed, so a failed entry does not leave a truncated file
  // under its final name.
  if (!read) {
    ::unlinkat(folderFd, name, 0);
    return writeError != 0 ? failed(writeError) : read;
  }
  return Status::ok();
}

// Links made by one extraction: all of them go again unless it succeeds.
class MadeLinks {
 public:
  // extractZip() registers a link here right after creating it. An early return then runs the
  // destructor, which removes the links but leaves the extracted files and folders in place.
  MadeLinks() = default;
  MadeLinks(const MadeLinks&) = delete;
  MadeLinks& operator=(const MadeLinks&) = delete;
  ~MadeLinks() {
    std::error_code ignored;
    for (const fs::path& link : kept_ ? std::vector<fs::path>{} : paths_) {
      fs::remove(link, ignored);
    }
  }

  void add(const fs::path& link) { paths_.push_back(link); }
  const std::vector<fs::path>& paths() const { return paths_; }
  // Has to come after the last check of the links: from then on the destructor removes nothing.
  void keep() { kept_ = true; }

 private:
  std::vector<fs::path> paths_;
  bool kept_ = false;
};

}  // namespace

// ---- writing ----

namespace {

// Signatures and limits of the ZIP format.
constexpr std::uint32_t kLocalHeader = 0x04034b50;
// put32() writes the low byte first, so 0x02014b50 becomes the bytes 50 4B 01 02, the letters "PK"
// followed by the record's number.
constexpr std::uint32_t kCentralHeader = 0x02014b50;
constexpr std::uint32_t kEndOfCentralDirectory = 0x06054b50;
constexpr std::uint32_t kZip64EndOfCentralDirectory = 0x06064b50;
constexpr std::uint32_t kZip64Locator = 0x07064b50;
constexpr std::uint16_t kZip64Extra = 0x0001;
// In a 32-bit field of the format this value means that the real one stands in a ZIP64 record. It
// cannot be stored as a plain size or offset, which is why the comparisons use >=.
constexpr std::uint32_t kMax32 = 0xFFFFFFFF;
constexpr std::uint16_t kMax16 = 0xFFFF;
constexpr std::uint16_t kUtf8Name = 1 << 11;
// The high byte 3 names Unix as the system that made the entry, so readers take the upper half of
// the attributes as a file mode. The low byte 63 is version 6.3 of the format.
constexpr std::uint16_t kMadeByUnix = (3 << 8) | 63;
constexpr std::uint16_t kNeeds20 = 20;
constexpr std::uint16_t kNeedsZip64 = 45;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
constexpr std::uint32_t kFolderAttributes = (040755u << 16) | 0x10;  // Unix mode and MS-DOS flag
// A file this close to 4 GB when it is opened gets room for 64-bit sizes in its local header.
constexpr std::uint64_t kZip64Margin = std::uint64_t{1} << 28;
// Sources are read in pieces of 256 KB, and output goes to disk once at least 1 MB has gathered,
// so the memory used does not grow with the size of a file.
constexpr std::size_t kChunk = std::size_t{1} << 18;
constexpr std::size_t kFlushAt = std::size_t{1} << 20;

// The format stores numbers low byte first. Shifting instead of copying memory gives that order on
// any machine: 0x1234 becomes the bytes 34 12. put32() and put64() build on this by writing the
// lower half first.
void put16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
  put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(value >> 16));
}

void put64(std::string& out, std::uint64_t value) {
  put32(out, static_cast<std::uint32_t>(value & kMax32));
  put32(out, static_cast<std::uint32_t>(value >> 32));
}

// Unlike put32() it overwrites bytes in place, so `at` must have four bytes of room.
void set32(char* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

// Both 0xFFFFFFFF and 5000000000 give 0xFFFFFFFF. The caller then has to store the full value in a
// ZIP64 field.
std::uint32_t clamp32(std::uint64_t value) {
  return value >= kMax32 ? kMax32 : static_cast<std::uint32_t>(value);
}

// The MS-DOS time and date of `time` in local time, as ZIP stores them (1980 at the earliest).
std::pair<std::uint16_t, std::uint16_t> dosTime(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  if (local.tm_year < 80) {
    // Midnight on the first day the format can express: month 1 shifted by 5 bits plus day 1 gives
    // 33, with year 0.
    return {0, (1 << 5) | 1};
  }
  // The seconds have only 5 bits and are halved: 14:30:07 becomes 14 * 2048 + 30 * 32 + 3 = 29635
  // and reads back as 14:30:06. A tm_year of 124 is stored as 44.
  return {
      static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) | (local.tm_sec / 2)),
      static_cast<std::uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) |
                                 local.tm_mday)};
}

// Decides whether an entry needs the UTF-8 flag. Without the flag a reader takes a name as code
// page 437, which agrees with UTF-8 only for ASCII. The cast matters where char is signed, since
// such bytes would be negative.
bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What the central directory says of one entry.
struct WrittenEntry {
  std::string name;
  // Where the local header starts, counted from the beginning of the archive. The central
  // directory sends readers there.
  std::uint64_t offset = 0;
  // Stays 0 for a folder, as do the size and the checksum.
  std::uint64_t compressed = 0;
  std::uint64_t size = 0;
  std::uint32_t crc = 0;
  std::uint32_t attributes = 0;
  std::uint16_t method = kStored;
  std::uint16_t time = 0;
  std::uint16_t date = 0;
};

// The archive file being written: bytes gathered and written in large pieces, with the offset of
// every byte known, so that a local header can be completed once its entry is written.
class ArchiveOutput {
 public:
  // The descriptor is borrowed and is not closed here. Offsets assume that the file starts empty
  // and that only this object writes to it.
  explicit ArchiveOutput(int fd) : fd_(fd) {}

  // The position the next appended byte will have: with 1000 bytes on disk and 200 gathered it is
  // 1200.
  std::uint64_t offset() const { return flushed_ + buffer_.size(); }
  // Callers append to it directly. Removing or inserting bytes would shift the offsets already
  // recorded for entries.
  std::string& buffer() { return buffer_; }

  // Also true when there was nothing to do yet: false means a failed write.
  bool flushIfFull() { return buffer_.size() < kFlushAt || flush(); }
  bool flush() {
    if (!writeAll(fd_, buffer_)) {
      return false;
    }
    flushed_ += buffer_.size();
    buffer_.clear();
    return true;
  }
  // Overwrites bytes written before: in the buffer while they are there, on disk after.
  bool patch(std::uint64_t at, std::string_view bytes) {
    // With 1000 bytes flushed, position 1014 is byte 14 of the buffer. A patch does not straddle
    // the boundary, because a header is appended whole and a flush empties the whole buffer. The
    // replacement has the same length, so later offsets hold, and pwrite below leaves the file
    // position where the next flush needs it.
    if (at >= flushed_) {
      buffer_.replace(static_cast<std::size_t>(at - flushed_), bytes.size(), bytes);
      return true;
    }
    return ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(at)) ==
           static_cast<ssize_t>(bytes.size());
  }

 private:
  int fd_;
  std::uint64_t flushed_ = 0;
  std::string buffer_;
};

// One deflate stream for the whole archive: reset between entries, never set up again.
class Deflater {
 public:
  explicit Deflater(int level) {
    // Negative window bits ask for raw deflate data without zlib's own header and checksum. A ZIP
    // entry holds just that and keeps its checksum in the headers.
    ready_ = ::deflateInit2(&stream_, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~Deflater() {
    if (ready_) {
      ::deflateEnd(&stream_);
    }
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  bool ready() const { return ready_; }
  // Needed before each file: the previous stream has ended, and compression must not refer back to
  // another entry's data. The level and the allocated memory stay.
  void reset() { ::deflateReset(&stream_); }
  // Deflates `input` onto the end of `out` (with `last`, ends the entry's stream).
  bool add(std::string_view input, bool last, std::string& out) {
    // zlib takes a non-const pointer but only reads the input. The data has to stay valid until
    // this call returns.
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream_.avail_in = static_cast<uInt>(input.size());
    while (true) {
      const std::size_t start = out.size();
      // The bound covers this input only, while zlib may still hold output from earlier pieces.
      // The loop therefore adds room again until the call is finished.
      const std::size_t room = ::deflateBound(&stream_, static_cast<uLong>(input.size())) + 64;
      out.resize(start + room);
      stream_.next_out = reinterpret_cast<Bytef*>(out.data() + start);
      stream_.avail_out = static_cast<uInt>(room);
      const int result = ::deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
      // Cuts the string back to the bytes deflate really produced. Leftover room would end up in
      // the archive.
      out.resize(start + room - stream_.avail_out);
      if (result == Z_STREAM_ERROR) {
        return false;
      }
      // The last call is done only when zlib reports the end of the stream. Other calls are done
      // when the input is taken, and what zlib still holds comes out with a later piece.
      if (last ? result == Z_STREAM_END : stream_.avail_in == 0) {
        return true;
      }
    }
  }

 private:
  z_stream stream_{};
  bool ready_ = false;
};

// The fixed part is 30 bytes long with the checksum at byte 14. close() relies on both numbers
// when it fills in the values later, so a change in the order or width of these fields has to be
// matched there.
void putLocalHeader(std::string& out, const WrittenEntry& entry, bool zip64) {
  put32(out, kLocalHeader);
  put16(out, zip64 ? kNeedsZip64 : kNeeds20);
  put16(out, isAscii(entry.name) ? 0 : kUtf8Name);
  put16(out, entry.method);
  put16(out, entry.time);
  put16(out, entry.date);
  put32(out, entry.crc);
  // With ZIP64 both fields point to the extra field, even for values that would fit. The size of
  // the header is thus settled before the real sizes are known.
  put32(out, zip64 ? kMax32 : clamp32(entry.compressed));
  put32(out, zip64 ? kMax32 : clamp32(entry.size));
  put16(out, static_cast<std::uint16_t>(entry.name.size()));
  // The extra field is 2 bytes of identifier, 2 of length and two 8-byte sizes, together 20. The
  // length written inside it counts only the 16 bytes of sizes.
  put16(out, zip64 ? 20 : 0);
  out += entry.name;
  if (zip64) {
    put16(out, kZip64Extra);
    put16(out, 16);
    put64(out, entry.size);
    put64(out, entry.compressed);
  }
}

void putCentralHeader(std::string& out, const WrittenEntry& entry) {
  // Values that do not fit 32 bits go to the ZIP64 extra field, in this order.
  std::string extra;
  // The limit is the same as in clamp32(), so a value stands here exactly when its 32-bit field
  // holds 0xFFFFFFFF. A file of 5 GB packed to 1 GB at offset 0 puts only its size here, 8 bytes.
  if (entry.size >= kMax32) {
    put64(extra, entry.size);
  }
  if (entry.compressed >= kMax32) {
    put64(extra, entry.compressed);
  }
  if (entry.offset >= kMax32) {
    put64(extra, entry.offset);
  }
  put32(out, kCentralHeader);
  put16(out, kMadeByUnix);
  put16(out, extra.empty() ? kNeeds20 : kNeedsZip64);
  put16(out, isAscii(entry.name) ? 0 : kUtf8Name);
  put16(out, entry.method);
  put16(out, entry.time);
  put16(out, entry.date);
  put32(out, entry.crc);
  put32(out, clamp32(entry.compressed));
  put32(out, clamp32(entry.size));
  put16(out, static_cast<std::uint16_t>(entry.name.size()));
  // The 4 bytes added are the identifier and the length in front of the values, so one wide value
  // makes 12.
  put16(out, static_cast<std::uint16_t>(extra.empty() ? 0 : extra.size() + 4));
  put16(out, 0);  // comment
  put16(out, 0);  // disk
  put16(out, 0);  // internal attributes
  put32(out, entry.attributes);
  put32(out, clamp32(entry.offset));
  out += entry.name;
  if (!extra.empty()) {
    put16(out, kZip64Extra);
    put16(out, static_cast<std::uint16_t>(extra.size()));
    out += extra;
  }
}

void putEnd(std::string& out, std::uint64_t entries, std::uint64_t directoryOffset,
            std::uint64_t directorySize) {
  // A count of 65535 already needs ZIP64, because that value in the 16-bit field is the sign to
  // look for the wide record.
  const bool zip64 = entries >= kMax16 || directoryOffset >= kMax32 || directorySize >= kMax32;
  if (zip64) {
    const std::uint64_t recordOffset = directoryOffset + directorySize;
    put32(out, kZip64EndOfCentralDirectory);
    // The length of the record after this field: two 2-byte, two 4-byte and four 8-byte numbers,
    // 44 bytes.
    put64(out, 44);
    put16(out, kMadeByUnix);
    put16(out, kNeedsZip64);
    put32(out, 0);
    put32(out, 0);
    put64(out, entries);
    put64(out, entries);
    put64(out, directorySize);
    put64(out, directoryOffset);
    // The locator follows the record directly. Readers come from the end of the file, find the
    // locator before the last record and follow its offset to the wide one.
    put32(out, kZip64Locator);
    put32(out, 0);
    put64(out, recordOffset);
    put32(out, 1);
  }
  put32(out, kEndOfCentralDirectory);
  put16(out, 0);
  put16(out, 0);
  // With ZIP64 the counts hold their highest value even if only an offset was too large, which
  // sends readers to the wide record.
  put16(out, zip64 ? kMax16 : static_cast<std::uint16_t>(entries));
  put16(out, zip64 ? kMax16 : static_cast<std::uint16_t>(entries));
  put32(out, clamp32(directorySize));
  put32(out, zip64 ? kMax32 : clamp32(directoryOffset));
  put16(out, 0);  // comment
}

}  // namespace

// Touches nothing on disk: entries are gathered first, and the archive appears through close().
ZipWriter::ZipWriter(fs::path archive, ZipCompression compression)
    : archive_(std::move(archive)), compression_(compression) {}

Status ZipWriter::addFile(const fs::path& source, std::string_view entryName) {
  // The file is read only when the archive is written: a missing one must fail here.
  std::error_code error;
  // The test follows links, so a link to a regular file is accepted and its content stored. When
  // the path exists but is of another kind, `error` stays empty and EISDIR serves as the reason.
  if (!fs::is_regular_file(source, error)) {
    return Status::failure("Nie można dodać do archiwum pliku " + utf8(source) + ": " +
                           systemErrorReason(error ? error.value() : EISDIR) + ".");
  }
  entries_.push_back({std::string(entryName), source});
  return Status::ok();
}

Status ZipWriter::addFolder(std::string_view entryName) {
  std::string name(entryName);
  // The final "/" is what marks an entry as a folder when it is read back: "docs" becomes "docs/",
  // and "docs/" stays as it is.
  if (name.empty() || name.back() != '/') {
    name += '/';
  }
  // The empty source path tells close() that this is a folder.
  entries_.push_back({std::move(name), {}});
  return Status::ok();
}

Status ZipWriter::addTree(const fs::path& folder, std::string_view prefix,
                          std::span<const std::string_view> skipped) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    return Status::failure("Nie można zarchiwizować folderu " + utf8(folder) +
                           ": folder nie istnieje.");
  }
  // Sorted, so that the same tree always makes the same archive.
  std::vector<std::pair<std::string, fs::path>> folders;
  std::vector<std::pair<std::string, fs::path>> files;
  // If the folder cannot be listed, the iterator equals the end and the loop does not run; `error`
  // is reported after it. By default the iterator does not enter folders reached through links.
  fs::recursive_directory_iterator it(folder, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    const std::string relative = entryNameOf(it->path().lexically_relative(folder));
    // Skipped names apply directly under the folder only: "cache" leaves out "cache" but keeps
    // "data/cache". Stopping the recursion keeps the contents of a skipped folder out too.
    if (it.depth() == 0 && std::find(skipped.begin(), skipped.end(), relative) != skipped.end()) {
      it.disable_recursion_pending();
      continue;
    }
    // Kept apart from `error`, so that one item that cannot be examined is left out instead of
    // ending the whole listing.
    std::error_code kind;
    if (it->is_directory(kind)) {
      // is_directory follows links, so a link to a folder arrives here and is dropped. A link to a
      // file goes to the other branch and is stored as the file's content.
      if (!it->is_symlink(kind)) {
        folders.emplace_back(joined(prefix, relative), it->path());
      }
    } else if (it->is_regular_file(kind) && !isTemporaryCopy(utf8(it->path().filename()))) {
      files.emplace_back(joined(prefix, relative), it->path());
    }
  }
  if (error) {
    return Status::failure("Nie można odczytać folderu " + utf8(folder) + ": " +
                           systemErrorReason(error.value()) + ".");
  }
  std::sort(folders.begin(), folders.end());
  std::sort(files.begin(), files.end());
  if (!prefix.empty()) {
    if (Status added = addFolder(prefix); !added) {
      return added;
    }
  }
  for (const auto& entry : folders) {
    if (Status added = addFolder(entry.first); !added) {
      return added;
    }
  }
  // The listing found them as files: no need to look again.
  for (auto& entry : files) {
    entries_.push_back({std::move(entry.first), std::move(entry.second)});
  }
  return Status::ok();
}

// Works through the entries in the order they were added, then writes the central directory and
// the end record, whose offsets must be known by then. An early return leaves the commit undone,
// so an earlier archive of the same name is not replaced by an incomplete one.
Status ZipWriter::close(std::function<void(double)> progress) {
  const auto failed = [this](std::string_view what, int error) {
    return Status::failure("Nie można zapisać archiwum " + utf8(archive_) + " (" +
                           std::string(what) + "): " + systemErrorReason(error) + ".");
  };
  // Written beside the archive as a temporary copy (its name carries this process's tag, so a
  // start removes it only when this process is gone) and put in place once whole and on disk;
  // whatever ends the writing before that (a failure, an exception) removes it.
  AtomicFileWriter file(archive_, FileAccess::OwnerOnly);
  if (file.fd() < 0) {
    return Status::failure("Nie można utworzyć archiwum " + utf8(archive_) + ": " +
                           systemErrorReason(file.error()) + ".");
  }
  Deflater deflater(compression_ == ZipCompression::Best ? 9 : 1);
  if (!deflater.ready()) {
    return failed("zlib", ENOMEM);
  }
  ArchiveOutput out(file.fd());
  std::vector<WrittenEntry> written;
  written.reserve(entries_.size());
  std::string chunk(kChunk, '\0');
  int percent = 0;
  const std::time_t now = std::time(nullptr);
  for (const PendingEntry& pending : entries_) {
    WrittenEntry entry;
    entry.name = pending.name;
    // Taken before the header is appended, since the central directory must point to the header's
    // first byte.
    entry.offset = out.offset();
    if (pending.source.empty()) {
      std::tie(entry.time, entry.date) = dosTime(now);
      entry.attributes = kFolderAttributes;
      // A folder has no data: its sizes and checksum are 0 already, so nothing has to be patched
      // later.
      putLocalHeader(out.buffer(), entry, false);
    } else {
      const int source = ::open(pending.source.c_str(), O_RDONLY | O_CLOEXEC);
      struct stat about {};
      if (source < 0 || ::fstat(source, &about) != 0) {
        // Saved first, because close() may change errno.
        const int error = errno;
        if (source >= 0) {
          ::close(source);
        }
        return failed(utf8(pending.source), error);
      }
      std::tie(entry.time, entry.date) = dosTime(about.st_mtime);
      // The mode goes to the upper half, where Unix readers look: 0100644 is 0x81A4 and becomes
      // 0x81A40000.
      entry.attributes = static_cast<std::uint32_t>(about.st_mode & 0xFFFF) << 16;
      const bool stored = isStoredUncompressed(pending.source);
      entry.method = stored ? kStored : kDeflated;
      // Decided before reading, because the header's length cannot change once data follows it.
      // The margin of 268435456 bytes leaves room for a file that grows meanwhile and for deflated
      // data larger than its source.
      const bool zip64 = static_cast<std::uint64_t>(about.st_size) + kZip64Margin >= kMax32;
      const std::uint64_t header = out.offset();
      putLocalHeader(out.buffer(), entry, zip64);
      const std::uint64_t data = out.offset();
      deflater.reset();
      uLong crc = ::crc32(0, nullptr, 0);
      int error = 0;
      // The empty piece at the end of the file passes through the loop as well: it is the call
      // with `last` set that closes the deflate stream. An empty file therefore still gets a valid
      // stream.
      while (true) {
        const ssize_t got = ::read(source, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
          continue;
        }
        if (got < 0) {
          error = errno;
          break;
        }
        const std::string_view piece(chunk.data(), static_cast<std::size_t>(got));
        crc = ::crc32(crc, reinterpret_cast<const Bytef*>(piece.data()),
                      static_cast<uInt>(piece.size()));
        // Counts the bytes really read instead of trusting st_size, so the header is right even if
        // the file changed after fstat.
        entry.size += piece.size();
        if (stored) {
          out.buffer() += piece;
        } else if (!deflater.add(piece, got == 0, out.buffer())) {
          // zlib sets no errno, so a general input/output error stands in.
          error = EIO;
          break;
        }
        if (!out.flushIfFull()) {
          error = errno;
          break;
        }
        if (got == 0) {
          break;
        }
      }
      ::close(source);
      if (error != 0) {
        return failed(utf8(pending.source), error);
      }
      entry.crc = static_cast<std::uint32_t>(crc);
      // What the data added to the archive since its header ended, for stored and deflated entries
      // alike.
      entry.compressed = out.offset() - data;
      if (!zip64 && (entry.size >= kMax32 || entry.compressed >= kMax32)) {
        // It grew past 4 GB while it was read: its header has no room for the sizes.
        return failed(utf8(pending.source), EFBIG);
      }
      // The checksum and the sizes, known now, go into the local header.
      std::string sizes(12, '\0');
      // The order follows the local header from byte 14: checksum, compressed size, full size.
      set32(sizes.data(), entry.crc);
      set32(sizes.data() + 4, zip64 ? kMax32 : static_cast<std::uint32_t>(entry.compressed));
      set32(sizes.data() + 8, zip64 ? kMax32 : static_cast<std::uint32_t>(entry.size));
      if (!out.patch(header + 14, sizes)) {
        return failed(utf8(pending.source), errno);
      }
      if (zip64) {
        std::string wide;
        // In the extra field the full size comes first, the reverse of the 32-bit fields above.
        put64(wide, entry.size);
        put64(wide, entry.compressed);
        // Skips the fixed 30 bytes, the name, and the identifier and length of the extra field.
        // For a name of 5 bytes the sizes begin 39 bytes after the start of the header.
        if (!out.patch(header + 30 + entry.name.size() + 4, wide)) {
          return failed(utf8(pending.source), errno);
        }
      }
    }
    if (!out.flushIfFull()) {
      return failed(entry.name, errno);
    }
    written.push_back(std::move(entry));
    if (progress) {
      // Reported only when the whole percentage grows, so 1000 entries make 100 calls and 3
      // entries give 0.33, 0.66 and 1. The value counts entries, not bytes, and reaches 1 before
      // the directory is written and the file committed.
      const int done = static_cast<int>(written.size() * 100 / entries_.size());
      if (done > percent) {
        percent = done;
        progress(done / 100.0);
      }
    }
  }
  const std::uint64_t directory = out.offset();
  for (const WrittenEntry& entry : written) {
    putCentralHeader(out.buffer(), entry);
    if (!out.flushIfFull()) {
      return failed("katalog", errno);
    }
  }
  // The directory's size is the distance from its start to the current offset, worked out before
  // the end record is appended.
  putEnd(out.buffer(), written.size(), directory, out.offset() - directory);
  if (!out.flush()) {
    return failed("katalog", errno);
  }
  return file.commit();
}

bool isStoredUncompressed(const fs::path& file) {
  std::string extension = utf8(file.extension());
  if (extension.empty()) {
    return false;
  }
  // The dot is dropped and case ignored, so "A.PNG" is looked up as "png". For "a.tar.gz" only
  // "gz" counts.
  extension = lowerAscii(extension.substr(1));
  return std::find(kStoredExtensions.begin(), kStoredExtensions.end(), extension) !=
         kStoredExtensions.end();
}

// ---- reading ----

bool matchesZipMask(std::string_view name, std::string_view mask) {
  // When a character does not fit, the search returns to the latest "*" and lets it cover one byte
  // more; earlier stars need no second try. With "*.txt" and "a/b.txt" the star grows until it
  // covers "a/b". A "*" thus also matches "/", and letter case matters.
  std::size_t n = 0;
  std::size_t m = 0;
  std::optional<std::size_t> starMask;
  std::size_t starName = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starMask = ++m;
      starName = n;
    } else if (m < mask.size() && mask[m] == '?') {
      // A "?" stands for a whole character, so it takes both bytes of "ł".
      n += characterLength(static_cast<unsigned char>(name[n]));
      ++m;
    } else if (m < mask.size() && mask[m] == name[n]) {
      ++n;
      ++m;
    } else if (starMask) {
      m = *starMask;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') {
    ++m;
  }
  // Remaining stars may match nothing. A character cut off at the end of the name can push n past
  // its size, which counts as no match.
  return m == mask.size() && n == name.size();
}

Status listZipEntries(const fs::path& archive, std::vector<std::string>& names) {
  // Emptied first, so after a failure the list does not hold the names of another archive. Names
  // keep the archive's order, with folders ending in "/".
  names.clear();
  ReadArchive zip(archive);
  if (zip.get() == nullptr) {
    return Status::failure(zip.error());
  }
  const zip_int64_t count = api().zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    names.push_back(normalizedName(zip.get(), static_cast<zip_uint64_t>(i)));
  }
  return Status::ok();
}

namespace {

std::string megabytes(std::uint64_t bytes) {
  // Rounds up, so 1048577 bytes is shown as 2 MB and a size just above a limit does not read as
  // equal to it.
  return std::to_string((bytes + (1 << 20) - 1) >> 20) + " MB";
}

// The checks made on the whole list before the first entry is written: sizes within the limits
// (by what the archive declares; extraction stops where an entry holds more), no name given
// twice, no two names that differ only in letter case (one would overwrite the other on the
// school's computer).
Status checkPlan(zip_t* archive, const fs::path& archivePath, std::vector<PlannedEntry>& plan,
                 const ExtractLimits& limits) {
  const std::string nothing = " Nie rozpakowano żadnego pliku.";
  const std::string where = "Archiwum " + utf8(archivePath);
  if (plan.size() > limits.maxEntries) {
    return Status::failure(where + " ma " + std::to_string(plan.size()) +
                           " pozycji, a rozpakować można najwyżej " +
                           std::to_string(limits.maxEntries) + "." + nothing);
  }
  std::uint64_t total = 0;
  std::map<std::string, std::string> seen;  // upper-cased name -> name, for every folder too
  for (PlannedEntry& entry : plan) {
    zip_stat_t stat;
    if (api().zip_stat_index(archive, entry.index, 0, &stat) != 0) {
      return Status::failure("Nie można odczytać pozycji „" + entry.name + "” z archiwum " +
                             utf8(archivePath) + ": " + zipReason(api().zip_get_error(archive)) +
                             ".");
    }
    // libzip marks which fields it could fill, and the others must not be read. An entry without a
    // time keeps `time` empty.
    if ((stat.valid & ZIP_STAT_MTIME) != 0) {
      entry.time = stat.mtime;
    }
    if (!entry.folder) {
      // An unknown size counts as 0, so streamEntry() will refuse the entry as soon as it yields
      // data.
      entry.size = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
      // At least 1, because it is a divisor below. If the compressed size is unknown, 1 gives the
      // highest ratio and so the strictest test.
      const std::uint64_t compressed =
          (stat.valid & ZIP_STAT_COMP_SIZE) != 0 ? std::max<std::uint64_t>(stat.comp_size, 1) : 1;
      if (entry.size > limits.maxEntrySize) {
        return Status::failure(where + " zawiera pozycję „" + entry.name + "”, która po " +
                               "rozpakowaniu ma " + megabytes(entry.size) +
                               ", a pojedynczy plik może mieć najwyżej " +
                               megabytes(limits.maxEntrySize) + "." + nothing);
      }
      // The division drops the fraction: with a limit of 100, an entry of 10050 bytes packed into
      // 100 passes and one of 10100 does not. Entries up to ratioFloor are exempt, since small
      // files may shrink strongly without threatening the disk.
      if (entry.size > limits.ratioFloor && entry.size / compressed > limits.maxRatio) {
        return Status::failure(where + " zawiera pozycję „" + entry.name + "”, która po " +
                               "rozpakowaniu jest " + std::to_string(entry.size / compressed) +
                               " razy większa niż w archiwum (dopuszczalne " +
                               std::to_string(limits.maxRatio) +
                               " razy); takie archiwum mogłoby zapełnić dysk." + nothing);
      }
      total += entry.size;
      // Tested after each addition, so the sum stays at or below maxTotalSize plus maxEntrySize
      // while it is being built.
      if (total > limits.maxTotalSize) {
        return Status::failure(where + " ma po rozpakowaniu ponad " +
                               megabytes(limits.maxTotalSize) + ", więcej niż można przyjąć." +
                               nothing);
      }
    }
    std::string path;
    // Each leading part of the path is entered, not just the whole: "Dane/a.txt" and "dane/b.txt"
    // clash at their first part, although the file names differ.
    for (std::size_t i = 0; i < entry.parts.size(); ++i) {
      path += (i == 0 ? "" : "/") + entry.parts[i];
      const bool whole = i + 1 == entry.parts.size();
      const auto [known, added] = seen.emplace(upperPolish(path), path);
      if (added) {
        continue;
      }
      if (known->second != path) {
        return Status::failure(where + " zawiera pozycje „" + known->second + "” i „" + path +
                               "”, których nazwy różnią się tylko wielkością liter." + nothing);
      }
      // The same folder may appear again, as a parent of many files or as its own entry. A file
      // whose full path is already known is refused, even if that path was entered as a folder.
      if (whole && !entry.folder) {
        return Status::failure(where + " zawiera dwa razy pozycję „" + entry.name + "”." + nothing);
      }
    }
  }
  std::error_code error;
  const std::uint64_t archiveSize = fs::file_size(archivePath, error);
  // Entries that pass one by one, or are exempt as small, can still add up to far more than the
  // archive file, so the sum is measured against it too. If the file's size cannot be read, this
  // test is skipped.
  if (!error && total > limits.ratioFloor &&
      total / std::max<std::uint64_t>(archiveSize, 1) > limits.maxRatio) {
    return Status::failure(where + " po rozpakowaniu jest " +
                           std::to_string(total / std::max<std::uint64_t>(archiveSize, 1)) +
                           " razy większe niż plik archiwum (dopuszczalne " +
                           std::to_string(limits.maxRatio) +
                           " razy); takie archiwum mogłoby zapełnić dysk." + nothing);
  }
  return Status::ok();
}

}  // namespace

Status extractZip(const fs::path& archive, const fs::path& target, std::string_view mask,
                  const ExtractLimits& limits, const ExtractOptions& options) {
  ReadArchive zip(archive);
  if (zip.get() == nullptr) {
    return Status::failure(zip.error());
  }

  // Every name is checked before the first entry is written.
  std::vector<PlannedEntry> plan;
  const zip_int64_t count = api().zip_get_num_entries(zip.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    PlannedEntry entry;
    entry.index = static_cast<zip_uint64_t>(i);
    entry.name = normalizedName(zip.get(), entry.index);
    // Entries outside the mask are dropped before the checks, so an unsuitable name among them
    // does not stop the extraction. If nothing matches, the target folder is still created and the
    // result is a success.
    if (!matchesZipMask(entry.name, mask)) {
      continue;
    }
    std::optional<std::vector<std::string>> parts = partsInside(entry.name);
    entry.folder = !entry.name.empty() && entry.name.back() == '/';
    // A folder entry such as "./" means the target itself and is accepted. A file that comes down
    // to no parts, such as "a/..", has no name to be written under.
    if (!parts || (parts->empty() && !entry.folder)) {
      return refusal(archive, entry.name, true);
    }
    entry.parts = std::move(*parts);
    entry.link = !entry.folder && isLinkEntry(zip.get(), entry.index);
    plan.push_back(std::move(entry));
  }
  if (Status checked = checkPlan(zip.get(), archive, plan, limits); !checked) {
    return checked;
  }

  std::error_code error;
  fs::create_directories(target, error);
  // A failed creation shows here, because canonical() needs the folder to exist and sets `error`
  // anew. The canonical form is also what isInside() requires for its comparison.
  const fs::path canonicalTarget = fs::canonical(target, error);
  if (error) {
    return Status::failure("Nie można utworzyć folderu " + utf8(target) + ": " +
                           systemErrorReason(error.value()) + ".");
  }

  // Declared before the first link is made, so that each return below removes the links again
  // unless keep() was reached.
  MadeLinks links;
  // Folders checked and made already: the many files of one folder resolve its path once. A link
  // made since may change where a path leads, so each one empties the set and closes the folder.
  std::set<fs::path> madeFolders;
  OpenFolder openFolder;
  std::string content;
  for (const PlannedEntry& entry : plan) {
    const fs::path destination = pathOf(canonicalTarget, entry.parts);
    const fs::path folder = entry.folder ? destination : destination.parent_path();
    // The place is checked before create_directories, which would follow a link and create folders
    // beyond it.
    if (!madeFolders.contains(folder)) {
      // A folder reached through a link that leads out of the target is never written into.
      if (!isInside(folder, canonicalTarget)) {
        return refusal(archive, entry.name, false);
      }
      fs::create_directories(folder, error);
      if (error) {
        return Status::failure("Nie można utworzyć folderu " + utf8(folder) + ": " +
                               systemErrorReason(error.value()) + ".");
      }
      madeFolders.insert(folder);
    }
    if (entry.folder) {
      continue;
    }
    if (entry.link) {
      constexpr std::size_t kLongestLink = 4096;
      std::string linkTarget;
      const Status read = streamEntry(zip.get(), archive, entry, [&](std::string_view bytes) {
        linkTarget += bytes;
        // Refusing the piece stops the unpacking, so an entry that claims to be a link cannot fill
        // the memory. The failed status then leads to the refusal below.
        return linkTarget.size() <= kLongestLink;
      });
      std::replace(linkTarget.begin(), linkTarget.end(), '\\', '/');
      // A link's target is read from the folder that holds it, hence the parts without the last
      // one. For "a/b/l" the target "../c" means "a/c" and is accepted, while "../../../c" and
      // absolute paths are refused.
      if (!read || !partsInside(linkTarget, {entry.parts.begin(), entry.parts.end() - 1})) {
        return refusal(archive, entry.name, false);
      }
      // The result is overwritten by create_symlink on purpose: if something could not be removed,
      // creating the link fails and gives the reason.
      fs::remove(destination, error);
      openFolder.close();
      fs::create_symlink(fsPath(linkTarget), destination, error);
      if (error) {
        return Status::failure("Nie można utworzyć dowiązania " + utf8(destination) + ": " +
                               systemErrorReason(error.value()) + ".");
      }
      // Registered before the check below, so that a refused link is removed as well.
      links.add(destination);
      madeFolders.clear();
      // The check on the text above does not see links already on disk. This one follows them and
      // catches a target that leads out through another link.
      if (!isInside(destination, canonicalTarget)) {
        return refusal(archive, entry.name, false);
      }
      continue;
    }
    const int folderFd = openFolder.at(folder);
    if (folderFd < 0) {
      return Status::failure("Nie można otworzyć folderu " + utf8(folder) + ": " +
                             systemErrorReason(errno) + ".");
    }
    // The content is gathered only for the files the caller asks for; the others are written
    // without being kept in memory. When `wanted` is set and accepts a name, `heard` must be set
    // too.
    const bool heard = options.wanted && options.wanted(entry.name);
    content.clear();
    // The earlier copy is expected at the same relative place in the other folder. An empty
    // unchangedIn turns this comparison off.
    const fs::path unchanged =
        options.unchangedIn.empty() ? fs::path() : pathOf(options.unchangedIn, entry.parts);
    if (Status written =
            extractFile(zip.get(), archive, entry, folderFd, destination,
                        unchanged.empty() ? nullptr : &unchanged, heard ? &content : nullptr);
        !written) {
      return written;
    }
    if (heard) {
      // Called once the file is complete and closed, in the archive's order. The string is emptied
      // for the next file, so the callback must copy what it wants to keep.
      options.heard(entry.name, destination, content);
    }
  }

  // A link can also lead out through another link made after it.
  for (const fs::path& link : links.paths()) {
    if (!isInside(link, canonicalTarget)) {
      return refusal(archive, entryNameOf(link.lexically_relative(canonicalTarget)), false);
    }
  }
  // Reached only after the final check, when the links may stay.
  links.keep();
  return Status::ok();
}

// Compares names, sizes and checksums from the archives' directories without unpacking anything.
// Times, attributes and the compression method do not count.
bool sameZipContent(const fs::path& first, const fs::path& second) {
  const auto contents =
      [](const fs::path& archive,
         std::vector<std::tuple<std::string, std::uint64_t, std::uint32_t>>& entries) {
        ReadArchive zip(archive);
        if (zip.get() == nullptr) {
          return false;
        }
        const zip_int64_t count = api().zip_get_num_entries(zip.get(), 0);
        for (zip_int64_t i = 0; i < count; ++i) {
          zip_stat_t stat;
          if (api().zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            return false;
          }
          entries.emplace_back(normalizedName(zip.get(), static_cast<zip_uint64_t>(i)), stat.size,
                               stat.crc);
        }
        // Sorting makes the order of entries irrelevant, while a repeated entry still counts as
        // often as it occurs.
        std::sort(entries.begin(), entries.end());
        return true;
      };
  std::vector<std::tuple<std::string, std::uint64_t, std::uint32_t>> a;
  std::vector<std::tuple<std::string, std::uint64_t, std::uint32_t>> b;
  // An archive that cannot be read makes the result false, even when the same is true of both.
  return contents(first, a) && contents(second, b) && a == b;
}

}  // namespace cenzurka
