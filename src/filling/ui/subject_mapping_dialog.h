#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

#include "filling/subject_mapping.h"

class QComboBox;
class QLabel;
class QMenu;
class QTableWidget;

namespace cenzurka {

class Rozmowa;

// Where the position menu opens: beside the pointer, to its left in the right half of the
// screen and above it in the lower half.
QPoint positionMenuPlace(QPoint pointer, QSize menu, QRect screen);

// The subject mapping dialog over a prepared PowiazaniePrzedmiotow (its grid already filled by
// importujOceny or ExportujPrzedmioty): in grade import a position menu on each row, in subject
// binding a name editor with the names of przedmioty.dat. "&Zatwierdź" runs the confirmation and
// closes with OK; a conversion error is shown and closes with cancel, nothing saved.
class TFoPowiazaniePrzedmiotow : public QDialog {
  Q_OBJECT

 public:
  TFoPowiazaniePrzedmiotow(PowiazaniePrzedmiotow& state, Rozmowa& rozmowa,
                           QWidget* parent = nullptr);

  // Opens the position menu for `row` at `globalPos` (grade import); the menu stays open.
  void openPositionMenu(int row, QPoint globalPos);
  // Opens the name editor over the name cell of `row` (subject binding).
  void openNameEditor(int row);
  const std::vector<std::string>& names() const { return names_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fillGrid();
  void onCellClicked(int row, int column);
  void storeEditor();
  void closeEditor();
  void zatwierdz();

  PowiazaniePrzedmiotow& state_;
  Rozmowa& rozmowa_;
  std::vector<std::string> names_;
  int editedRow_ = -1;
  QLabel* lKomunikat_ = nullptr;
  QTableWidget* przedmioty_ = nullptr;
  QComboBox* cbPrzedmioty_ = nullptr;
  QMenu* pm1_ = nullptr;
};

}  // namespace cenzurka
