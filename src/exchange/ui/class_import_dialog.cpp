/*
 * Lets the user pick a class archive and runs the import on it. The folder and the file name sit
 * in two read-only fields that serve as the dialog's state: szukaj() fills them from the injected
 * file chooser, and dalej() joins them into the path for importujKlasy. The folder text has to end
 * with a separator for that joining to work, and both methods see to it.
 */
#include "exchange/ui/class_import_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "exchange/class_import.h"
#include "store/paths.h"
#include "store/ui/dialog_buttons.h"

namespace cenzurka {

namespace {

// The drive root of the Windows program is the file system's root here.
QString startFolder() {
  return QDir::rootPath();
}

}  // namespace

// The directory is set before the proposed name is selected, so the name is looked for in that
// folder. Cancelling gives an empty text, the sign ImportFileChooser uses for it.
QString chooseImportFile(QWidget* parent, const QString& filter, const QString& folder,
                         const QString& name) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(filter);
  dialog.setDirectory(folder);
  if (!name.isEmpty()) {
    dialog.selectFile(name);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return {};
  }
  return dialog.selectedFiles().constFirst();
}

TFoImport::TFoImport(Rozmowa& rozmowa, ImportFileChooser chooser, QWidget* parent)
    : QDialog(parent), rozmowa_(rozmowa), chooser_(std::move(chooser)) {
  setObjectName("TFoImport");
  setWindowTitle(QStringLiteral("Importuj"));
  eImpSciezkaPliku_ = new QLineEdit(QDir::toNativeSeparators(startFolder()), this);
  eImpSciezkaPliku_->setObjectName("eImpSciezkaPliku");
  // Read-only, so the path changes through the browse button and not by typing.
  eImpSciezkaPliku_->setReadOnly(true);
  eImpNazwaPliku_ = new QLineEdit(QStringLiteral("Eksport.EXP"), this);
  eImpNazwaPliku_->setObjectName("eImpNazwaPliku");
  eImpNazwaPliku_->setReadOnly(true);
  auto* btnImpSearch = new QPushButton(QStringLiteral("..."), this);
  btnImpSearch->setObjectName("BtnImpSearch");
  // Keeps Enter from opening the file chooser when this button has the focus.
  btnImpSearch->setAutoDefault(false);
  connect(btnImpSearch, &QPushButton::clicked, this, &TFoImport::szukaj);

  auto* folderRow = new QHBoxLayout;
  folderRow->addWidget(eImpSciezkaPliku_);
  folderRow->addWidget(btnImpSearch);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Ścieżka katalogu docelowego"), folderRow);
  fields->addRow(QStringLiteral("Nazwa pliku eksportu"), eImpNazwaPliku_);
  auto* buttons = confirmCancelRow(this, QStringLiteral("&Dalej"), "btnDalej", [this] { dalej(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("Wskaż plik zawierający wyeksportowane dane uczniów:"), this));
  layout->addLayout(fields);
  layout->addLayout(buttons);
  setMinimumWidth(460);
}

void TFoImport::szukaj() {
  const QString chosen = chooser_(this, QStringLiteral("Pliki ekportu EXP (*.exp *.EXP)"),
                                  startFolder(), QStringLiteral("Eksport.EXP"));
  if (chosen.isEmpty()) {
    return;
  }
  const QFileInfo file(chosen);
  QString folder = QDir::toNativeSeparators(file.absolutePath());
  // The root folder already ends with a separator while others do not: "/" stays as it is, "/dane"
  // becomes "/dane/".
  if (!folder.endsWith(QDir::separator())) {
    folder += QDir::separator();
  }
  eImpSciezkaPliku_->setText(folder);
  eImpNazwaPliku_->setText(file.fileName());
}

void TFoImport::dalej() {
  QString folder = eImpSciezkaPliku_->text();
  if (!folder.endsWith(QDir::separator())) {
    folder += QDir::separator();
    eImpSciezkaPliku_->setText(folder);
  }
  // Override cursors are stacked, so each one set needs its own restore; it is taken off before
  // the dialog may close.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const ClassImportResult result =
      importujKlasy(fsPath((folder + eImpNazwaPliku_->text()).toStdString()), rozmowa_);
  QApplication::restoreOverrideCursor();
  // A cancelled import has ended too: what it brought stays.
  if (result == ClassImportResult::Done || result == ClassImportResult::Stopped) {
    accept();
  }
}

}  // namespace cenzurka
