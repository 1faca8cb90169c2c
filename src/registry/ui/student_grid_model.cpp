/*
 * Presents a flat vector of student rows as a two-level tree, classes above their students, and
 * lets the template cells be edited through combo boxes. A row is known to callers by its position
 * in the vector; regroup() derives the groups and the reverse lookup from that vector, so a change
 * of rows or of a class must regroup inside a model reset. A template choice goes from the
 * delegate's combo to setData(), which only emits a signal; the cell changes when
 * setRowTemplates() is called. Ticks are stored at once.
 */
#include "registry/ui/student_grid_model.h"

#include <QAbstractItemView>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <algorithm>

#include "store/paths.h"
#include "store/polish_collation.h"

namespace cenzurka {

namespace {

constexpr QColor kRowColour{255, 255, 253};
constexpr QColor kRedRowColour{255, 62, 47};

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// Group rows carry 0 as their internal id, student rows their group's number plus one.
constexpr quintptr kGroupId = 0;

bool isTemplateColumn(int column) {
  return column == StudentGridModel::colWzor || column == StudentGridModel::colArkuszOcen;
}

}  // namespace

StudentGridModel::StudentGridModel(QObject* parent) : QAbstractItemModel(parent) {}

void StudentGridModel::setRows(std::vector<StudentRow> rows) {
  // Regrouping invalidates every index, since internal ids encode group numbers; the reset makes
  // views drop the ones they hold.
  beginResetModel();
  rows_ = std::move(rows);
  regroup();
  endResetModel();
}

int StudentGridModel::appendEmptyRow() {
  beginResetModel();
  rows_.emplace_back();
  regroup();
  endResetModel();
  // The new row is last in the vector, though its group may stand anywhere in the tree.
  return static_cast<int>(rows_.size()) - 1;
}

// The name plays no part in grouping, so announcing one changed cell is enough. The row number
// must be valid, as it is not checked.
void StudentGridModel::setRowName(int row, const std::string& nazwiskoImie) {
  rows_[row].nazwiskoImie = nazwiskoImie;
  const QModelIndex cell = indexOfRow(row, colNazwiskoImie);
  emit dataChanged(cell, cell);
}

void StudentGridModel::setRowClass(int row, const std::string& klasa) {
  // A new class can move the row, create a group or empty one away, so the whole tree is reset.
  beginResetModel();
  rows_[row].klasa = klasa;
  regroup();
  endResetModel();
}

void StudentGridModel::setRowTemplates(int row, const std::string& wzor,
                                       const std::string& wzorArkusza) {
  StudentRow& changed = rows_[row];
  changed.wzor = wzor;
  changed.wzorArkusza = wzorArkusza;
  // The red mark depends on the template, so it is worked out again here; the signal then covers
  // the whole row because the background applies to each column.
  changed.czerwony = isRedRow(changed.srednia, changed.wzor);
  emit dataChanged(indexOfRow(row, 0), indexOfRow(row, kColumnCount - 1));
}

void StudentGridModel::tickClasses(const std::vector<std::string>& klasy) {
  // Qualified, because the plain name would find this member function instead of the free one.
  cenzurka::tickClasses(rows_, klasy);
  for (int group = 0; group < groupCount(); ++group) {
    const QModelIndex parent = groupIndex(group);
    const int last = static_cast<int>(groups_[group].rows.size()) - 1;
    if (last >= 0) {
      // A dataChanged range must lie under one parent, hence one signal for each class.
      emit dataChanged(index(0, colZaznaczenie, parent), index(last, colZaznaczenie, parent),
                       {Qt::CheckStateRole});
    }
  }
}

// Classes "2a", "1b", "2a" first give the groups 2a with rows 0 and 2, and 1b with row 1. If 1b
// sorts first, place_ becomes {1,0}, {0,0}, {1,1}: the group number and the position within it for
// each row. Rows keep their vector order inside a group.
void StudentGridModel::regroup() {
  groups_.clear();
  place_.assign(rows_.size(), {0, 0});
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    const std::string& klasa = rows_[row].klasa;
    auto group = std::find_if(groups_.begin(), groups_.end(),
                              [&](const Group& g) { return g.klasa == klasa; });
    if (group == groups_.end()) {
      groups_.push_back({klasa, {}});
      group = groups_.end() - 1;
    }
    group->rows.push_back(static_cast<int>(row));
  }
  // Sorting changes the group numbers, so place_ can be filled only afterwards. Being stable, it
  // keeps classes that compare equal but are spelled differently in order of first appearance.
  std::stable_sort(groups_.begin(), groups_.end(),
                   [](const Group& a, const Group& b) { return lessPolish(a.klasa, b.klasa); });
  for (std::size_t group = 0; group < groups_.size(); ++group) {
    for (std::size_t position = 0; position < groups_[group].rows.size(); ++position) {
      place_[groups_[group].rows[position]] = {static_cast<int>(group), static_cast<int>(position)};
    }
  }
}

// Turns a tree index into a position in the vector, or -1 for a group or an invalid index. An
// internal id of 3 means group 2, whose row list then gives the position.
int StudentGridModel::rowAt(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == kGroupId) {
    return -1;
  }
  return groups_[index.internalId() - 1].rows[index.row()];
}

QModelIndex StudentGridModel::indexOfRow(int row, int column) const {
  if (row < 0 || row >= static_cast<int>(rows_.size())) {
    return {};
  }
  const auto [group, position] = place_[row];
  return index(position, column, groupIndex(group));
}

int StudentGridModel::rowOfFile(const std::filesystem::path& file) const {
  // Unsaved rows have an empty path, so an empty argument would otherwise match the first of them.
  if (file.empty()) {
    return -1;
  }
  const auto found = std::find_if(rows_.begin(), rows_.end(),
                                  [&](const StudentRow& row) { return row.file == file; });
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

std::string StudentGridModel::classAt(const QModelIndex& index) const {
  if (!index.isValid()) {
    return {};
  }
  if (index.internalId() == kGroupId) {
    return groups_[index.row()].klasa;
  }
  return rows_[rowAt(index)].klasa;
}

bool StudentGridModel::isGroup(const QModelIndex& index) const {
  return index.isValid() && index.internalId() == kGroupId;
}

QModelIndex StudentGridModel::groupIndex(int group) const {
  return index(group, 0);
}

QModelIndex StudentGridModel::groupOfClass(const std::string& klasa) const {
  for (int group = 0; group < groupCount(); ++group) {
    if (groups_[group].klasa == klasa) {
      return groupIndex(group);
    }
  }
  return {};
}

// Checks the bounds itself and returns an invalid index for anything outside them, so callers may
// pass a row that does not exist.
QModelIndex StudentGridModel::index(int row, int column, const QModelIndex& parent) const {
  if (column < 0 || column >= kColumnCount || row < 0) {
    return {};
  }
  if (!parent.isValid()) {
    return row < groupCount() ? createIndex(row, column, kGroupId) : QModelIndex();
  }
  // Students have no children, so only a group is accepted as parent.
  if (parent.internalId() != kGroupId || parent.row() >= groupCount() ||
      row >= static_cast<int>(groups_[parent.row()].rows.size())) {
    return {};
  }
  return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex StudentGridModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kGroupId) {
    return {};
  }
  // Reverses the id given in index(). Parents are in column 0, as Qt's tree models expect, so that
  // all students of a class share one parent index.
  return createIndex(static_cast<int>(child.internalId() - 1), 0, kGroupId);
}

int StudentGridModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) {
    return groupCount();
  }
  // Only the first column has children; answering for the others would make the same students
  // appear under several parents.
  if (parent.internalId() == kGroupId && parent.column() == 0) {
    return static_cast<int>(groups_[parent.row()].rows.size());
  }
  return 0;
}

int StudentGridModel::columnCount(const QModelIndex&) const {
  return kColumnCount;
}

QVariant StudentGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) {
    return {};
  }
  if (isGroup(index)) {
    // The caption is given for one column only, and the other cells of a group row stay empty.
    if (index.column() != colLP) {
      return {};
    }
    const Group& group = groups_[index.row()];
    if (role == Qt::DisplayRole) {
      return QStringLiteral("Klasa: %1").arg(qs(group.klasa));
    }
    if (role == Qt::FontRole) {
      QFont font;
      font.setBold(true);
      return font;
    }
    return {};
  }
  const StudentRow& row = rows_[rowAt(index)];
  // A row without a file has not been saved yet, so its number and average are shown blank rather
  // than as zeros.
  const bool saved = !row.file.empty();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      switch (index.column()) {
        case colLP:
          return saved ? QVariant(row.lp) : QVariant();
        case colKlasa:
          return qs(row.klasa);
        case colNazwiskoImie:
          return qs(row.nazwiskoImie);
        case colWzor:
          return qs(row.wzor);
        case colArkuszOcen:
          return qs(row.wzorArkusza);
        case colFileName:
          return qs(utf8(row.file));
        case colSrednia:
          return saved ? qs(averageText(row.srednia)) : QString();
        default:
          return {};
      }
    case Qt::CheckStateRole:
      if (index.column() == colZaznaczenie) {
        return row.zaznaczony ? Qt::Checked : Qt::Unchecked;
      }
      // An empty value, unlike Unchecked, keeps the view from drawing a tick box in the other
      // columns.
      return {};
    case Qt::BackgroundRole:
      return row.czerwony ? kRedRowColour : kRowColour;
    case Qt::TextAlignmentRole:
      if (index.column() == colLP || index.column() == colSrednia) {
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
      }
      return {};
    default:
      return {};
  }
}

bool StudentGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Group rows give -1 and are refused here, before anything indexes rows_.
  const int row = rowAt(index);
  if (row < 0) {
    return false;
  }
  if (role == Qt::CheckStateRole && index.column() == colZaznaczenie) {
    rows_[row].zaznaczony = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
  }
  if (role == Qt::EditRole && isTemplateColumn(index.column())) {
    // Nothing is stored, so the cell keeps its old value until the receiver calls
    // setRowTemplates(). True means only that the choice was passed on.
    emit templateChosen(row, index.column(), value.toString());
    return true;
  }
  return false;
}

Qt::ItemFlags StudentGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) {
    return Qt::NoItemFlags;
  }
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const int row = rowAt(index);
  if (row < 0) {
    return flags;
  }
  if (index.column() == colZaznaczenie) {
    flags |= Qt::ItemIsUserCheckable;
  }
  // A template can be chosen only for a student who already has a file.
  if (isTemplateColumn(index.column()) && !rows_[row].file.empty()) {
    flags |= Qt::ItemIsEditable;
  }
  return flags;
}

QVariant StudentGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
    return {};
  }
  switch (section) {
    case colLP:
      return QStringLiteral("LP");
    case colKlasa:
      return QStringLiteral("Klasa");
    case colZaznaczenie:
      return QStringLiteral("Zaznaczenie");
    case colNazwiskoImie:
      return QStringLiteral("Nazwisko i imię");
    case colWzor:
      return QStringLiteral("Wzór świadectwa");
    case colArkuszOcen:
      return QStringLiteral("Arkusz ocen");
    case colSrednia:
      return QStringLiteral("Średnia ocen");
    default:
      return {};
  }
}

// The callback is kept and asked each time an editor opens, so the lists may change between edits.
StudentGridDelegate::StudentGridDelegate(QAbstractItemView* view, Choices choices)
    : QStyledItemDelegate(view), view_(view), choices_(std::move(choices)) {}

QWidget* StudentGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const {
  if (!isTemplateColumn(index.column())) {
    return QStyledItemDelegate::createEditor(parent, option, index);
  }
  auto* combo = new QComboBox(parent);
  combo->addItems(choices_(index.column()));
  // A choice is taken at once, as from a drop-down list.
  connect(combo, &QComboBox::activated, this, [this, combo] {
    // The signals are not const while this method is, hence the casts. Committing comes first,
    // because closing discards the editor whose text setModelData() reads.
    emit const_cast<StudentGridDelegate*>(this)->commitData(combo);
    emit const_cast<StudentGridDelegate*>(this)->closeEditor(combo);
  });
  return combo;
}

void StudentGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (combo == nullptr) {
    QStyledItemDelegate::setEditorData(editor, index);
    return;
  }
  const QString current = index.data(Qt::EditRole).toString();
  // A current template missing from the offered list is added, so that opening the editor shows it
  // instead of silently selecting something else.
  if (!current.isEmpty() && combo->findText(current) < 0) {
    combo->addItem(current);
  }
  // An empty value that is not in the list gives -1, which leaves the combo with nothing selected;
  // setModelData() then writes nothing.
  combo->setCurrentIndex(combo->findText(current));
}

void StudentGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                       const QModelIndex& index) const {
  auto* combo = qobject_cast<QComboBox*>(editor);
  if (combo == nullptr) {
    QStyledItemDelegate::setModelData(editor, model, index);
    return;
  }
  // Choosing the value already shown is not passed on, so templateChosen is emitted only for a
  // real change.
  if (combo->currentIndex() >= 0 && combo->currentText() != index.data(Qt::EditRole).toString()) {
    model->setData(index, combo->currentText(), Qt::EditRole);
  }
}

void StudentGridDelegate::initStyleOption(QStyleOptionViewItem* option,
                                          const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Without focus the selection is not painted, which leaves the row's own background colour
  // visible; the selection itself is kept.
  if (!view_->hasFocus()) {
    option->state &= ~QStyle::State_Selected;
  }
}

}  // namespace cenzurka
