#pragma once

#include <memory>

#include "registry/ui/named_rows_frame.h"
#include "store/trash.h"

class QLabel;
class QLineEdit;

namespace cenzurka {

class UnitTabs;

// The classes work area (ActKlasy): one tab per unit, the classes of the active unit, and the
// panel that adds, renames and deletes them.
class TFrmKlasy : public NamedRowsFrame {
  Q_OBJECT

 public:
  explicit TFrmKlasy(MainWindowServices& services, std::unique_ptr<Trash> trash,
                     QWidget* parent = nullptr);
  explicit TFrmKlasy(MainWindowServices& services, QWidget* parent = nullptr);
  // Hands the active unit over to the next work area.
  ~TFrmKlasy() override;

  void reloadFromDisk() override;

 private:
  void buildWidgets();

  QList<QStringList> listRows() const override;
  void showEntry(const QStringList& row) override;
  void clearEditors() override;
  bool hasFocusedEntry() const override;
  void newEntry() override;
  void postEntry() override;
  void deleteEntry() override;

  std::unique_ptr<Trash> trash_;

  UnitTabs* pcJednostki_ = nullptr;
  QLabel* lNazwaKlasy_ = nullptr;
  QLineEdit* eNazwaKlasy_ = nullptr;
};

}  // namespace cenzurka
