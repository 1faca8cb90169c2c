// The filling view's bulk commands: transfer of finished certificates to the sheet, register
// numbers, grades from the gradebook and subject binding, for one student or the whole class.
#include <QApplication>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>
#include <functional>

#include "filling/ui/filling_frame.h"
#include "filling/ui/subject_mapping_dialog.h"
#include "filling/ui/term_dialogs.h"
#include "store/ui/main_window_services.h"

namespace cenzurka {

namespace {

// Kept while the program runs, so the next run of any filling view goes on with it.
BulkMemory& bulkMemory() {
  // The object is built at the first call, and the same one goes to both runGradeCompletion and
  // runSubjectBinding, so the two commands work on one shared memory.
  static BulkMemory memory;
  return memory;
}

// The filling view's side of a bulk run: its student list, its dialogs and the main window's
// progress bar.
class FrameBulkHost : public BulkFillingHost {
 public:
  // Holds references to the Rozmowa and the progress bar, and a callback that captures the frame.
  // Each command therefore builds its host on the stack and lets it go when the run returns; it
  // must not be kept longer than the frame.
  FrameBulkHost(QWidget* owner, Rozmowa& rozmowa, QProgressBar& progress,
                std::function<void(const std::filesystem::path&)> show)
      : owner_(owner), rozmowa_(rozmowa), progress_(progress), show_(std::move(show)) {}

  void showStudent(const FillingStudentRow& student) override { show_(student.file); }

  std::optional<int> chooseColumn(const std::string& sheetTemplate) override {
    TFoWyborSemRokuPytanie dialog(rozmowa_, owner_);
    dialog.setSecondLabel(QString::fromUtf8(
        kTermSecondLabelStudents.data(), static_cast<qsizetype>(kTermSecondLabelStudents.size())));
    dialog.fillColumns(sheetTemplate);
    // A cancelled dialog gives nullopt, which stays distinct from the valid index 0.
    if (dialog.exec() != QDialog::Accepted) {
      return std::nullopt;
    }
    return dialog.chosenIndex();
  }

  bool showMappingDialog(PowiazaniePrzedmiotow& state) override {
    TFoPowiazaniePrzedmiotow dialog(state, rozmowa_, owner_);
    return dialog.exec() == QDialog::Accepted;
  }

  void startProgress(int steps) override {
    progress_.setRange(0, steps);
    progress_.setValue(0);
    progress_.show();
  }
  // The run holds the event loop, so pending events are handled here to let the bar repaint. User
  // input is left out: a click or key waits in the queue and cannot start another command or
  // change the student in the middle of the run.
  void stepProgress() override {
    progress_.setValue(progress_.value() + 1);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  void endProgress() override { progress_.hide(); }

 private:
  QWidget* owner_;
  Rozmowa& rozmowa_;
  QProgressBar& progress_;
  std::function<void(const std::filesystem::path&)> show_;
};

}  // namespace

std::vector<FillingStudentRow> TFrmWypelnianie::allStudents() const {
  std::vector<FillingStudentRow> rows;
  for (int row = 0; row < students_->rowCount(); ++row) {
    rows.push_back(studentAt(row));
  }
  return rows;
}

// Shows the student whose file is given. A file not in the list changes nothing, and if two rows
// had the same file the first would win.
void TFrmWypelnianie::selectStudentFile(const std::filesystem::path& file) {
  for (int row = 0; row < students_->rowCount(); ++row) {
    if (studentAt(row).file != file) {
      continue;
    }
    // Setting the current index to the row that is already current emits no change signal, so that
    // student has to be shown by a direct call. For another row the change of selection does the
    // work.
    if (selectedRow() == row) {
      showStudent();
    } else {
      gridUczniowie_->setCurrentIndex(students_->index(row, 0));
    }
    return;
  }
}

// The page is left before the run, so that changes typed into it are dealt with before the
// students are processed. An uncompleted run returns early and keeps the mode and page as they
// are.
void TFrmWypelnianie::onBulkToSheet() {
  leavePage();
  FrameBulkHost host(this, rozmowa(), services().progressBar(),
                     [this](const std::filesystem::path& file) { selectStudentFile(file); });
  const BulkToSheetResult result = runBulkToSheet(allStudents(), host, rozmowa());
  if (!result.completed) {
    return;
  }
  // The run can have shown other students through the host, so the page now open is left too,
  // while the old mode and page number still apply. Mode and number are set before the selection,
  // because selecting shows the student with them.
  leavePage();
  pageNumber_ = result.page;
  context_.sheetMode = true;
  sheetColumnShown_ = false;
  updateStudentColumns();
  updateCommands();
  selectStudentFile(result.selected);
}

void TFrmWypelnianie::onNumbering(bool all) {
  const std::optional<int> row = selectedRow();
  // Only the single-student variant needs a selection. This check is also what allows the
  // dereference of row further down, which happens only when all is false.
  if (!row && !all) {
    return;
  }
  leavePage();
  FrameBulkHost host(this, rozmowa(), services().progressBar(),
                     [this](const std::filesystem::path& file) { selectStudentFile(file); });
  const int page = pageNumber_;
  std::optional<std::filesystem::path> only;
  if (!all) {
    only = studentAt(*row).file;
  }
  runNumbering(allStudents(), only, page, host, rozmowa());
  // The student is shown again so that the view does not keep the page as it was loaded before the
  // run.
  showStudent();
}

// Common frame of the two mapping commands: check the selection, leave the page, build the host,
// run, refresh the buttons. The callback is called before this method returns, so passing the
// local host by reference is enough.
void TFrmWypelnianie::runMappingCommand(
    bool all,
    const std::function<void(const std::optional<std::filesystem::path>&, BulkFillingHost&)>& run) {
  const std::optional<int> row = selectedRow();
  if (!row && !all) {
    return;
  }
  leavePage();
  std::optional<std::filesystem::path> only;
  if (!all) {
    only = studentAt(*row).file;
    // Set after leavePage, so the page being left is still handled under its own number. For the
    // whole list the number stays as it was.
    pageNumber_ = 2;
  }
  FrameBulkHost host(this, rozmowa(), services().progressBar(),
                     [this](const std::filesystem::path& file) { selectStudentFile(file); });
  run(only, host);
  updateCommands();
}

void TFrmWypelnianie::onCompleteGrades(bool all) {
  runMappingCommand(
      all, [this](const std::optional<std::filesystem::path>& only, BulkFillingHost& host) {
        // The list is read inside the callback, thus after leavePage, and not when the command
        // starts.
        runGradeCompletion(allStudents(), only, context_.unit, bulkMemory(), host, rozmowa());
      });
}

void TFrmWypelnianie::onBindSubjects(bool all) {
  runMappingCommand(
      all, [this](const std::optional<std::filesystem::path>& only, BulkFillingHost& host) {
        runSubjectBinding(allStudents(), only, bulkMemory(), host, rozmowa());
      });
}

}  // namespace cenzurka
