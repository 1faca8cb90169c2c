#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "printing/print_grid.h"
#include "store/status.h"

namespace cenzurka {

// Messages of the reprint from archives.
inline constexpr std::string_view kWrongArchiveVersion =
    "Upewnij się, że archiwum zostało wykonane w wersji programu 6.3000 lub nowszym z opcją "
    "\"Załącz wzory świadectw\"";
inline constexpr std::string_view kWrongArchiveVersionCaption = "Niewłaściwa wersja archiwum";
// The two tabs of the dialog have always spelled this message differently.
inline constexpr std::string_view kArchiveReadProblemStudentTab =
    "Wystąpił problem z odczytem archiwum. Plik może być uszkodzony.";
inline constexpr std::string_view kArchiveReadProblemFileTab =
    "Wystąpił problem z odczytem archiwum. Plik może być uzkodzony.";
inline constexpr std::string_view kArchiveReadProblemCaption = "Błąd wydruku";
inline constexpr std::string_view kReprintUnit = "Wydruk";

// <root>/archiwum/auto when it exists, otherwise <root>/archiwum, otherwise the data root.
std::filesystem::path reprintArchiveFolder();

// Whether an archive with these entries carries its templates: only those can be reprinted.
bool hasTemplates(const std::vector<std::string>& entries);

// A row of the student tab: one entry named after the student in one promotion archive.
struct ArchiveStudentRow {
  std::string klasa;         // second folder of the entry
  std::string dataPromocji;  // " YYYY-MM-DD" as it stands in the archive name
  std::string plik;          // entry path inside the archive
  std::string archiwum;      // archive file name in archiwum/auto
  bool operator==(const ArchiveStudentRow&) const = default;
};

struct StudentSearch {
  std::vector<ArchiveStudentRow> rows;
  std::vector<std::string> unreadable;  // promotion archives that could not be listed
};

// Every entry "<name>.xml" of the promotion archives with templates in archiwum/auto, archives
// by name and entries by path.
StudentSearch findStudentInPromotionArchives(std::string_view studentName);

// A row of the file tab: one student document of a chosen archive.
struct ArchiveFileRow {
  std::string jednostka;
  std::string klasa;
  std::string imieNazwisko;  // the file name up to its first "."
  std::string plik;          // entry path inside the archive
  bool operator==(const ArchiveFileRow&) const = default;
};

struct ArchiveListing {
  bool hasTemplates = false;
  std::vector<ArchiveFileRow> rows;  // empty without templates
};

// The student documents of `archive`, in archive order. Fails when it cannot be read.
Status listArchiveStudents(const std::filesystem::path& archive, ArchiveListing& listing);

// The entries among `entries` whose file name is "<studentName>.xml", templates left out.
std::vector<std::string> studentEntries(const std::vector<std::string>& entries,
                                        std::string_view studentName);

// The temporary root of one reprint, <data root>/projektowanie/Temp, made from the archive:
// the chosen student documents under its świadectwa, the archive's templates, the current eagle
// and seal pictures. While it lives the data root in force can be switched to it; at its end the
// previous data root comes back and the folder is removed, whatever happened in between.
class ReprintRoot {
 public:
  ReprintRoot();
  ~ReprintRoot();
  ReprintRoot(const ReprintRoot&) = delete;
  ReprintRoot& operator=(const ReprintRoot&) = delete;

  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& programRoot() const { return programRoot_; }

  // Makes the folder afresh and extracts into it; `files` gets the extracted documents in the
  // order of `entries`. Call before enter().
  Status prepare(const std::filesystem::path& archive, const std::vector<std::string>& entries,
                 std::vector<std::filesystem::path>& files);

  // The temporary root becomes the data root in force.
  void enter();

  // Puts the duplicate marker on page 1 of every certificate template of `rows`, in the
  // temporary root's templates only. Reads the catalogue of the data root in force: call after
  // enter().
  Status markDuplicates(const std::vector<PrintGridRow>& rows) const;

 private:
  std::filesystem::path programRoot_;
  std::filesystem::path path_;
};

// One ticked print row per extracted document, as the printing view shows a reprint: unit tab
// "Wydruk", journal number 0, the certificate template only. `names[i]` names `files[i]`.
std::vector<PrintGridRow> reprintRows(const std::vector<std::filesystem::path>& files,
                                      const std::vector<std::string>& names);

}  // namespace cenzurka
