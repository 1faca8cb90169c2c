/*
 * Runs one operation over a list of students, or over a single one: copying certificate grades to
 * sheets, writing register numbers, and mapping gradebook grades or subjects onto certificates.
 * The two mapping runs share `runMappingSteps` for the order of students and `runMapping` for the
 * work on one student. `BulkMemory` carries the last confirmed mapping from student to student, so
 * the dialog returns only when that mapping does not serve. Through `BulkFillingHost` the runs
 * show progress, the current student and dialogs, while `Rozmowa` carries messages and questions.
 */
#include "filling/bulk_filling.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "filling/mode_switch.h"
#include "filling/term_transfer.h"
#include "store/encoding.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "templates/swiadparam.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

constexpr std::string_view kNumberingCaption = "Przypisywanie numerów";
constexpr std::string_view kBindingDoneCaption = "Przypisywanie przedmiotów";
constexpr std::string_view kNoCertificate = "Uczeń nie ma przypisanego wzoru świadectwa.";
constexpr std::string_view kNoCertificateCaption = "Brak wzoru świadectwa.";
constexpr std::string_view kNoSheetCaption = "Brak wzoru arkusza.";
constexpr std::string_view kReadCaption = "Odczyt pliku";
constexpr std::string_view kWriteCaption = "Zapis pliku";

std::string gradesField(std::string_view family, int n) {
  return std::string(pola::kOceny) + "/" + pola::numbered(family, n);
}

// Drops each "-W" from the text after `upperPolish`, so "X-W_2.XSL" becomes "X_2.XSL". The result
// serves comparison only and is not a usable file name.
std::string withoutW(std::string_view text) {
  std::string lower = upperPolish(text);
  std::string result;
  for (std::size_t i = 0; i < lower.size(); ++i) {
    if (lower.compare(i, 2, "-W") == 0) {
      // Together with the loop's own increment this skips both characters of "-W".
      ++i;
      continue;
    }
    result += lower[i];
  }
  return result;
}

// Accepts a number only if it takes up the whole text: "12" gives 12, while "12a", " 12", an empty
// text and a value too large for `int` give nothing.
std::optional<int> wholeNumber(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end) {
    return std::nullopt;
  }
  return value;
}

void readFailed(const std::filesystem::path& file, Rozmowa& rozmowa) {
  rozmowa.message("Nie można odczytać pliku ucznia " + utf8(file.filename()) + ".",
                  std::string(kReadCaption), Icon::Error);
}

// The students of one template follow each other during a mapping run.
std::vector<FillingStudentRow> byTemplate(std::vector<FillingStudentRow> students) {
  // `runMapping` compares a student's page with the last mapped one only, so mixed templates would
  // bring the dialog back again and again. The stable sort keeps the list order within a template:
  // B1, A1, B2 become A1, B1, B2.
  std::stable_sort(
      students.begin(), students.end(),
      [](const FillingStudentRow& a, const FillingStudentRow& b) { return a.wzor < b.wzor; });
  return students;
}

// The pointer leads into `students`, so it holds only while that vector lives unchanged; null
// means no row has this file.
const FillingStudentRow* findStudent(const std::vector<FillingStudentRow>& students,
                                     const std::filesystem::path& file) {
  const auto found = std::find_if(students.begin(), students.end(),
                                  [&](const FillingStudentRow& row) { return row.file == file; });
  return found == students.end() ? nullptr : &*found;
}

// A descriptive certificate cannot take gradebook grades: warns (unless switched off) and says
// whether the student is passed over.
bool passedOverAsDescriptive(const FillingStudentRow& student, std::string_view question,
                             BulkMemory& memory, Rozmowa& rozmowa) {
  if (!TWzoryFunctions::CzyOpisowyWzoru(student.wzor)) {
    return false;
  }
  // "No" only silences the question for later students; this student is passed over whatever the
  // answer. The flag comes back on when a whole-list mapping run ends, so a "No" given for a
  // single student lasts until then.
  if (memory.descriptiveWarning && rozmowa.ask(std::string(question), "Zły wzór arkusza",
                                               Icon::Warning, Buttons::YesNo) == Answer::No) {
    memory.descriptiveWarning = false;
  }
  return true;
}

// Grade rows of the student's grade page; false (after the message) when there are none.
bool gradePageRows(const FillingStudentRow& student, const std::filesystem::path& page, int& rows,
                   Rozmowa& rozmowa) {
  if (Status counted = countGradeRows(page, rows); !counted) {
    rozmowa.message(counted.error(), std::string(kMappingErrorCaption), Icon::Error);
    return false;
  }
  if (rows == 0) {
    rozmowa.message("Przypisany do ucznia " + student.nazwiskoImie +
                        " wzór świadectwa nie umożliwia importu ocen.",
                    "Zły wzór świadectwa.", Icon::Warning);
    return false;
  }
  return true;
}

void reportLocked(const FillingStudentRow& student, Rozmowa& rozmowa) {
  rozmowa.message("Świadectwo ucznia " + student.nazwiskoImie +
                      " jest zablokowane, dlatego nie zostało zmienione.",
                  "Blokada edycji", Icon::Information);
}

// Attaches page 2 of the template to the student's file. `runMapping` needs this to succeed before
// the dialog object works on that file.
bool pointAtGradePage(const FillingStudentRow& student, Rozmowa& rozmowa) {
  if (TFileFunctions::PodepnijStrone(student.file, student.wzor, 2)) {
    return true;
  }
  rozmowa.message("Nie można przypiąć strony 2 wzoru \"" + student.wzor + "\" do pliku ucznia " +
                      utf8(student.file.filename()) + ".",
                  std::string(kWriteCaption), Icon::Error);
  return false;
}

// The checks both mapping steps begin with: a student without a certificate template is told
// so, a descriptive one is passed over.
bool takesMapping(const FillingStudentRow& student, std::string_view descriptiveQuestion,
                  BulkMemory& memory, Rozmowa& rozmowa) {
  // The missing template is tested first, so the descriptive check always gets a real template
  // name.
  if (student.wzor.empty()) {
    rozmowa.message(std::string(kNoCertificate), std::string(kNoCertificateCaption),
                    Icon::Information);
    return false;
  }
  return !passedOverAsDescriptive(student, descriptiveQuestion, memory, rozmowa);
}

struct FilledSlots {
  int count = 0;
  // Starts as true and can only turn false. With no filled slot it stays true, so callers look at
  // `count` first.
  bool allFit = true;  // what is remembered serves every filled slot
};

// The slots whose `family` field names something, each checked by `fits`; nothing (after the
// message) when the student's file cannot be read.
std::optional<FilledSlots> filledSlots(const std::filesystem::path& file, std::string_view family,
                                       const std::function<bool(const TXMLParser&, int)>& fits,
                                       Rozmowa& rozmowa) {
  TXMLParser document;
  if (!document.load(file)) {
    readFailed(file, rozmowa);
    return std::nullopt;
  }
  FilledSlots slots;
  for (int n = 1; n <= kMappingSlots; ++n) {
    // A field of one character or none counts as an empty slot and is neither counted nor checked.
    if (!longerThanOneCharacter(document.readField(gradesField(family, n)))) {
      continue;
    }
    ++slots.count;
    // After the first misfit `fits` is no longer called, but the loop goes on so that `count`
    // covers every filled slot.
    slots.allFit = slots.allFit && fits(document, n);
  }
  return slots;
}

// What both steps do with the prepared dialog: the remembered mapping when the grade page is the
// same, the dialog when forced or when that mapping does not fit, and what the next student of
// the run gets.
void runMapping(const FillingStudentRow& student, PowiazaniePrzedmiotow& dialog, bool allFit,
                BulkMemory& memory, BulkFillingHost& host, Rozmowa& rozmowa) {
  const bool binding = dialog.subjectBinding;
  // A reference, because the flag must be cleared in `memory` itself at the end; `force` is the
  // working copy for this student.
  bool& forceDialog = binding ? memory.forceSubjectDialog : memory.forceGradeDialog;
  const std::filesystem::path page = gradePageOf(student.wzor);
  bool force = forceDialog;
  // A different page makes the remembered mapping useless, so the dialog is shown. With templates
  // A, A, B in a whole-list run, the first A asks, the second A goes through silently if its slots
  // fit, and B asks again unless its page differs from A's only by "-W" or letter case.
  if (!sameGradePage(utf8(page), memory.mappedPage)) {
    force = true;
  } else {
    // The remembered mapping is handed over even when the dialog will be shown, so it must be set
    // before the dialog object is filled below.
    if (binding) {
      dialog.positionNames = memory.subjects;
    } else {
      dialog.mapping = memory.grades;
    }
    // Same page, but some filled slot is not covered by what is remembered, so the user has to
    // decide.
    force = force || !allFit;
  }
  int rows = 0;
  // A page without grade rows or a failed attachment skips this student only: `memory.stop` stays
  // false and a whole-list run moves on to the next.
  if (!gradePageRows(student, page, rows, rozmowa) || !pointAtGradePage(student, rozmowa)) {
    return;
  }
  dialog.document = student.file;
  dialog.page = page;
  bool confirmed = false;
  // The dialog object is first filled from the student's file, and only then either shown or
  // confirmed in code. A failure in any of these leaves `confirmed` false.
  if (Status filled = binding ? dialog.ExportujPrzedmioty() : dialog.importujOceny(); !filled) {
    rozmowa.message(filled.error(), std::string(kMappingErrorCaption), Icon::Error);
  } else if (force) {
    confirmed = host.showMappingDialog(dialog);
  } else if (Status done = binding ? dialog.BtnZatwierdzClick2(false) : dialog.BtnZatwierdzClick();
             !done) {
    rozmowa.message(done.error(), std::string(kMappingErrorCaption), Icon::Error);
  } else {
    confirmed = true;
  }
  if (confirmed) {
    // Memory is updated only after confirmation, so a cancelled or failed mapping never replaces
    // the one the next student would reuse. Page and mapping change together, because the page
    // decides whether the mapping may be reused.
    memory.mappedPage = utf8(page);
    memory.mappedRowCount = rows;
    if (binding) {
      memory.subjects = dialog.positionNames;
    } else {
      memory.grades = dialog.mapping;
    }
    // A locked certificate still counts as confirmed: its mapping is remembered and the run
    // continues, the user is merely told.
    if (dialog.wasLocked()) {
      reportLocked(student, rozmowa);
    }
  } else {
    // Ends a whole-list run, after a cancelled dialog as well as after a failure reported above.
    memory.stop = true;
  }
  // Shown a second time, after the mapping, since the step already showed the student before it.
  host.showStudent(student);
  forceDialog = false;
}

// Moves one student's gradebook grades to the certificate. A student whose file cannot be read, or
// who has no gradebook subject filled in, is left without a mapping and without stopping the run.
void gradeStep(const FillingStudentRow& student, std::string_view unit, BulkMemory& memory,
               BulkFillingHost& host, Rozmowa& rozmowa) {
  if (!takesMapping(student,
                    "Oceny nie mogą zostać przeniesione, ponieważ wskazany uczeń\r\nma "
                    "przypisane świadectwo z ocenami opisowymi.\r\n\r\nCzy pokazywać "
                    "ten komunikat ponownie ?",
                    memory, rozmowa)) {
    return;
  }
  host.showStudent(student);
  const std::optional<FilledSlots> slots = filledSlots(
      student.file, "przedmiot_dziennik",
      [&](const TXMLParser& document, int n) {
        // A slot fits when its gradebook subject id is a whole number the remembered mapping
        // knows; a missing or malformed id therefore brings up the dialog.
        const std::optional<int> id =
            wholeNumber(document.readField(gradesField("id_przedmiot_dziennik", n)));
        return id && memory.grades.knows(*id);
      },
      rozmowa);
  if (!slots || slots->count == 0) {
    return;
  }
  PowiazaniePrzedmiotow dialog;
  dialog.message = "Import ocen dla ucznia " + student.nazwiskoImie;
  dialog.automaticPromotion = TFileFunctions::AutoPromocjaJednostki(unit);
  runMapping(student, dialog, slots->allFit, memory, host, rozmowa);
}

// Binds the subjects of one student's certificate. Unlike `gradeStep` it counts slots by the
// certificate's own grades, and it silently passes over a file that holds none.
void subjectStep(const FillingStudentRow& student, BulkMemory& memory, BulkFillingHost& host,
                 Rozmowa& rozmowa) {
  if (!takesMapping(student,
                    "Przedmioty nie mogą zostać przypisane, ponieważ wskazany "
                    "uczeń\r\nma przypisane świadectwo z ocenami opisowymi.\r\n\r\nCzy "
                    "pokazywać ten komunikat ponownie ?",
                    memory, rozmowa) ||
      !certificateHoldsGrades(student.file)) {
    return;
  }
  host.showStudent(student);
  const std::optional<FilledSlots> slots = filledSlots(
      student.file, "ocena",
      [&](const TXMLParser& document, int n) {
        // A slot not bound yet fits any remembered mapping; a bound one fits only if its name is
        // among the remembered subjects.
        const std::string bound = document.readField(gradesField("przedmiot_powiazanie", n));
        return bound.empty() || std::find(memory.subjects.begin(), memory.subjects.end(), bound) !=
                                    memory.subjects.end();
      },
      rozmowa);
  if (!slots || slots->count == 0) {
    return;
  }
  PowiazaniePrzedmiotow dialog;
  dialog.subjectBinding = true;
  dialog.message = "Przypisanie przedmiotow z świadectwa dla ucznia " + student.nazwiskoImie;
  runMapping(student, dialog, slots->allFit, memory, host, rozmowa);
}

// Lets the callers tell a file missing from the list, which fails the command, from a finished
// run, and keep closing messages to the whole list.
enum class MappingRun { NotFound, OneStudent, WholeList };

// The course of both mapping runs: `only` alone, its dialog shown when `forceForOne`, or every
// student grouped by template, with progress, until a dialog is cancelled.
MappingRun runMappingSteps(const std::vector<FillingStudentRow>& students,
                           const std::optional<std::filesystem::path>& only, bool& forceDialog,
                           bool forceForOne, BulkMemory& memory, BulkFillingHost& host,
                           const std::function<void(const FillingStudentRow&)>& step) {
  // This copy must outlive the steps, as they get references and pointers into it.
  const std::vector<FillingStudentRow> sorted = byTemplate(students);
  if (only) {
    const FillingStudentRow* student = findStudent(sorted, *only);
    if (student == nullptr) {
      return MappingRun::NotFound;
    }
    // `forceDialog` refers to a flag inside `memory`, which `runMapping` reads again, so it has to
    // be set before `step`. `mappedPage` is kept here, so one student may reuse the mapping of an
    // earlier run.
    forceDialog = forceForOne;
    memory.stop = false;
    step(*student);
    return MappingRun::OneStudent;
  }
  forceDialog = false;
  // An empty page matches no grade page, so the first student of the list who gets as far as the
  // mapping always sees the dialog, even if an earlier run used the same template.
  memory.mappedPage.clear();
  memory.stop = false;
  host.startProgress(static_cast<int>(sorted.size()));
  for (const FillingStudentRow& student : sorted) {
    host.stepProgress();
    step(student);
    // Leaves only the loop, so `endProgress` still closes the progress begun above.
    if (memory.stop) {
      break;
    }
  }
  host.endProgress();
  return MappingRun::WholeList;
}

}  // namespace

// Template names may hold "/", which would split the path into folders, so it becomes "_": "A/1"
// leads to "A_1_2.xsl" in the templates folder.
std::filesystem::path gradePageOf(std::string_view certificateTemplate) {
  std::string name(certificateTemplate);
  std::replace(name.begin(), name.end(), '/', '_');
  return underDataRoot(kSzablony) / fsPath(name + "_2.xsl");
}

// Two pages count as the same when they differ only by "-W" or in letter case, so a mapping made
// on one is reused on the other.
bool sameGradePage(std::string_view a, std::string_view b) {
  return withoutW(a) == withoutW(b);
}

// Copies the grades of finished certificates to the sheets, into a column chosen once for
// everybody. `selected` follows the student last shown, also on an early exit, while `completed`
// is set only when the loop reaches the end of the list.
BulkToSheetResult runBulkToSheet(const std::vector<FillingStudentRow>& students,
                                 BulkFillingHost& host, Rozmowa& rozmowa) {
  BulkToSheetResult result;
  // The first student with both templates supplies the sheet whose columns the user chooses from;
  // without such a student there is nothing to ask about.
  const auto first = std::find_if(students.begin(), students.end(), [](const auto& row) {
    return !row.wzor.empty() && !row.wzorArkusza.empty();
  });
  if (first == students.end()) {
    rozmowa.message(
        "Żaden z uczniów nie ma przypisanego wzoru arkusza lub typ arkusza jest niezgodny ze "
        "wzorem świadectwa",
        std::string(kNoSheetCaption), Icon::Warning);
    return result;
  }
  host.showStudent(*first);
  result.selected = first->file;
  if (rozmowa.ask("Wybrana funkcja przepisze wszystkie oceny \r\nz gotowych świadectw do "
                  "odpowiednich arkuszów ocen.\r\n\r\nCzy chcesz kontynuować?",
                  "Kontynuować?", Icon::Question, Buttons::YesNo) != Answer::Yes) {
    return result;
  }
  const std::optional<int> item = host.chooseColumn(first->wzorArkusza);
  if (!item) {
    return result;
  }
  int page = 0;
  host.startProgress(static_cast<int>(students.size()));
  for (const FillingStudentRow& student : students) {
    host.stepProgress();
    // Students not marked as finished are passed over without a message, though the progress still
    // counts them.
    if (!student.gotowe) {
      continue;
    }
    host.showStudent(student);
    result.selected = student.file;
    // A finished student lacking either template ends the whole run, unlike the problems below,
    // which skip one student. Grades already transferred stay, and `transferred` still tells how
    // many students had them.
    if (student.wzorArkusza.empty() || student.wzor.empty()) {
      const bool sheet = student.wzorArkusza.empty();
      rozmowa.message("Uczeń " + student.nazwiskoImie + " nie ma przypisanego wzoru " +
                          (sheet ? "arkusza." : "świadectwa."),
                      sheet ? std::string(kNoSheetCaption) : std::string(kNoCertificateCaption),
                      Icon::Warning);
      host.endProgress();
      return result;
    }
    // The templates come from the student's row, so the pair is checked for each student before
    // anything is written.
    const std::vector<std::string> fitting = sheetsFittingCertificate(student.wzor);
    if (std::find(fitting.begin(), fitting.end(), student.wzorArkusza) == fitting.end()) {
      rozmowa.message("Nie można przepisać ocen ucznia " + student.nazwiskoImie +
                          " na arkusz, \n\rponieważ wybrano typ arkusza niezgodny ze wzorem "
                          "świadectwa.",
                      "Przypisano nieodpowiedni typ arkusza", Icon::Warning);
      continue;
    }
    if (!certificateHoldsGrades(student.file)) {
      rozmowa.message("Uczeń " + student.nazwiskoImie + " nie ma wprowadzonych ocen.", "Brak ocen",
                      Icon::Information);
      continue;
    }
    std::vector<SheetColumn> columns;
    if (Status read = sheetColumns(student.wzorArkusza, columns); !read) {
      rozmowa.message(read.error(), std::string(kReadCaption), Icon::Error);
      continue;
    }
    // `item` was chosen on the first student's sheet but is looked up in this student's own
    // columns. With three columns, index 2 gives the third, while index 3 gives null.
    const SheetColumn* chosen =
        *item >= 0 && *item < static_cast<int>(columns.size()) ? &columns[*item] : nullptr;
    if (transferGrades(student.file, student.wzorArkusza, TransferDirection::CertificateToSheet,
                       chosen, rozmowa) == TransferOutcome::Done) {
      page = chosen->page;
      ++result.transferred;
    }
  }
  host.endProgress();
  result.completed = true;
  // `page` holds the page of the last successful transfer; 0 means there was none, and then page 1
  // is reported.
  result.page = page > 0 ? page : 1;
  return result;
}

// Writes each student's `lp` as the register number on one page of the sheet and returns how many
// files were saved. With `only` given there is no progress and no closing message, and a file not
// on the list gives 0.
int runNumbering(const std::vector<FillingStudentRow>& students,
                 const std::optional<std::filesystem::path>& only, int page, BulkFillingHost& host,
                 Rozmowa& rozmowa) {
  std::vector<const FillingStudentRow*> targets;
  if (only) {
    if (const FillingStudentRow* student = findStudent(students, *only)) {
      targets.push_back(student);
    }
  } else {
    for (const FillingStudentRow& student : students) {
      // Pointers into `students`, which must not change during the run.
      targets.push_back(&student);
    }
    host.startProgress(static_cast<int>(targets.size()));
  }
  bool noted = false;
  int numbered = 0;
  for (const FillingStudentRow* student : targets) {
    if (!only) {
      host.stepProgress();
    }
    // A single student gets the message at once; for a list the lack is noted and told once at the
    // end.
    if (student->wzorArkusza.empty()) {
      if (only) {
        rozmowa.message(
            "Uczniowi nie przypisano numeru ponieważ nie ma on przypisanego wzoru arkusza.",
            std::string(kNumberingCaption), Icon::Information);
      }
      noted = true;
      continue;
    }
    std::vector<SheetColumn> columns;
    if (Status read = sheetColumns(student->wzorArkusza, columns); !read) {
      rozmowa.message(read.error(), std::string(kReadCaption), Icon::Error);
      continue;
    }
    TXMLParser document;
    if (!document.load(student->file)) {
      readFailed(student->file, rozmowa);
      continue;
    }
    // A page can hold several columns, and each of them gets the number; columns of other pages
    // keep theirs.
    for (const SheetColumn& column : columns) {
      if (column.page == page) {
        document.writeField(pola::sheetColumn(column.number, "numer_w_dzienniku"),
                            std::to_string(student->lp));
      }
    }
    // The file is saved and counted even if no column lies on `page`, so the result counts saved
    // files, not written numbers.
    if (Status saved = document.save(student->file); !saved) {
      rozmowa.message(saved.error(), std::string(kWriteCaption), Icon::Error);
      continue;
    }
    ++numbered;
  }
  if (!only) {
    host.endProgress();
    if (noted) {
      rozmowa.message(
          "Części uczniów nie przypisano numerów ponieważ nie mają przypisanego wzoru arkusza.",
          std::string(kNumberingCaption), Icon::Information);
    } else {
      rozmowa.message("Przypisywanie numerów zostało zakończone pomyślnie.",
                      "Przypisywanie numertów", Icon::Information);
    }
  }
  return numbered;
}

// Asks once for consent, then runs `gradeStep` for one student or the whole list. True means the
// run was neither cancelled nor broken off by a failure; students passed over on the way do not
// make it false.
bool runGradeCompletion(const std::vector<FillingStudentRow>& students,
                        const std::optional<std::filesystem::path>& only, std::string_view unit,
                        BulkMemory& memory, BulkFillingHost& host, Rozmowa& rozmowa) {
  // An empty list ends the command before the question is asked.
  if (students.empty() ||
      rozmowa.ask(std::string(kGradeImportQuestion), std::string(kGradeImportQuestionCaption),
                  Icon::Question, Buttons::YesNo) != Answer::Yes) {
    return false;
  }
  // One student's grades always go through the dialog.
  const MappingRun run = runMappingSteps(
      students, only, memory.forceGradeDialog, true, memory, host,
      [&](const FillingStudentRow& student) { gradeStep(student, unit, memory, host, rozmowa); });
  if (run == MappingRun::WholeList) {
    if (!memory.stop) {
      rozmowa.message("Importowanie ocen zostało zakończone pomyślnie.", "Importowanie ocen",
                      Icon::Information);
    }
    // A "No" to the descriptive warning holds for one whole-list run, also when that run was
    // stopped.
    memory.descriptiveWarning = true;
  }
  // `NotFound` is tested first because that exit leaves `memory.stop` as an earlier run set it.
  return run != MappingRun::NotFound && !memory.stop;
}

// Works like `runGradeCompletion` but through `subjectStep`, and lets a single student go without
// the dialog when the remembered names fit.
bool runSubjectBinding(const std::vector<FillingStudentRow>& students,
                       const std::optional<std::filesystem::path>& only, BulkMemory& memory,
                       BulkFillingHost& host, Rozmowa& rozmowa) {
  if (students.empty() || rozmowa.ask(std::string(kBindingQuestion), std::string(kBindingCaption),
                                      Icon::Question, Buttons::YesNo) != Answer::Yes) {
    return false;
  }
  bool noted = false;
  // The whole list counts the students without a template for one message at the end.
  const auto step = [&](const FillingStudentRow& student) {
    // Catches these students before `takesMapping`, which would show a message for each of them. A
    // single student goes on to `subjectStep` and gets that message.
    if (!only && student.wzor.empty()) {
      noted = true;
      return;
    }
    subjectStep(student, memory, host, rozmowa);
  };
  // One student's binding, as a list's, asks only when the remembered names do not serve.
  const MappingRun run =
      runMappingSteps(students, only, memory.forceSubjectDialog, false, memory, host, step);
  if (run == MappingRun::WholeList) {
    // The note about missing templates takes the place of the success message and appears even
    // after a stopped run; success is told only when nobody was left out and nothing stopped the
    // run.
    if (noted) {
      rozmowa.message(
          "Części uczniów nie przypisano przedmiotów ponieważ nie mają przypisanego wzoru "
          "świadectwa.",
          std::string(kBindingDoneCaption), Icon::Information);
    } else if (!memory.stop) {
      rozmowa.message("Przypisywanie przedmiotów zostało zakończone pomyślnie.",
                      std::string(kBindingDoneCaption), Icon::Information);
    }
    memory.descriptiveWarning = true;
  }
  return run != MappingRun::NotFound && !memory.stop;
}

}  // namespace cenzurka
