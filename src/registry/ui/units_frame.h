#pragma once

#include <memory>
#include <string>

#include "app/ui/abs_frame.h"
#include "registry/trash.h"
#include "registry/ui/frame_parts.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace cenzurka {

// The units work area (ActJednostki): the list of units with their school kinds and the panel
// that adds, renames, re-classifies and deletes them.
class Tfrmjednostki : public TAbsFrame {
  Q_OBJECT

 public:
  explicit Tfrmjednostki(MainWindowServices& services, std::unique_ptr<Trash> trash,
                         QWidget* parent = nullptr);
  explicit Tfrmjednostki(MainWindowServices& services, QWidget* parent = nullptr);

  void reloadFromDisk() override;

  FrameMode mode() const { return mode_; }

 private:
  void buildCommands();
  void buildWidgets();

  // Lists the units again and, in browse mode, focuses the unit named `focus` (the first row
  // when it is not there).
  void reload(const QString& focus = {});
  void enterBrowseMode(const QString& focus = {});
  void enterEditing(FrameMode mode);
  void showFocusedRow();
  void copyIntoEditedRow();
  void resetLabels();
  void updateCommands();
  QString focusedName() const;
  QString rowToKeep() const;

  void onNew();
  void onEdit();
  void onPost();
  void onCancel();
  void onDelete();
  void onEnter();

  std::unique_ptr<Trash> trash_;
  FrameMode mode_ = FrameMode::Browse;
  std::string oldName_;
  int editedRow_ = -1;

  QAction* actNew_ = nullptr;
  QAction* actEdit_ = nullptr;
  QAction* actDelete_ = nullptr;
  QAction* actPost_ = nullptr;
  QAction* actCancel_ = nullptr;
  QAction* actEnter_ = nullptr;

  QStandardItemModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QLabel* lNazwaJednostki_ = nullptr;
  QLabel* lRodzajSzkoly_ = nullptr;
  QLineEdit* eNazwaJednostki_ = nullptr;
  QComboBox* cbRodzajSzkoly_ = nullptr;
  QCheckBox* cbAutoPromocja_ = nullptr;
  QCheckBox* cbNoweWzory_ = nullptr;
};

}  // namespace cenzurka
