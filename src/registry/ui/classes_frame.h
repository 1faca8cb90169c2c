#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/ui/abs_frame.h"
#include "registry/trash.h"
#include "registry/ui/frame_parts.h"

class QAction;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTabBar;
class QTableView;

namespace cenzurka {

// The classes work area (ActKlasy): one tab per unit, the classes of the active unit, and the
// panel that adds, renames and deletes them.
class TFrmKlasy : public TAbsFrame {
  Q_OBJECT

 public:
  explicit TFrmKlasy(MainWindowServices& services, std::unique_ptr<Trash> trash,
                     QWidget* parent = nullptr);
  explicit TFrmKlasy(MainWindowServices& services, QWidget* parent = nullptr);
  // Hands the active unit over to the next work area.
  ~TFrmKlasy() override;

  void reloadFromDisk() override;

  FrameMode mode() const { return mode_; }

 private:
  void buildCommands();
  void buildWidgets();
  void buildTabs();

  std::optional<std::string> activeUnit() const;
  // Lists the classes of the active unit again and, in browse mode, focuses the class named
  // `focus` (the first row when it is not there).
  void reload(const QString& focus = {});
  void enterBrowseMode(const QString& focus = {});
  void enterEditing(FrameMode mode);
  void showFocusedRow();
  void copyIntoEditedRow();
  void updateCommands();
  QString focusedName() const;
  QString rowToKeep() const;

  void onUnitChanged();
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

  QTabBar* pcJednostki_ = nullptr;
  QStandardItemModel* model_ = nullptr;
  QTableView* viewKlasy_ = nullptr;
  QLabel* lNazwaKlasy_ = nullptr;
  QLineEdit* eNazwaKlasy_ = nullptr;
};

}  // namespace cenzurka
