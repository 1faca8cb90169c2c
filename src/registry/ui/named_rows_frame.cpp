/*
 * Keeps a grid of named entries in step with the editors of a derived frame. In browse mode the
 * focused row fills the editors; while editing, the flow turns round and typed text goes into the
 * edited row. The edited row number and the old name hold the editing state, and entering browse
 * mode clears both and lists the entries afresh. Derived classes supply the rows and the editors.
 */
#include "registry/ui/named_rows_frame.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace cenzurka {

namespace {

QList<QStandardItem*> rowItems(const QStringList& texts) {
  QList<QStandardItem*> items;
  for (const QString& text : texts) {
    auto* item = new QStandardItem(text);
    // Cells change only through the editors, not by typing in the grid. The model takes ownership
    // of the items when the row is appended.
    item->setEditable(false);
    items << item;
  }
  return items;
}

}  // namespace

NamedRowsFrame::NamedRowsFrame(MainWindowServices& services, const QStringList& columns,
                               const QString& gridName, QWidget* parent)
    : EditModeFrame(services, kEnglishCommandNames, parent),
      model_(new QStandardItemModel(0, static_cast<int>(columns.size()), this)),
      grid_(new QTableView(this)) {
  model_->setHorizontalHeaderLabels(columns);
  grid_->setObjectName(gridName);
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  useCompactRows(grid_);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->horizontalHeader()->setSectionsMovable(false);
  grid_->horizontalHeader()->setSectionsClickable(false);
  keepSelectionVisible(grid_);
  // Connected after setModel, which gives the view a new selection model; a connection to an
  // earlier one would miss the changes.
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &NamedRowsFrame::showFocusedRow);
}

void NamedRowsFrame::enterBrowseMode(const QString& focus) {
  editedRow_ = -1;
  oldName_.clear();
  // The mode must change before showRows, which sets the focus only in browse mode.
  switchMode(FrameMode::Browse);
  showRows(focus);
}

void NamedRowsFrame::showRows(const QString& focus) {
  model_->removeRows(0, model_->rowCount());
  int focusRow = 0;
  for (const QStringList& row : listRows()) {
    if (row.value(0) == focus) {
      // The count before appending is the index of the coming row: with 1a, 1b, 2a and focus 1b,
      // it is 1. No match leaves 0, the first row.
      focusRow = model_->rowCount();
    }
    model_->appendRow(rowItems(row));
  }
  if (mode() == FrameMode::Browse && model_->rowCount() > 0) {
    // Changing the current row triggers showFocusedRow, which fills the editors.
    grid_->setCurrentIndex(model_->index(focusRow, 0));
  }
  // With an empty list no row change fills the editors, so old text is cleared here.
  if (!grid_->currentIndex().isValid()) {
    clearEditors();
  }
  updateCommands();
}

QString NamedRowsFrame::focusedName() const {
  const QModelIndex current = grid_->currentIndex();
  return current.isValid() ? model_->item(current.row(), 0)->text() : QString();
}

QString NamedRowsFrame::rowToKeep() const {
  // The edited row shows the typed name; the entry still has its old one.
  return mode() == FrameMode::Edit ? QString::fromStdString(oldName_) : focusedName();
}

void NamedRowsFrame::showFocusedRow() {
  // While an entry is edited the editors hold unsaved text, which a change of row must not
  // overwrite.
  if (mode() != FrameMode::Browse) {
    return;
  }
  const QModelIndex current = grid_->currentIndex();
  if (current.isValid()) {
    QStringList row;
    for (int column = 0; column < model_->columnCount(); ++column) {
      row << model_->item(current.row(), column)->text();
    }
    showEntry(row);
  }
  updateCommands();
}

void NamedRowsFrame::copyIntoEditedRow(const QStringList& texts) {
  // A negative row means that nothing is being edited, so text set by the code stays out of the
  // grid.
  if (mode() == FrameMode::Browse || editedRow_ < 0) {
    return;
  }
  for (int column = 0; column < texts.size(); ++column) {
    model_->item(editedRow_, column)->setText(texts[column]);
  }
}

void NamedRowsFrame::afterPost(bool posted, const QString& name) {
  // After a refusal nothing changes: mode, edited row and typed text stay for correction.
  if (posted) {
    enterBrowseMode(name);
    grid_->setFocus();
  }
}

void NamedRowsFrame::startNewEntry() {
  oldName_.clear();
  // Cleared while the edited row is still unset or the mode is browse, so the change of text does
  // not touch an existing row.
  clearEditors();
  // Makes one empty item per column, because copyIntoEditedRow needs an item in each column it
  // writes.
  model_->appendRow(rowItems(QStringList(QList<QString>(model_->columnCount()))));
  editedRow_ = model_->rowCount() - 1;
  switchMode(FrameMode::New);
  grid_->scrollTo(model_->index(editedRow_, 0));
}

bool NamedRowsFrame::hasFocusedEntry() const {
  return !focusedName().isEmpty();
}

void NamedRowsFrame::editEntry() {
  editedRow_ = grid_->currentIndex().row();
  // Taken before typing starts, since the typed text then replaces the name in this very row.
  oldName_ = focusedName().toStdString();
  switchMode(FrameMode::Edit);
}

void NamedRowsFrame::cancelEntry() {
  resetLabels();
  // rowToKeep is evaluated before enterBrowseMode clears the mode and the old name it depends on.
  enterBrowseMode(rowToKeep());
  grid_->setFocus();
}

}  // namespace cenzurka
