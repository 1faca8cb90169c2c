#pragma once

#include <QList>
#include <QStringList>
#include <string>

#include "store/ui/edit_mode_frame.h"

class QStandardItemModel;
class QTableView;

namespace cenzurka {

// An edit-mode work area whose grid lists entries by name (units, classes): the name stands in
// the first column, a new entry is an empty row at the end of the grid, and the edited row shows
// what is typed.
class NamedRowsFrame : public EditModeFrame {
  Q_OBJECT

 protected:
  NamedRowsFrame(MainWindowServices& services, const QStringList& columns, const QString& gridName,
                 QWidget* parent);

  QTableView* grid() const { return grid_; }
  // The name the entry had before editing started; empty for a new one.
  const std::string& oldName() const { return oldName_; }

  // The entries in listing order, each its column texts.
  virtual QList<QStringList> listRows() const = 0;
  // The editors show the focused entry (browse mode).
  virtual void showEntry(const QStringList& row) = 0;
  virtual void clearEditors() = 0;

  void enterBrowseMode(const QString& focus = {});
  // Lists the entries again; in browse mode the one named `focus` (else the first) is focused.
  void showRows(const QString& focus = {});
  QString focusedName() const;
  // What stays focused when editing ends without a post.
  QString rowToKeep() const;
  // What the editors hold, shown in the edited row.
  void copyIntoEditedRow(const QStringList& texts);
  void afterPost(bool posted, const QString& name);
  // Nowy: the empty row, cleared editors, new mode.
  void startNewEntry();

  bool hasFocusedEntry() const override;
  void editEntry() override;
  void cancelEntry() override;

 private:
  void showFocusedRow();

  std::string oldName_;
  int editedRow_ = -1;
  QStandardItemModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
};

}  // namespace cenzurka
