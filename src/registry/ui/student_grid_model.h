#pragma once

#include <QAbstractItemModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "registry/student_rows.h"

class QAbstractItemView;

namespace cenzurka {

// The students grid: one group row per class, under it the class's students.
class StudentGridModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  enum Column {
    colLP,
    colKlasa,
    colZaznaczenie,
    colNazwiskoImie,
    colWzor,
    colArkuszOcen,
    colFileName,
    colSrednia,
    kColumnCount
  };

  explicit StudentGridModel(QObject* parent = nullptr);

  void setRows(std::vector<StudentRow> rows);
  const std::vector<StudentRow>& rows() const { return rows_; }

  // The empty row of a student being added; its index.
  int appendEmptyRow();
  // The edited row shows what the editors hold; a new class moves it into that class's group.
  void setRowName(int row, const std::string& nazwiskoImie);
  void setRowClass(int row, const std::string& klasa);
  // The templates a row shows after its file was written; the red rule follows them.
  void setRowTemplates(int row, const std::string& wzor, const std::string& wzorArkusza);
  // Ticks exactly the students of `klasy`.
  void tickClasses(const std::vector<std::string>& klasy);

  // Index of a row (-1 for a group row or none) and back.
  int rowAt(const QModelIndex& index) const;
  QModelIndex indexOfRow(int row, int column = 0) const;
  int rowOfFile(const std::filesystem::path& file) const;
  // The class of a group row or of a student row.
  std::string classAt(const QModelIndex& index) const;
  bool isGroup(const QModelIndex& index) const;
  int groupCount() const { return static_cast<int>(groups_.size()); }
  QModelIndex groupIndex(int group) const;
  QModelIndex groupOfClass(const std::string& klasa) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

 signals:
  // The user chose a template in a cell of "Wzór świadectwa" or "Arkusz ocen".
  void templateChosen(int row, int column, const QString& name);

 private:
  struct Group {
    std::string klasa;
    std::vector<int> rows;
  };
  void regroup();

  std::vector<StudentRow> rows_;
  std::vector<Group> groups_;
  std::vector<std::pair<int, int>> place_;  // group and position of each row
};

// Paints the students grid (selection hidden while the grid has no focus) and edits its template
// cells with a drop-down of the templates `choices` offers for the column.
class StudentGridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using Choices = std::function<QStringList(int column)>;

  StudentGridDelegate(QAbstractItemView* view, Choices choices);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  QAbstractItemView* view_;
  Choices choices_;
};

}  // namespace cenzurka
