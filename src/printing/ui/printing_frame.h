#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "store/ui/abs_frame.h"
#include "printing/print_grid.h"
#include "printing/print_job.h"

class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace cenzurka {

// The printing work area (ActWydruki): the students of one unit grouped by class, the print
// settings, certificate and record-sheet printing, the reprint from archives and the other
// printouts (lists and grade tables).
class TFrmWydruki : public TAbsFrame {
  Q_OBJECT

 public:
  explicit TFrmWydruki(MainWindowServices& services, QWidget* parent = nullptr);
  // Keeps the settings and hands the unit over to the next work area.
  ~TFrmWydruki() override;

  void afterPlacement() override;
  void reloadFromDisk() override;

  const std::vector<PrintGridRow>& rows() const { return rows_; }
  // The settings as the controls show them.
  PrintJobSettings settings(PrintKind kind) const;

  // The print of `rows` (already ticked) from an archive: they are shown under the unit tab
  // "Wydruk" while they print; the unit shown before comes back afterwards.
  void printArchiveRows(const std::vector<PrintGridRow>& rows);

 protected:
  // The preview of a finished job; tests replace it.
  virtual void showPreview(const std::filesystem::path& pdf);

 private:
  void buildCommands();
  void buildWidgets();
  QWidget* buildSettingsPanel();
  void buildTabs();
  void readSettings();
  void writeSettings();

  std::optional<std::string> activeUnit() const;
  void reloadGrid();
  void fillGrid();
  void fillClassList();
  void onUnitChanged();
  void onClassTicked();
  void onItemChanged(QTreeWidgetItem* item, int column);
  void onPaperChanged();
  void onFontOptionChanged();

  void onPrint(PrintKind kind);
  void runPrintJob(const std::vector<PrintRow>& rows, PrintKind kind);
  void onArchive();
  void onStudentList(int order);
  void onStudentGrades();
  void onClassGrades();
  void showAveragesList();

  std::vector<PrintGridRow> rows_;
  bool fillingGrid_ = false;

  QAction* actSwiadectwo_ = nullptr;
  QAction* actArkusz_ = nullptr;
  QAction* actArchiwum_ = nullptr;
  QAction* actInne_ = nullptr;

  QTabBar* pcJednostki_ = nullptr;
  QTreeWidget* tvUczniowie_ = nullptr;
  QListWidget* clbKlasy_ = nullptr;

  QRadioButton* rbKolejnychUczniow_ = nullptr;
  QRadioButton* rbStronSwiadectwa_ = nullptr;
  QDoubleSpinBox* sePrzesuniecieTop_ = nullptr;
  QDoubleSpinBox* sePrzesuniecieLeft_ = nullptr;
  QRadioButton* rbA4_ = nullptr;
  QRadioButton* rbA3_ = nullptr;
  QCheckBox* cbDrukWPoziomie_ = nullptr;
  QSpinBox* seOdStrony_ = nullptr;
  QSpinBox* seDoStrony_ = nullptr;
  QCheckBox* cbDrukujGilosz_ = nullptr;
  QCheckBox* cbKropkiJasniejsze_ = nullptr;
  QCheckBox* cbNieDrukujKropek_ = nullptr;
  QCheckBox* cbNieDrukujPodpisow_ = nullptr;
  QCheckBox* cbKreskujPuste_ = nullptr;
  QComboBox* cbKolumna_ = nullptr;
  QCheckBox* cbInnaCzcionka_ = nullptr;
  QFontComboBox* cbCzcionka_ = nullptr;
  QToolButton* btnBold_ = nullptr;
  QToolButton* btnItalic_ = nullptr;
};

}  // namespace cenzurka
