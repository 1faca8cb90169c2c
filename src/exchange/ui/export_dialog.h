#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "exchange/export_selection.h"

class QLabel;
class QLineEdit;
class QTreeWidget;

namespace cenzurka {

class MainWindowServices;
class Rozmowa;

enum class RodzajEksportu { Klasy, Sou, Edu };

// Asks where to save an export: the dialog's filter, default suffix, initial folder and proposed
// name. An empty result means the user cancelled.
using ExportFileChooser =
    std::function<QString(QWidget* parent, const QString& filter, const QString& suffix,
                          const QString& folder, const QString& name)>;

// The save dialog itself; the export asks its own question about an existing file.
QString chooseExportFile(QWidget* parent, const QString& filter, const QString& suffix,
                         const QString& folder, const QString& name);

// "Eksportuj": the classes to export, grouped by unit, and the file to write; "&Dalej" checks the
// choice and runs the export of its kind, closing with OK once the export is done. Also the
// picker of a student's individual-programme subjects, without the file fields.
class TFoEksport : public QDialog {
  Q_OBJECT

 public:
  TFoEksport(RodzajEksportu rodzaj, Rozmowa& rozmowa, ExportFileChooser chooser,
             QWidget* parent = nullptr);
  TFoEksport(const QString& heading, const std::vector<std::string>& przedmioty,
             QWidget* parent = nullptr);

  // The picker's ticked subjects.
  std::vector<std::string> zaznaczone() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void build(const QString& heading, const QString& column, bool withFile);
  void szukaj();
  void dalej();
  std::vector<KlasaEksportu> zaznaczoneKlasy() const;

  RodzajEksportu rodzaj_ = RodzajEksportu::Klasy;
  Rozmowa* rozmowa_ = nullptr;
  ExportFileChooser chooser_;
  QTreeWidget* viewKlasy_ = nullptr;
  QLineEdit* eExpSciezkaPliku_ = nullptr;
  QLineEdit* eExpNazwaPliku_ = nullptr;
};

// The main window's export commands; true when the export was done.
bool runExport(MainWindowServices& services, QWidget* parent, RodzajEksportu rodzaj,
               const ExportFileChooser& chooser);

}  // namespace cenzurka
