#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;

namespace cenzurka {

class Rozmowa;

// Asks for a file to import: the dialog's filter, the initial folder and the proposed name. An
// empty result means the user cancelled.
using ImportFileChooser = std::function<QString(QWidget* parent, const QString& filter,
                                                const QString& folder, const QString& name)>;

// The file dialog itself.
QString chooseImportFile(QWidget* parent, const QString& filter, const QString& folder,
                         const QString& name);

// "Importuj": the class archive to import; "&Dalej" imports it and closes with OK when done.
class TFoImport : public QDialog {
  Q_OBJECT

 public:
  TFoImport(Rozmowa& rozmowa, ImportFileChooser chooser, QWidget* parent = nullptr);

 private:
  void szukaj();
  void dalej();

  Rozmowa& rozmowa_;
  ImportFileChooser chooser_;
  QLineEdit* eImpSciezkaPliku_;
  QLineEdit* eImpNazwaPliku_;
};

}  // namespace cenzurka
