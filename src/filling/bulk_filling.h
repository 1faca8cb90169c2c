#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filling/subject_mapping.h"
#include "filling/student_list.h"

namespace cenzurka {

class Rozmowa;

// What the bulk commands remember between runs while the program runs (never stored).
struct BulkMemory {
  std::string mappedPage;  // grade page the last mapping was confirmed for
  GradeMapping grades;
  PositionNames subjects;
  int mappedRowCount = 0;
  bool stop = false;              // the mapping dialog was cancelled
  bool forceGradeDialog = false;  // show the dialog even when the mapping fits
  bool forceSubjectDialog = false;
  bool descriptiveWarning = true;  // "Czy pokazywać ten komunikat ponownie ?" not yet answered No
};

// What a bulk run needs of the filling view (or of the command line).
class BulkFillingHost {
 public:
  virtual ~BulkFillingHost() = default;

  // Selects the student's row and shows the student.
  virtual void showStudent(const FillingStudentRow& student) = 0;
  // TFoWyborSemRokuPytanie with the columns of `sheetTemplate`: the index of the item chosen,
  // nothing when cancelled.
  virtual std::optional<int> chooseColumn(const std::string& sheetTemplate) = 0;
  // Shows the mapping dialog prepared by the run (grid already filled); true when confirmed.
  virtual bool showMappingDialog(PowiazaniePrzedmiotow& dialog) = 0;
  // The main window's progress bar, one step per student of an all-students run.
  virtual void startProgress(int steps) = 0;
  virtual void stepProgress() = 0;
  virtual void endProgress() = 0;
};

// The grade page of a certificate template: "<template with / as _>_2.xsl" in the templates
// folder.
std::filesystem::path gradePageOf(std::string_view certificateTemplate);
// Grade pages compare with "-w" removed (any case) and without regard to letter case.
bool sameGradePage(std::string_view a, std::string_view b);

// "Hurtowo na arkusz": the locked students' grades to the chosen column of their sheets.
struct BulkToSheetResult {
  bool completed = false;          // the loop ran to its end: show the sheet
  int page = 1;                    // page of the sheet that holds the chosen column
  std::filesystem::path selected;  // the student to show afterwards
  int transferred = 0;
};
BulkToSheetResult runBulkToSheet(const std::vector<FillingStudentRow>& students,
                                 BulkFillingHost& host, Rozmowa& rozmowa);

// Register numbers into every column of the sheet whose first page is `page`, for `only` (one
// student) or for the whole list. Returns the students numbered.
int runNumbering(const std::vector<FillingStudentRow>& students,
                 const std::optional<std::filesystem::path>& only, int page, BulkFillingHost& host,
                 Rozmowa& rozmowa);

// Grades from the gradebook slots into the certificate rows, for `only` or for the whole list.
// Returns false when the run did not end with success (declined, stopped, failed).
bool runGradeCompletion(const std::vector<FillingStudentRow>& students,
                        const std::optional<std::filesystem::path>& only, std::string_view unit,
                        BulkMemory& memory, BulkFillingHost& host, Rozmowa& rozmowa);

// Certificate rows bound to gradebook subject names, for `only` or for the whole list.
bool runSubjectBinding(const std::vector<FillingStudentRow>& students,
                       const std::optional<std::filesystem::path>& only, BulkMemory& memory,
                       BulkFillingHost& host, Rozmowa& rozmowa);

inline constexpr std::string_view kGradeImportQuestion =
    "Czy chcesz zastąpić wprowadzone wcześniej oceny ?";
inline constexpr std::string_view kGradeImportQuestionCaption = "Import ocen z DziennikKRV";
inline constexpr std::string_view kBindingQuestion =
    "Czy chcesz zastąpić wprowadzone wcześniej przypisanie przedmiotów ?";
inline constexpr std::string_view kBindingCaption =
    "Przypisanie przedmiotów do pozycji na świadectwie";

}  // namespace cenzurka
