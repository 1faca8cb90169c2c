#pragma once

#include <memory>

#include "registry/ui/named_rows_frame.h"
#include "store/trash.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace cenzurka {

// The units work area (ActJednostki): the list of units with their school kinds and the panel
// that adds, renames, re-classifies and deletes them.
class Tfrmjednostki : public NamedRowsFrame {
  Q_OBJECT

 public:
  explicit Tfrmjednostki(MainWindowServices& services, std::unique_ptr<Trash> trash,
                         QWidget* parent = nullptr);
  explicit Tfrmjednostki(MainWindowServices& services, QWidget* parent = nullptr);

  void reloadFromDisk() override;

 private:
  void buildWidgets();

  // Nowy ticks both boxes; Zatwierdź posts the whole panel; Skasuj moves the unit to the trash.
  void newEntry() override;
  void postEntry() override;
  void deleteEntry() override;
  // Rows: name and school kind; the boxes are read from the unit's common.ini.
  QList<QStringList> listRows() const override;
  void showEntry(const QStringList& row) override;
  void clearEditors() override;

  std::unique_ptr<Trash> trash_;

  QLineEdit* eNazwaJednostki_ = nullptr;
  QComboBox* cbRodzajSzkoly_ = nullptr;
  QCheckBox* cbAutoPromocja_ = nullptr;
  QCheckBox* cbNoweWzory_ = nullptr;
  QLabel* lNazwaJednostki_ = nullptr;
  QLabel* lRodzajSzkoly_ = nullptr;
};

}  // namespace cenzurka
