/*
 * Finds certificates kept in ZIP archives and rebuilds a temporary data tree from which they can
 * be printed again. The two lookups only list archives; the entry paths they return are what
 * ReprintRoot::prepare extracts, and reprintRows turns the extracted files into print rows. The
 * data root is the shared state: the archive folders are resolved from it, and enter() points it
 * at the temporary tree. A reprint therefore constructs ReprintRoot, calls prepare, enter and
 * markDuplicates in that order, and keeps the object alive until printing is over, since its
 * destructor restores the root and deletes the tree.
 */
#include "printing/archive_reprint.h"

#include <algorithm>
#include <system_error>

#include "platform/zip_archive.h"
#include "store/file_functions.h"
#include "store/paths.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPromotionPrefix = "Promocja";
// " YYYY-MM-DD" after "Promocja z dnia".
constexpr std::size_t kDateStart = 15;
constexpr std::size_t kDateLength = 11;

// Only A to Z change, so the bytes of Polish letters in UTF-8 pass through untouched.
std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  });
  return lower;
}

// Only text followed by "/" becomes a part, so the file name drops out: "a/b/c.xml" gives "a" and
// "b", and a name without folders gives an empty list.
std::vector<std::string> folderParts(std::string_view entry) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t slash = entry.find('/'); slash != std::string_view::npos;
       slash = entry.find('/', start)) {
    parts.emplace_back(entry.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

std::string_view fileNameOf(std::string_view entry) {
  const std::size_t slash = entry.rfind('/');
  return slash == std::string_view::npos ? entry : entry.substr(slash + 1);
}

bool isFolderEntry(std::string_view entry) {
  return !entry.empty() && entry.back() == '/';
}

std::string folderAt(const std::vector<std::string>& folders, std::size_t index) {
  return index < folders.size() ? folders[index] : std::string();
}

// Extracts the tree a reprint needs; the caller removes it whatever the outcome.
Status extractReprint(const fs::path& archive, const std::vector<std::string>& entries,
                      const fs::path& programRoot, const fs::path& root,
                      std::vector<fs::path>& files) {
  std::error_code error;
  const fs::path swiadectwa = root / fsPath(kSwiadectwa);
  for (const fs::path& folder : {swiadectwa, root / fsPath(kSzablony), root / "pictures",
                                 root / "projektowanie" / "projektowanie" / "projektowanie"}) {
    fs::create_directories(folder, error);
    if (error)
      return Status::failure("Nie można utworzyć folderu " + utf8(folder) + ".");
  }
  for (const std::string& entry : entries) {
    if (Status extracted = extractZip(archive, swiadectwa, entry); !extracted)
      return extracted;
    const fs::path file = swiadectwa / fsPath(entry);
    // An exact name that matches nothing extracts nothing.
    if (!fs::is_regular_file(file, error))
      return Status::failure("W archiwum " + utf8(archive) + " nie ma pliku " + entry + ".");
    files.push_back(file);
  }
  // The names in the archive bring their own "szablony/" folder, so the target here is the root
  // and not a folder below it.
  if (Status extracted = extractZip(archive, root, "szablony/*"); !extracted)
    return extracted;
  for (const char* picture : {"orzel.gif", "pieczec.gif"}) {
    const fs::path source = programRoot / "pictures" / picture;
    if (!fs::exists(source, error))
      continue;
    fs::copy_file(source, root / "pictures" / picture, fs::copy_options::overwrite_existing, error);
    if (error)
      return Status::failure("Nie można skopiować obrazka " + utf8(source) + ".");
  }
  return Status::ok();
}

}  // namespace

fs::path reprintArchiveFolder() {
  std::error_code error;
  const fs::path archiwum = dataRoot() / "archiwum";
  if (fs::is_directory(archiwum / "auto", error))
    return archiwum / "auto";
  if (fs::is_directory(archiwum, error))
    return archiwum;
  return dataRoot();
}

bool hasTemplates(const std::vector<std::string>& entries) {
  return std::any_of(entries.begin(), entries.end(), [](const std::string& entry) {
    return entry.find("szablony") != std::string::npos;
  });
}

StudentSearch findStudentInPromotionArchives(std::string_view studentName) {
  StudentSearch search;
  const fs::path folder = dataRoot() / "archiwum" / "auto";
  std::vector<std::string> archives;
  std::error_code error;
  // A missing folder sets the error and ends the loop at once, which gives an empty result.
  // increment() resets the error, so an entry whose type cannot be read is merely passed over.
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = utf8(it->path().filename());
    if (it->is_regular_file(error) && name.starts_with(kPromotionPrefix) &&
        lowerAscii(utf8(it->path().extension())) == ".czk") {
      archives.push_back(name);
    }
  }
  // Directory iteration promises no order. With the year first in the date, name order is also
  // date order for archives named alike.
  std::sort(archives.begin(), archives.end());
  for (const std::string& archive : archives) {
    std::vector<std::string> names;
    if (!listZipEntries(folder / fsPath(archive), names)) {
      search.unreadable.push_back(archive);
      continue;
    }
    if (!hasTemplates(names))
      continue;
    std::sort(names.begin(), names.end());
    // substr throws when it starts past the end, so a short name such as "Promocja.czk", 12
    // characters, gets an empty date.
    const std::string date =
        archive.size() > kDateStart ? archive.substr(kDateStart, kDateLength) : std::string();
    for (const std::string& entry : studentEntries(names, studentName)) {
      search.rows.push_back({folderAt(folderParts(entry), 1), date, entry, archive});
    }
  }
  return search;
}

Status listArchiveStudents(const fs::path& archive, ArchiveListing& listing) {
  listing = {};
  std::vector<std::string> names;
  if (Status listed = listZipEntries(archive, names); !listed)
    return listed;
  listing.hasTemplates = hasTemplates(names);
  if (!listing.hasTemplates)
    return Status::ok();
  for (const std::string& entry : names) {
    const std::string_view file = fileNameOf(entry);
    // The length test has to come before the suffix is cut, since size() - 4 would wrap round for
    // a shorter name.
    if (isFolderEntry(entry) || entry.find("szablony/") != std::string::npos || file.size() < 4 ||
        lowerAscii(file.substr(file.size() - 4)) != ".xml") {
      continue;
    }
    const std::vector<std::string> folders = folderParts(entry);
    listing.rows.push_back({folderAt(folders, 0), folderAt(folders, 1),
                            std::string(file.substr(0, file.find('.'))), entry});
  }
  return Status::ok();
}

std::vector<std::string> studentEntries(const std::vector<std::string>& entries,
                                        std::string_view studentName) {
  const std::string wanted = std::string(studentName) + ".xml";
  std::vector<std::string> found;
  for (const std::string& entry : entries) {
    if (fileNameOf(entry) == wanted && entry.find("szablony/") == std::string::npos)
      found.push_back(entry);
  }
  return found;
}

// Takes the data root in force at construction, so build it before any switch. path_ is derived
// from programRoot_, which is declared first and so initialised first. Nothing is created on disk
// yet.
ReprintRoot::ReprintRoot()
    : programRoot_(dataRoot()), path_(programRoot_ / "projektowanie" / "Temp") {}

ReprintRoot::~ReprintRoot() {
  // The root goes back first, so that the data root in force does not name a folder being deleted.
  // A failed removal is ignored here; the next prepare() tries again.
  setDataRoot(programRoot_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

Status ReprintRoot::prepare(const fs::path& archive, const std::vector<std::string>& entries,
                            std::vector<fs::path>& files) {
  files.clear();
  std::error_code error;
  // What an interrupted reprint left behind must not mix with this archive.
  fs::remove_all(path_, error);
  if (error)
    return Status::failure("Nie można usunąć folderu " + utf8(path_) + ".");
  return extractReprint(archive, entries, programRoot_, path_, files);
}

void ReprintRoot::enter() {
  setDataRoot(path_);
}

Status ReprintRoot::markDuplicates(const std::vector<PrintGridRow>& rows) const {
  std::vector<std::string> marked;
  for (const PrintGridRow& row : rows) {
    // Rows can share a template: for templates A, B, A the marker is inserted twice, once in each.
    // Rows without a template are skipped.
    if (row.wzor.empty() || std::find(marked.begin(), marked.end(), row.wzor) != marked.end())
      continue;
    if (Status done = TFileFunctions::WstawNapisDuplikat(path_ / fsPath(kSzablony), row.wzor);
        !done) {
      return done;
    }
    marked.push_back(row.wzor);
  }
  return Status::ok();
}

std::vector<PrintGridRow> reprintRows(const std::vector<fs::path>& files,
                                      const std::vector<std::string>& names) {
  std::vector<PrintGridRow> rows;
  for (std::size_t i = 0; i < files.size(); ++i) {
    // A file with no matching name gets an empty one; the fields set below override what
    // printGridRow filled in.
    PrintGridRow row = printGridRow(files[i], kReprintUnit, i < names.size() ? names[i] : "");
    row.numer = 0;
    row.wzorArkusza.clear();
    row.zaznaczony = true;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace cenzurka
