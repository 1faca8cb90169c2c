/*
 * Asks for a user name and password and lets login judge them: the dialog closes, stays for
 * another try or is cancelled according to the outcome. The constructor calls openLogin for the
 * name to propose and the challenge shown in the header. After a successful login the result is
 * stored before the dialog is accepted, and runLogin copies it out only then.
 */
#include "app/ui/login_dialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/accounts.h"

namespace cenzurka {

namespace {

constexpr const char* kVersion = "7.2.0.0";

QIcon programIcon(const QWidget* widget) {
  const QIcon icon = QApplication::windowIcon();
  return icon.isNull() ? widget->style()->standardIcon(QStyle::SP_ComputerIcon) : icon;
}

}  // namespace

// textEdited reports only the user's own edits, so the setText inside does not call this again,
// and text set by code is left as it is. setText moves the cursor to the end, so its place is put
// back: a letter typed in the middle of a name leaves the cursor right after it.
void keepUpperCase(QLineEdit* field) {
  QObject::connect(field, &QLineEdit::textEdited, field, [field](const QString& text) {
    const QString upper = text.toUpper();
    if (upper != text) {
      const int cursor = field->cursorPosition();
      field->setText(upper);
      field->setCursorPosition(cursor);
    }
  });
}

TFoLogin::TFoLogin(Rozmowa& rozmowa, QWidget* parent) : QDialog(parent), rozmowa_(rozmowa) {
  setObjectName("TFoLogin");
  setWindowTitle(QStringLiteral("Autoryzacja użytkownika"));
  // Needed before the widgets are built, since the header, the name field and the first focus
  // depend on it.
  const LoginStart start = openLogin();

  auto* iconLabel = new QLabel(this);
  iconLabel->setPixmap(programIcon(this).pixmap(32, 32));
  header_ = new QLabel(this);
  header_->setObjectName("lNaglowek");
  header_->setTextFormat(Qt::RichText);
  header_->setText(QStringLiteral("<b style=\"font-size:14pt\">Cenzurka</b>&nbsp;&nbsp;%1 (%2)")
                       .arg(kVersion, QString::fromStdString(start.challenge)));
  auto* headerRow = new QHBoxLayout;
  headerRow->addWidget(iconLabel);
  headerRow->addWidget(header_, 1);

  // With a proposed name the focus starts in the password field, otherwise here.
  eOperator_ = new QLineEdit(QString::fromStdString(start.userName), this);
  eOperator_->setObjectName("eOperator");
  keepUpperCase(eOperator_);
  eHaslo_ = new QLineEdit(this);
  eHaslo_->setObjectName("eHaslo");
  eHaslo_->setEchoMode(QLineEdit::Password);
  auto* form = new QFormLayout;
  auto* userLabel = new QLabel(QStringLiteral("&Użytkownik"), this);
  userLabel->setBuddy(eOperator_);
  auto* passwordLabel = new QLabel(QStringLiteral("&Hasło"), this);
  passwordLabel->setBuddy(eHaslo_);
  form->addRow(userLabel, eOperator_);
  form->addRow(passwordLabel, eHaslo_);

  btnZatwierdz_ = new QPushButton(QStringLiteral("&Zatwierdź"), this);
  btnZatwierdz_->setObjectName("btnZatwierdz");
  btnZatwierdz_->setDefault(true);
  btnAnuluj_ = new QPushButton(QStringLiteral("&Anuluj"), this);
  btnAnuluj_->setObjectName("btnAnuluj");
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(btnZatwierdz_, QDialogButtonBox::AcceptRole);
  buttons->addButton(btnAnuluj_, QDialogButtonBox::RejectRole);
  connect(btnZatwierdz_, &QPushButton::clicked, this, &TFoLogin::zatwierdz);
  connect(btnAnuluj_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(headerRow);
  layout->addLayout(form);
  layout->addWidget(buttons);
  setMinimumWidth(320);
  (start.userName.empty() ? eOperator_ : eHaslo_)->setFocus();
}

void TFoLogin::zatwierdz() {
  const LoginResult result =
      login(rozmowa_, eOperator_->text().toStdString(), eHaslo_->text().toStdString());
  switch (result.outcome) {
    case LoginOutcome::SignedIn:
      // The name comes from the login result, not from the field, so callers get it as login
      // reports it.
      userName_ = QString::fromStdString(result.userName);
      serviceLogin_ = result.serviceLogin;
      accept();
      break;
    case LoginOutcome::Refused:
      // The selected password is replaced by the next typing, while the user name stays for
      // another try.
      eHaslo_->selectAll();
      eHaslo_->setFocus();
      break;
    case LoginOutcome::Cancelled:
      reject();
      break;
  }
}

// When this gives false, *userName and *serviceLogin are left untouched. Both pointers must be
// valid, as they are written without a test.
bool runLogin(QWidget* parent, Rozmowa& rozmowa, QString* userName, bool* serviceLogin) {
  TFoLogin dialog(rozmowa, parent);
  if (dialog.exec() != QDialog::Accepted) {
    return false;
  }
  *userName = dialog.userName();
  *serviceLogin = dialog.serviceLogin();
  return true;
}

}  // namespace cenzurka
