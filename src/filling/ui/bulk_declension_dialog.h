#pragma once

#include <QDialog>
#include <vector>

#include "filling/declension.h"

class QTableWidget;
class QWidget;

namespace cenzurka {

class MainWindowServices;

// "Podaj odmianę dla miejscowości": one row per place name, its locative editable.
class TFoPodajOdmianeHurt : public QDialog {
  Q_OBJECT

 public:
  explicit TFoPodajOdmianeHurt(const std::vector<DeclensionRow>& rows, QWidget* parent = nullptr);

  // The rows as the grid holds them now.
  std::vector<DeclensionRow> rows() const;

 private:
  QTableWidget* grid_ = nullptr;
};

// The main window's "Odmiana": the units view is shown first so that no student page is open;
// the dialog lists every place name of the documents and of the table; "&Zatwierdź" stores the
// table and rewrites the documents, then the view reloads. True on "&Zatwierdź".
bool runBulkDeclension(MainWindowServices& services, QWidget* parent);

}  // namespace cenzurka
