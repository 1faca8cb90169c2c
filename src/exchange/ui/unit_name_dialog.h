#pragma once

#include <QDialog>

#include "exchange/import_run.h"

class QComboBox;
class QLineEdit;

namespace cenzurka {

class Rozmowa;

// "Wybór rodzaju nowej jednostki": the name and the kind of the unit a recruitment workbook goes
// into. "Zatwierdź" closes it only with both given.
class TFoNazwaJednostki : public QDialog {
  Q_OBJECT

 public:
  explicit TFoNazwaJednostki(Rozmowa& rozmowa, QWidget* parent = nullptr);

  NowaJednostka jednostka() const;

 private:
  void zatwierdz();

  Rozmowa& rozmowa_;
  QLineEdit* eNazwaJednostki_;
  QComboBox* cbRodzajJednostki_;
};

}  // namespace cenzurka
