#pragma once

#include <QStringList>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "registry/students.h"
#include "store/ui/edit_mode_frame.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QTreeView;
class QWidget;

namespace cenzurka {

class StudentGridModel;
class UnitTabs;

// The students work area (ActUczniowie): the students of one unit grouped by class, the panel
// that adds, renames, moves and deletes them and chooses their templates, and the bulk panel
// that gives the ticked students one template.
class TFrmUczniowie : public EditModeFrame {
  Q_OBJECT

 public:
  explicit TFrmUczniowie(MainWindowServices& services, QWidget* parent = nullptr);
  // Hands the unit, class and student over to the next work area.
  ~TFrmUczniowie() override;

  void afterPlacement() override;
  void reloadFromDisk() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWidgets();
  QWidget* buildGrid();
  QWidget* buildBulkPanel();
  QWidget* buildEditGroup();

  std::optional<std::string> activeUnit() const;
  // Lists the students again; ticks, open groups and the focused student stay where they are.
  void reloadGrid(const std::filesystem::path& focus = {});
  // Focuses a student row (none when -1), opening its class's group.
  void focusRow(int row);
  void showOnlyGroup(const std::string& klasa);
  void setExpandedClasses(const std::set<std::string>& klasy);
  std::set<std::string> expandedClasses() const;
  std::filesystem::path focusedFile() const;
  void placeFooter();

  void fillCertificateLists();
  void fillSheetList(const std::string& certificate);
  void fillBulkSheetList(const std::string& certificate);
  void clearBulkBoxes();

  void enterBrowseMode(const std::filesystem::path& focus);
  void clearEditors();

  void onUnitChanged();
  void onRowFocused();
  void onClassTicked();
  void tickAllClasses(bool ticked);
  void onTemplateChosen(int row, int column, const QString& name);
  void onCertificateChanged();
  void onSheetChanged();
  void onClassChanged();
  void onNameEdited();
  void onBulkCertificateChanged();
  void onBulkSheetChanged();
  void onBulkCertificate();
  void onBulkSheet();
  bool hasFocusedEntry() const override;
  void newEntry() override;
  void editEntry() override;
  void postEntry() override;
  void cancelEntry() override;
  void deleteEntry() override;

  StudentOrigin origin_;
  int editedRow_ = -1;
  std::filesystem::path fileBeforeEditing_;
  QStringList certificates_;
  QStringList sheets_;

  QAction* actPomoc_ = nullptr;
  QAction* actHurtWzory_ = nullptr;
  QAction* actHurtArkusze_ = nullptr;

  UnitTabs* pcJednostki_ = nullptr;
  StudentGridModel* model_ = nullptr;
  QTreeView* viewUczniowie_ = nullptr;
  QWidget* footer_ = nullptr;
  QLabel* lIloscUczniow_ = nullptr;

  QWidget* bulkPanel_ = nullptr;
  QListWidget* clbKlasy_ = nullptr;
  QComboBox* cbWzoryHurt_ = nullptr;
  QComboBox* cbWzoryArkuszyHurt_ = nullptr;

  QGroupBox* gbDaneUcznia_ = nullptr;
  QLabel* lNazwiskoImie_ = nullptr;
  QLabel* lKlasa_ = nullptr;
  QLineEdit* eNazwiskoImie_ = nullptr;
  QComboBox* cbKlasa_ = nullptr;
  QComboBox* cbWzor_ = nullptr;
  QComboBox* cbWzorArkusza_ = nullptr;
  QPlainTextEdit* mOpisWzoru_ = nullptr;
  QPlainTextEdit* mOpisArkusza_ = nullptr;
};

}  // namespace cenzurka
