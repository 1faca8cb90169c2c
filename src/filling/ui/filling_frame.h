#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "filling/bulk_filling.h"
#include "filling/filling_context.h"
#include "filling/page_processing.h"
#include "filling/page_saving.h"
#include "filling/shared_data.h"
#include "filling/student_list.h"
#include "store/ui/abs_frame.h"
#include "templates/page_renderer.h"

class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;

namespace cenzurka {

class HtmlView;
class PhrasePanel;
class Rozmowa;

// The filling work area (ActWypelnianie): unit, class and student lists at the left, the
// student's certificate or record sheet page by page in the HTML view at the right, typed into
// directly. Every change of student, page, class, unit or mode, and closing the work area, first
// leaves the page (saves it, after the question, when it was changed).
class TFrmWypelnianie : public TAbsFrame {
  Q_OBJECT

 public:
  explicit TFrmWypelnianie(MainWindowServices& services, QWidget* parent = nullptr);
  ~TFrmWypelnianie() override;

  // Lists the units again and handles the unit selection as if it had changed.
  void reloadFromDisk() override;
  // Saves the changed page after the question "Czy chcesz zapisać bieżące zmiany?" with
  // Tak/Nie/Anuluj; "Anuluj", or a save that failed, keeps the program open.
  bool queryClose() override;
  // Saves the changed page without asking, as after the answer Tak.
  void saveBeforeClosing() override;

  const FillingContext& context() const { return context_; }
  // The page shown may have been changed since it was loaded or saved.
  bool modified() const { return modified_; }
  // A page is shown and has been processed (not while loading, not "about:blank").
  bool pageShown() const;
  bool isLoading() const { return loading_; }
  // The page of the current mode's template shown (0 when none).
  int pageNumber() const { return pageNumber_; }
  HtmlView& htmlView() const { return *view_; }

 signals:
  // A page was shown and processed (after the scripts of processing were started).
  void pageReady();

 private:
  void buildWidgets();
  QWidget* buildTopBar();
  QWidget* buildLeftPanel();
  void buildShortcuts();

  Rozmowa& rozmowa() const;

  void openView();
  void updateFirstStepsHint();
  void fillUnits(const std::string& select);
  void onUnitChanged();
  void fillClasses();
  void onClassChanged();
  void listStudents();
  void selectStudentNamed(const std::string& name);
  std::optional<int> selectedRow() const;
  FillingStudentRow studentAt(int row) const;
  void onCurrentStudentChanged();
  void updateStudentColumns();

  void showStudent();
  void showPage(int page);
  void resetPageSpinner();
  void onPageSpinnerChanged(int page);
  void onPageLoaded(bool ok);
  void showBlank();

  void leavePage();
  // The editable fields' values as the page holds them now; nothing (after a message) when the
  // page did not give them.
  std::optional<std::vector<FieldValue>> pageValues();
  SaveOutcome save(SaveMode mode);

  void setLoading(bool loading);
  void updateCommands();
  void updateLockCaption();

  void onLock();
  void onSave();
  void onSwitchMode();
  void onSharedData(SharedKind kind);
  void applySharedData(SharedKind kind);
  void onEraseSharedData();
  void onInsertPhrase();

  // Bulk commands (filling_frame_bulk.cpp).
  std::vector<FillingStudentRow> allStudents() const;
  void selectStudentFile(const std::filesystem::path& file);
  void onBulkToSheet();
  void onNumbering(bool all);
  // The grade import and the subject binding, for the selected student (on the grade page) or
  // the whole list: `run` gets the one student, nothing for the list.
  void runMappingCommand(bool all,
                         const std::function<void(const std::optional<std::filesystem::path>&,
                                                  BulkFillingHost&)>& run);
  void onCompleteGrades(bool all);
  void onBindSubjects(bool all);

  FillingContext context_;
  PageRenderer renderer_;
  ProcessedPage processed_;
  bool pageLoaded_ = false;
  bool loading_ = false;
  bool modified_ = false;
  bool opening_ = false;
  bool listing_ = false;
  bool sheetColumnShown_ = false;
  int pageNumber_ = 0;
  int pageCount_ = 0;

  QComboBox* cbJednostka_ = nullptr;
  QComboBox* cbKlasa_ = nullptr;
  QSpinBox* seStrona_ = nullptr;
  QLabel* lLiczbaStron_ = nullptr;
  QLabel* lPierwszeKroki_ = nullptr;
  QToolButton* btnGotowe_ = nullptr;
  QToolButton* btnZapisz_ = nullptr;
  QToolButton* btnUzupelnijOceny_ = nullptr;
  QToolButton* btnArkusz_ = nullptr;
  QMenu* pmArkusz_ = nullptr;
  QToolButton* btnPrzypiszPrzedmioty_ = nullptr;
  QToolButton* btnUzupelnijNumery_ = nullptr;
  QToolButton* btnJednostka_ = nullptr;
  QToolButton* btnKlasa_ = nullptr;
  QToolButton* btnWymazDane_ = nullptr;
  QAction* actPojedynczo_ = nullptr;
  QAction* actHurtowo_ = nullptr;
  QAction* actGotowe_ = nullptr;
  QTabWidget* pcLewy_ = nullptr;
  QTableView* gridUczniowie_ = nullptr;
  QStandardItemModel* students_ = nullptr;
  PhrasePanel* phrasePanel_ = nullptr;
  HtmlView* view_ = nullptr;
};

}  // namespace cenzurka
