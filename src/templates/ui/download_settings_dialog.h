#pragma once

#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace cenzurka {

class Rozmowa;

// "Serwer wzorów": the download server of cenzurka.ini. The stored password is never put into
// the window; its field stays empty and masked, and left empty it keeps the stored one.
class TFoUstawieniaPobierania : public QDialog {
  Q_OBJECT

 public:
  explicit TFoUstawieniaPobierania(Rozmowa& rozmowa, QWidget* parent = nullptr);

 private:
  void zatwierdz();

  Rozmowa& rozmowa_;
  QLineEdit* edAdres_;
  QSpinBox* edPort_;
  QLineEdit* edUzytkownik_;
  QLineEdit* edHaslo_;
  QLineEdit* edOdciskKlucza_;
};

// Runs the dialog modally over `parent`; true when the settings were saved.
bool runDownloadSettingsDialog(Rozmowa& rozmowa, QWidget* parent);

}  // namespace cenzurka
