#include "exchange/class_import.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

#include "exchange/import_run.h"
#include "platform/zip_archive.h"
#include "store/atomic_file.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/xml_parser.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kImportFolder = "$$$imp";
constexpr std::string_view kFailedCaption = "Nie można zaimportować uczniów.";

struct ImportedFile {
  fs::path source;
  fs::path target;
};

// Entries of a folder in name order, links left out: an archive cannot point the import
// anywhere else.
std::vector<fs::directory_entry> entriesOf(const fs::path& folder) {
  std::vector<fs::directory_entry> entries;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    if (!it->is_symlink(kind)) {
      entries.push_back(*it);
    }
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto& a, const auto& b) { return a.path() < b.path(); });
  return entries;
}

bool isCommonIni(const fs::path& file) {
  return utf8(file.filename()) == kCommonIni;
}

// Every file the archive brings, with its place in świadectwa, in the order they are copied.
std::vector<ImportedFile> plannedFiles(const fs::path& importFolder) {
  std::vector<ImportedFile> files;
  const fs::path swiadectwa = underDataRoot(kSwiadectwa);
  for (const auto& unit : entriesOf(importFolder)) {
    std::error_code kind;
    if (!unit.is_directory(kind)) {
      continue;
    }
    const fs::path unitTarget = swiadectwa / unit.path().filename();
    for (const auto& entry : entriesOf(unit.path())) {
      if (entry.is_directory(kind)) {
        for (const auto& file : entriesOf(entry.path())) {
          if (file.is_regular_file(kind)) {
            files.push_back(
                {file.path(), unitTarget / entry.path().filename() / file.path().filename()});
          }
        }
      } else if (entry.is_regular_file(kind) && isCommonIni(entry.path())) {
        files.push_back({entry.path(), unitTarget / entry.path().filename()});
      }
    }
  }
  return files;
}

bool isStudentDocument(const fs::path& file) {
  return file.extension() == ".xml";
}

// A file staged whole under its target name, to take the imported file's date once committed (so
// importing the same archive again asks nothing); a student document with its endings repaired
// (a repair that fails leaves it as imported).
Status stageWhole(const ImportedFile& file, ImportBatch& batch) {
  std::string bytes;
  std::error_code error;
  const fs::file_time_type time = fs::last_write_time(file.source, error);
  if (error || !readWholeFile(file.source, bytes)) {
    return Status::failure("Nie można odczytać pliku " + utf8(file.source) + ".");
  }
  if (isStudentDocument(file.source)) {
    TFileFunctions::NaprawKoncowkiWTekscie(bytes);
  }
  return batch.stage(file.target, bytes, time);
}

bool keepsExisting(const ImportedFile& file, Rozmowa& rozmowa, bool& repeat, bool& replace) {
  std::error_code error;
  if (!fs::exists(file.target, error)) {
    return false;
  }
  const auto existing = fs::last_write_time(file.target, error);
  const auto imported = fs::last_write_time(file.source, error);
  if (error || existing <= imported) {
    return false;
  }
  if (!repeat) {
    const ReplaceAnswer answer =
        rozmowa.askReplace(utf8(file.target.filename()), kReplaceOlderFileLines);
    if (answer.repeat) {
      repeat = true;
      replace = answer.replace;
    }
    return !answer.replace;
  }
  return !replace;
}

// One file of the archive into the run's batch, unless the user keeps the newer file in place.
Status importFile(const ImportedFile& file, ImportRun& run, Rozmowa& rozmowa) {
  // A file this run has staged is looked at as the run left it.
  if (Status settled = run.batch.settle(file.target); !settled) {
    return settled;
  }
  std::error_code error;
  const fs::path folder = file.target.parent_path();
  fs::create_directories(folder, error);
  if (error) {
    return Status::failure("Nie można utworzyć folderu " + utf8(folder) + ": " +
                           systemErrorReason(error.value()) + ".");
  }
  if (!isCommonIni(file.source) && keepsExisting(file, rozmowa, run.powtarzaj, run.zastap)) {
    return Status::ok();
  }
  return stageWhole(file, run.batch);
}

void removeImportFolder(const fs::path& folder) {
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code ignored;
    fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::add | fs::perm_options::nofollow, ignored);
  }
  fs::remove_all(folder, error);
}

}  // namespace

ClassImportResult importujKlasy(const fs::path& archive, Rozmowa& rozmowa) {
  std::error_code error;
  if (!fs::is_regular_file(archive, error)) {
    rozmowa.message("Podany plik eksportu nie istnieje na dysku.", "Plik nie istnieje",
                    Icon::Warning);
    return ClassImportResult::NoSuchFile;
  }
  const std::string archiveName = utf8(archive.filename());
  // A folder left by an import that failed holds another archive's files: start clean.
  const fs::path importFolder = underDataRoot(kImportFolder);
  removeImportFolder(importFolder);
  if (Status extracted = extractZip(archive, importFolder); !extracted) {
    removeImportFolder(importFolder);
    rozmowa.message(
        "Plik " + archiveName + " nie jest poprawnym archiwum klas: " + extracted.error(),
        std::string(kFailedCaption), Icon::Error);
    return ClassImportResult::Failed;
  }
  const std::vector<ImportedFile> files = plannedFiles(importFolder);
  for (const ImportedFile& file : files) {
    TXMLParser document;
    if (isStudentDocument(file.source) && !document.load(file.source)) {
      const fs::path relative = fs::relative(file.source, importFolder, error);
      removeImportFolder(importFolder);
      rozmowa.message("Plik " + archiveName + " zawiera uszkodzony dokument ucznia " +
                          utf8(relative.generic_string()) +
                          ". Żaden uczeń nie został zaimportowany.",
                      std::string(kFailedCaption), Icon::Error);
      return ClassImportResult::Failed;
    }
  }

  WaitWindow& wait = rozmowa.waitWindow();
  wait.ShowWaitWindowCancellable(false, "Proszę czekać", 1, static_cast<int>(files.size()), 0);
  ImportRun run;
  bool cancelled = false;
  std::string failure;
  {
    WaitWindowGuard closes(wait);
    for (const ImportedFile& file : files) {
      if (wait.WaitCancelled()) {
        cancelled = true;
        break;
      }
      if (Status imported = importFile(file, run, rozmowa); !imported) {
        failure = imported.error();
        break;
      }
      wait.StepWaitProgress();
    }
    zatwierdzPrzebieg(run, failure);
  }
  if (!failure.empty()) {
    // $$$imp stays for a look at what was left; the next import starts it afresh.
    rozmowa.message("Wystąpił błąd podczas importowania uczniów.\r\n" + failure,
                    std::string(kFailedCaption), Icon::Error);
    return ClassImportResult::Failed;
  }
  removeImportFolder(importFolder);
  if (cancelled) {
    zglosPrzerwanie(rozmowa);
    return ClassImportResult::Stopped;
  }
  rozmowa.message("Operacja importu danych wykonana pomyślnie.", "Import danych zakończony.",
                  Icon::Information);
  return ClassImportResult::Done;
}

}  // namespace cenzurka
