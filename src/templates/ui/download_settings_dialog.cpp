/*
 * Shows a modal form for the template server's address, port, user, password and key fingerprint,
 * and stores what was entered. The constructor fills the widgets from readDownloadSettings();
 * confirming runs zatwierdz, which reads the settings again, lays the fields over them and passes
 * the result to writeDownloadSettings(). A refused fingerprint or a failed write is reported
 * through the Rozmowa and leaves the dialog open, so exec() gives Accepted only after a successful
 * write.
 */
#include "templates/ui/download_settings_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "store/rozmowa.h"
#include "templates/download_settings.h"

namespace cenzurka {

namespace {

constexpr char kCaption[] = "Serwer wzorów";

QLineEdit* lineEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  return edit;
}

// Drops blanks at both ends, which pasted text easily brings along. The password is not read
// through this helper.
std::string text(const QLineEdit* edit) {
  return edit->text().trimmed().toStdString();
}

}  // namespace

TFoUstawieniaPobierania::TFoUstawieniaPobierania(Rozmowa& rozmowa, QWidget* parent)
    : QDialog(parent), rozmowa_(rozmowa) {
  setObjectName(QStringLiteral("TFoUstawieniaPobierania"));
  setWindowTitle(QString::fromUtf8(kCaption));
  const DownloadSettings settings = readDownloadSettings();

  edAdres_ = lineEdit(this, "edAdres");
  edAdres_->setText(QString::fromStdString(settings.adres));
  edPort_ = new QSpinBox(this);
  edPort_->setObjectName(QStringLiteral("edPort"));
  edPort_->setRange(1, 65535);
  // Checked before setValue, which would silently clamp to the range: a stored 0 would show as
  // port 1, and 70000 as 65535.
  edPort_->setValue(settings.port >= 1 && settings.port <= 65535 ? settings.port
                                                                 : kDomyslnyPortWzorow);
  edUzytkownik_ = lineEdit(this, "edUzytkownik");
  edUzytkownik_->setText(QString::fromStdString(settings.uzytkownik));
  edHaslo_ = lineEdit(this, "edHaslo");
  edHaslo_->setEchoMode(QLineEdit::Password);
  edHaslo_->setPlaceholderText(settings.haslo.empty()
                                   ? QString()
                                   : QStringLiteral("(zapisane - puste pole go nie zmienia)"));
  edOdciskKlucza_ = lineEdit(this, "edOdciskKlucza");
  edOdciskKlucza_->setText(QString::fromStdString(settings.odciskKlucza));
  edOdciskKlucza_->setPlaceholderText(QStringLiteral("SHA256:..."));
  edOdciskKlucza_->setMinimumWidth(380);

  // Has no parent at first; addLayout below places it in the dialog's layout, which then owns it.
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Adres serwera:"), edAdres_);
  form->addRow(QStringLiteral("&Port:"), edPort_);
  form->addRow(QStringLiteral("&Użytkownik:"), edUzytkownik_);
  form->addRow(QStringLiteral("&Hasło:"), edHaslo_);
  form->addRow(QStringLiteral("&Odcisk klucza serwera:"), edOdciskKlucza_);

  auto* btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
  btnZatwierdz->setObjectName(QStringLiteral("btnZatwierdz"));
  btnZatwierdz->setDefault(true);
  auto* btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
  btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(btnZatwierdz, QDialogButtonBox::AcceptRole);
  buttons->addButton(btnAnuluj, QDialogButtonBox::RejectRole);
  // Connected to zatwierdz and not to accept(), because the dialog may close only after the check
  // and the write.
  connect(btnZatwierdz, &QPushButton::clicked, this, &TFoUstawieniaPobierania::zatwierdz);
  connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void TFoUstawieniaPobierania::zatwierdz() {
  // Starts from the stored settings, so a password left untouched is written back unchanged.
  DownloadSettings settings = readDownloadSettings();
  settings.adres = text(edAdres_);
  settings.port = edPort_->value();
  settings.uzytkownik = text(edUzytkownik_);
  // Tested and taken untrimmed, since blanks can be part of a password: a single space counts as a
  // new one.
  if (!edHaslo_->text().isEmpty()) {
    settings.haslo = edHaslo_->text().toStdString();
  }
  settings.odciskKlucza = text(edOdciskKlucza_);
  // An empty fingerprint passes. The prefix is compared exactly, so "sha256:..." is refused.
  if (!settings.odciskKlucza.empty() && !settings.odciskKlucza.starts_with("SHA256:")) {
    rozmowa_.message(
        "Odcisk klucza serwera podaj tak, jak wypisuje go polecenie ssh-keygen -lf: "
        "\"SHA256:\" i dalszy ciąg znaków.",
        kCaption, Icon::Warning);
    edOdciskKlucza_->setFocus();
    return;
  }
  if (Status saved = writeDownloadSettings(settings); !saved) {
    rozmowa_.message(saved.error(), kCaption, Icon::Error);
    return;
  }
  accept();
}

bool runDownloadSettingsDialog(Rozmowa& rozmowa, QWidget* parent) {
  TFoUstawieniaPobierania dialog(rozmowa, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace cenzurka
