#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;

namespace cenzurka {

class MainWindowServices;
class Rozmowa;

// Runs TFoArchiwizacja modally (the main window's ActArchiwizacja); after a restore the program
// ends, as the restore's message says. Never ends with OK.
bool runBackupDialog(MainWindowServices& services, QWidget* parent);

// "Archiwizacja i odtwarzanie danych": the user's backup of all data into a .CZK archive and
// its restore, one tab each.
class TFoArchiwizacja : public QDialog {
  Q_OBJECT

 public:
  // Asks for the archive file: a save dialog when `save`, an open dialog otherwise, starting in
  // `folder` with `name` proposed. An empty result means the user cancelled.
  using FileChooser = std::function<QString(QWidget* parent, bool save, const QString& folder,
                                            const QString& name)>;

  explicit TFoArchiwizacja(Rozmowa& rozmowa, QWidget* parent = nullptr);

  // True once a restore has replaced the data: the program must end now.
  bool programMustEnd() const { return programMustEnd_; }
  void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }

 private:
  QWidget* buildPage(bool backup);
  void browse(bool backup);
  void archiwizuj();
  void odtwarzaj();

  Rozmowa& rozmowa_;
  FileChooser chooseFile_;
  bool programMustEnd_ = false;
  QTabWidget* strony_;
  QLineEdit* edSciezkaArch_ = nullptr;
  QLineEdit* edNazwaArch_ = nullptr;
  QCheckBox* cbFrazyArch_ = nullptr;
  QCheckBox* cbWzoryArch_ = nullptr;
  QLineEdit* edSciezkaOdtw_ = nullptr;
  QLineEdit* edNazwaOdtw_ = nullptr;
  QCheckBox* cbFrazyOdtw_ = nullptr;
  QCheckBox* cbWzoryOdtw_ = nullptr;
};

}  // namespace cenzurka
