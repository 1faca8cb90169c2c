/*
 * Lets the user pick an archive and run a backup or a restore, on two tabs built by the same
 * method. The chosen path is kept only in the read-only fields of each tab: browsing splits it
 * into folder and name, and the run buttons join the two again for backUpData or restoreData.
 * Those functions ask their questions and report their results through the shared Rozmowa, so the
 * dialog shows no outcome itself. After a successful restore the dialog sets a flag and closes,
 * and runBackupDialog then asks the application to quit.
 */
#include "app/ui/backup_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "app/backup.h"
#include "store/rozmowa.h"
#include "store/ui/main_window_services.h"
#include "store/paths.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

std::string str(const QString& text) {
  return text.toStdString();
}

// The folder as the path field shows it: with a separator at its end.
QString folderText(const fs::path& folder) {
  // Joining with an empty path adds the separator only where it is missing: "/a/b" becomes
  // "/a/b/", and "/a/b/" stays as it is.
  return qs(utf8(folder / ""));
}

// The default file chooser. Saving accepts a name that does not exist yet, opening only an
// existing file. An empty result means that the user cancelled.
QString chooseWithDialog(QWidget* parent, bool save, const QString& folder, const QString& name) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // Windows names the files in either case; this file system does not.
  dialog.setNameFilter(QStringLiteral("Pliki archiwum CZK (*.czk *.CZK)"));
  // Added to a name typed without an extension, so "kopia" becomes "kopia.CZK".
  dialog.setDefaultSuffix(QStringLiteral("CZK"));
  dialog.setDirectory(folder);
  if (!name.isEmpty()) {
    dialog.selectFile(name);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return {};
  }
  return dialog.selectedFiles().constFirst();
}

QLineEdit* readOnlyField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setReadOnly(true);
  return field;
}

QPushButton* button(QWidget* parent, const QString& caption, const char* name) {
  auto* result = new QPushButton(caption, parent);
  result->setObjectName(name);
  // Push buttons in a dialog are auto-default by default and would take over Enter when focused.
  // With this off, Zamknij stays the default button.
  result->setAutoDefault(false);
  return result;
}

QCheckBox* option(QWidget* parent, const QString& caption, const char* name) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

// The result is false in both cases; the need to quit is passed on only through
// QCoreApplication::exit, which makes the main event loop return once control is back in it.
bool runBackupDialog(MainWindowServices& services, QWidget* parent) {
  TFoArchiwizacja dialog(services.rozmowa(), parent);
  dialog.exec();
  if (dialog.programMustEnd()) {
    QCoreApplication::exit(0);
  }
  return false;
}

TFoArchiwizacja::TFoArchiwizacja(Rozmowa& rozmowa, QWidget* parent)
    : QDialog(parent), rozmowa_(rozmowa), chooseFile_(chooseWithDialog) {
  setObjectName("TFoArchiwizacja");
  setWindowTitle(QStringLiteral("Archiwizacja i odtwarzanie danych"));

  std::error_code ignored;
  // The folder is made beforehand because both tabs start from it. A failure here does not stop
  // the dialog from opening.
  fs::create_directories(archiveFolder(), ignored);

  strony_ = new QTabWidget(this);
  strony_->setObjectName("pcArchiwizacja");
  // Both pages have to be built before the texts are set below, since buildPage is what assigns
  // the field pointers.
  strony_->addTab(buildPage(true), QStringLiteral("Archiwizacja"));
  strony_->addTab(buildPage(false), QStringLiteral("Odtwarzanie"));

  auto* btnZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
  btnZamknij->setObjectName("btnZamknij");
  btnZamknij->setDefault(true);
  connect(btnZamknij, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnZamknij);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(strony_);
  layout->addLayout(buttons);
  setMinimumWidth(460);

  edSciezkaArch_->setText(folderText(archiveFolder()));
  edNazwaArch_->setText(qs(proposedArchiveName()));
  // The restore name stays empty until the user browses, as there is no archive to propose.
  edSciezkaOdtw_->setText(folderText(archiveFolder()));
}

// Builds either tab from the same layout. The flag picks the object names, the options and the
// slot of the run button, and decides which set of member pointers is filled; the other set is
// left untouched.
QWidget* TFoArchiwizacja::buildPage(bool backup) {
  auto* page = new QWidget(strony_);
  page->setObjectName(backup ? "tsArchiwizacja" : "tsOdtwarzanie");
  QLineEdit* path = readOnlyField(page, backup ? "edSciezkaArch" : "edSciezkaOdtw");
  QLineEdit* name = readOnlyField(page, backup ? "edNazwaArch" : "edNazwaOdtw");
  QPushButton* browseButton =
      button(page, QStringLiteral("..."), backup ? "btnPrzegladajArch" : "btnPrzegladajOdtw");
  connect(browseButton, &QPushButton::clicked, this, [this, backup] { browse(backup); });

  auto* pathLabel = new QLabel(QStringLiteral("Ścieżka pliku z archiwum"), page);
  pathLabel->setBuddy(path);
  auto* nameLabel = new QLabel(QStringLiteral("Nazwa pliku z archiwum"), page);
  nameLabel->setBuddy(name);
  auto* fields = new QGridLayout;
  fields->addWidget(pathLabel, 0, 0);
  fields->addWidget(path, 0, 1, 1, 2);
  fields->addWidget(nameLabel, 1, 0);
  fields->addWidget(name, 1, 1);
  fields->addWidget(browseButton, 1, 2);

  auto* layout = new QVBoxLayout(page);
  layout->addLayout(fields);
  if (backup) {
    edSciezkaArch_ = path;
    edNazwaArch_ = name;
    cbFrazyArch_ =
        option(page, QStringLiteral("Archiwizuj również frazy z programu"), "cbFrazyArch");
    cbWzoryArch_ = option(page, QStringLiteral("Załącz wzory świadectw"), "cbWzoryArch");
    auto* note = new QLabel(QStringLiteral("(Wymagane do tworzenia duplikatów)"), page);
    note->setObjectName("lWymagane");
    auto* templatesRow = new QHBoxLayout;
    templatesRow->addWidget(cbWzoryArch_);
    templatesRow->addWidget(note);
    templatesRow->addStretch();
    layout->addWidget(cbFrazyArch_);
    layout->addLayout(templatesRow);
  } else {
    edSciezkaOdtw_ = path;
    edNazwaOdtw_ = name;
    cbFrazyOdtw_ = option(page, QStringLiteral("Odtwarzaj również frazy zawarte w pliku archiwum"),
                          "cbFrazyOdtw");
    cbWzoryOdtw_ = option(page, QStringLiteral("Odtwarzaj wzory świadectw"), "cbWzoryOdtw");
    layout->addWidget(cbFrazyOdtw_);
    layout->addWidget(cbWzoryOdtw_);
  }
  layout->addStretch();

  QPushButton* run = backup ? button(page, QStringLiteral("Archiwizuj"), "btnArchiwizuj")
                            : button(page, QStringLiteral("Odtwarzaj"), "btnOdtwarzaj");
  connect(run, &QPushButton::clicked, this,
          backup ? &TFoArchiwizacja::archiwizuj : &TFoArchiwizacja::odtwarzaj);
  auto* runRow = new QHBoxLayout;
  runRow->addStretch();
  runRow->addWidget(run);
  layout->addLayout(runRow);
  return page;
}

// The chooser opens in the standard archive folder, even when the field shows another one. Only a
// backup passes the current name on as a suggestion. Cancelling leaves both fields as they were.
void TFoArchiwizacja::browse(bool backup) {
  QLineEdit* path = backup ? edSciezkaArch_ : edSciezkaOdtw_;
  QLineEdit* name = backup ? edNazwaArch_ : edNazwaOdtw_;
  const QString chosen =
      chooseFile_(this, backup, qs(utf8(archiveFolder())), backup ? name->text() : QString());
  if (chosen.isEmpty()) {
    return;
  }
  // For example, "/dane/kopia.CZK" is shown as "/dane/" and "kopia.CZK", which the run buttons
  // join back into the same path.
  const fs::path file = fsPath(str(chosen));
  path->setText(folderText(file.parent_path()));
  name->setText(qs(utf8(file.filename())));
}

void TFoArchiwizacja::archiwizuj() {
  if (edSciezkaArch_->text().isEmpty() || edNazwaArch_->text().isEmpty()) {
    return;
  }
  // The result is not needed: backUpData has already told the user how it went, and the dialog
  // stays open either way.
  backUpData(fsPath(str(edSciezkaArch_->text())) / fsPath(str(edNazwaArch_->text())),
             {cbFrazyArch_->isChecked(), cbWzoryArch_->isChecked()}, rozmowa_);
}

// No check for an empty name is needed: the path is then just the folder, which restoreData
// rejects as not being a regular file, with a message and before changing anything.
void TFoArchiwizacja::odtwarzaj() {
  const RestoreResult result =
      restoreData(fsPath(str(edSciezkaOdtw_->text())) / fsPath(str(edNazwaOdtw_->text())),
                  {cbFrazyOdtw_->isChecked(), cbWzoryOdtw_->isChecked()}, rozmowa_);
  // The flag is set before accept() because runBackupDialog reads it as soon as exec() returns.
  // After Stopped or Failed the dialog stays open for another try.
  if (result == RestoreResult::ProgramEnds) {
    programMustEnd_ = true;
    accept();
  }
}

}  // namespace cenzurka
