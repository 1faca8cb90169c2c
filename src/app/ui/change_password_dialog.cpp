/*
 * Builds and runs a fixed-size dialog for changing the user's own password and, when the signed-in
 * name equals kAdministrator, a second page to list, add and delete accounts. The slots hand the
 * field texts to changePassword, createAccount and deleteAccount and act on the result they give.
 * The new-account panel lies over the tabs: nowy disables what is beneath it, and zamknijPanel
 * enables it again. The administrator's widgets stay null for other users, so code that everyone
 * can reach has to test them first.
 */
#include "app/ui/change_password_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/accounts.h"
#include "app/ui/login_dialog.h"

namespace cenzurka {

namespace {

// Pixels. The dialog cannot be resized by the user, so each page needs a height that fits its
// contents.
constexpr int kWidth = 380;
constexpr int kPasswordPageHeight = 209;
constexpr int kAdministratorPageHeight = 392;

// Shown masked in place of the old password after a service login; not a password.
constexpr const char* kServicePlaceholder = "kusavfvsxanbj";

QLineEdit* maskedField(QWidget* parent, const char* name) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(name);
  field->setEchoMode(QLineEdit::Password);
  return field;
}

// The buddy makes the caption's & letter work: Alt+H on "Stare &hasło" moves the focus to that
// field.
void addRow(QFormLayout* form, const QString& caption, QLineEdit* field) {
  auto* label = new QLabel(caption, field->parentWidget());
  label->setBuddy(field);
  form->addRow(label, field);
}

QPushButton* button(QWidget* parent, const QString& caption, const char* name) {
  auto* result = new QPushButton(caption, parent);
  result->setObjectName(name);
  return result;
}

}  // namespace

TFoZmienHaslo::TFoZmienHaslo(Rozmowa& rozmowa, const QString& userName, bool serviceLogin,
                             QWidget* parent)
    : QDialog(parent), rozmowa_(rozmowa), userName_(userName), serviceLogin_(serviceLogin) {
  setObjectName("TFoZmienHaslo");
  setWindowTitle(QStringLiteral("Zarządzanie kontami użytkowników"));

  strony_ = new QTabWidget(this);
  strony_->setObjectName("pcStrony");
  zmianaHasla_ = new QWidget(strony_);
  zmianaHasla_->setObjectName("tsZmianaHasla");
  eStareHaslo_ = maskedField(zmianaHasla_, "eStareHaslo");
  eNoweHaslo_ = maskedField(zmianaHasla_, "eNoweHaslo");
  ePotwierdzHaslo_ = maskedField(zmianaHasla_, "ePotwierdzHaslo");
  auto* passwordForm = new QFormLayout(zmianaHasla_);
  addRow(passwordForm, QStringLiteral("Stare &hasło"), eStareHaslo_);
  addRow(passwordForm, QStringLiteral("&Nowe hasło"), eNoweHaslo_);
  addRow(passwordForm, QStringLiteral("&Potwierdź nowe hasło"), ePotwierdzHaslo_);
  // The disabled field only shows that nothing is to be typed here. Its text still goes to
  // changePassword, together with the serviceLogin_ flag.
  if (serviceLogin_) {
    eStareHaslo_->setText(kServicePlaceholder);
    eStareHaslo_->setEnabled(false);
  }
  strony_->addTab(zmianaHasla_, QStringLiteral("Zmiana hasła"));

  // The comparison is exact, letter case included. For other names this block is skipped and its
  // members keep their null values.
  if (userName_.toStdString() == kAdministrator) {
    panelAdministratora_ = new QWidget(strony_);
    panelAdministratora_->setObjectName("tsPanelAdministratora");
    auto* group = new QGroupBox(QStringLiteral("Użytkownicy programu"), panelAdministratora_);
    lbUzytkownicy_ = new QListWidget(group);
    lbUzytkownicy_->setObjectName("lbUzytkownicy");
    auto* btnNowy = button(group, QStringLiteral("&Nowy"), "btnNowy");
    auto* btnUsun = button(group, QStringLiteral("&Usuń"), "btnUsun");
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(btnNowy);
    listButtons->addWidget(btnUsun);
    listButtons->addStretch();
    auto* groupLayout = new QHBoxLayout(group);
    groupLayout->addWidget(lbUzytkownicy_, 1);
    groupLayout->addLayout(listButtons);
    auto* pageLayout = new QVBoxLayout(panelAdministratora_);
    pageLayout->addWidget(group);
    strony_->addTab(panelAdministratora_, QStringLiteral("Panel administratora"));
    connect(btnNowy, &QPushButton::clicked, this, &TFoZmienHaslo::nowy);
    connect(btnUsun, &QPushButton::clicked, this, &TFoZmienHaslo::usun);

    // Lies over the pages, which stay visible but disabled while it is open.
    pNowyUzytkownik_ = new QGroupBox(QStringLiteral("Dodawanie nowego użytkownika"), this);
    pNowyUzytkownik_->setObjectName("pNowyUzytkownik");
    // Without its own background the group box would let the pages show through.
    pNowyUzytkownik_->setAutoFillBackground(true);
    eNowyUzytkownik_ = new QLineEdit(pNowyUzytkownik_);
    eNowyUzytkownik_->setObjectName("eNowyUzytkownik");
    keepUpperCase(eNowyUzytkownik_);
    eHasloNowego_ = maskedField(pNowyUzytkownik_, "eHasloNowego");
    auto* panelForm = new QFormLayout;
    addRow(panelForm, QStringLiteral("&Użytkownik"), eNowyUzytkownik_);
    addRow(panelForm, QStringLiteral("&Hasło"), eHasloNowego_);
    btnUtworz_ = button(pNowyUzytkownik_, QStringLiteral("U&twórz konto"), "btnUtworz");
    auto* btnAnulujKonto = button(pNowyUzytkownik_, QStringLiteral("&Anuluj"), "btnAnulujKonto");
    auto* panelButtons = new QHBoxLayout;
    panelButtons->addStretch();
    panelButtons->addWidget(btnUtworz_);
    panelButtons->addWidget(btnAnulujKonto);
    auto* panelLayout = new QVBoxLayout(pNowyUzytkownik_);
    panelLayout->addLayout(panelForm);
    panelLayout->addLayout(panelButtons);
    // A child created before its dialog is shown would appear together with it, so it has to be
    // hidden explicitly.
    pNowyUzytkownik_->hide();
    connect(btnUtworz_, &QPushButton::clicked, this, &TFoZmienHaslo::utworzKonto);
    connect(btnAnulujKonto, &QPushButton::clicked, this, &TFoZmienHaslo::zamknijPanel);
  }

  btnZatwierdz_ = button(this, QStringLiteral("&Zatwierdź"), "btnZatwierdz");
  btnZatwierdz_->setDefault(true);
  btnAnuluj_ = button(this, QStringLiteral("&Anuluj"), "btnAnuluj");
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(btnZatwierdz_, QDialogButtonBox::AcceptRole);
  buttons->addButton(btnAnuluj_, QDialogButtonBox::RejectRole);
  connect(btnZatwierdz_, &QPushButton::clicked, this, &TFoZmienHaslo::zatwierdz);
  // The call through the member pointer is virtual, so it reaches TFoZmienHaslo::reject.
  connect(btnAnuluj_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(strony_, 1);
  layout->addWidget(buttons);
  // Connected only after the tabs are added, because the first addTab already emits
  // currentChanged. The size for the first page is therefore set by hand below.
  connect(strony_, &QTabWidget::currentChanged, this, &TFoZmienHaslo::pageChanged);
  setFixedSize(kWidth, kPasswordPageHeight);
  (serviceLogin_ ? eNoweHaslo_ : eStareHaslo_)->setFocus();
}

// Fits the dialog to the page: 392 high for the administrator's page, 209 otherwise. The account
// list is read each time its page is opened, not in the constructor.
void TFoZmienHaslo::pageChanged(int index) {
  const bool administrator = strony_->widget(index) == panelAdministratora_;
  setFixedSize(kWidth, administrator ? kAdministratorPageHeight : kPasswordPageHeight);
  if (administrator) {
    wczytajListe();
  }
}

// Rebuilds the list from the accounts. When accountNames gives no value the list stays empty, as
// the old entries are already cleared.
void TFoZmienHaslo::wczytajListe() {
  lbUzytkownicy_->clear();
  if (const auto names = accountNames(rozmowa_)) {
    for (const std::string& name : *names) {
      lbUzytkownicy_->addItem(QString::fromStdString(name));
    }
  }
}

// On the administrator's page there is nothing left to confirm, since utworzKonto and usun have
// already made their changes. On the password page the outcome decides whether the dialog closes.
void TFoZmienHaslo::zatwierdz() {
  if (strony_->currentWidget() != zmianaHasla_) {
    accept();
    return;
  }
  const ChangeOutcome outcome = changePassword(
      rozmowa_, userName_.toStdString(), serviceLogin_, eStareHaslo_->text().toStdString(),
      eNoweHaslo_->text().toStdString(), ePotwierdzHaslo_->text().toStdString());
  switch (outcome) {
    case ChangeOutcome::Changed:
      accept();
      break;
    // The dialog stays open with the typed texts, so the user can correct them.
    case ChangeOutcome::Refused:
      break;
    case ChangeOutcome::Cancelled:
      // The base version is enough: this button is disabled while the panel is open, so there is
      // no panel to close first.
      QDialog::reject();
      break;
  }
}

// Opens the panel with empty fields. Everything disabled here must be enabled again in
// zamknijPanel, or the dialog stays unusable.
void TFoZmienHaslo::nowy() {
  strony_->setEnabled(false);
  btnZatwierdz_->setEnabled(false);
  btnAnuluj_->setEnabled(false);
  eNowyUzytkownik_->clear();
  eHasloNowego_->clear();
  const QRect pages = strony_->geometry();
  // The panel is in no layout, so its place is computed here. It is at least 40 narrower than the
  // pages and keeps its preferred height: for pages 360 wide it gets 320 or more, and at 320 a
  // margin of 20 on each side.
  const QSize size = pNowyUzytkownik_->sizeHint().expandedTo(QSize(pages.width() - 40, 0));
  pNowyUzytkownik_->setGeometry(pages.x() + (pages.width() - size.width()) / 2,
                                pages.y() + (pages.height() - size.height()) / 2, size.width(),
                                size.height());
  pNowyUzytkownik_->show();
  // Siblings created after the panel would otherwise be drawn above it.
  pNowyUzytkownik_->raise();
  // Enter should now create the account, not confirm the dialog, so the default role moves to the
  // panel's button.
  btnZatwierdz_->setDefault(false);
  btnUtworz_->setDefault(true);
  eNowyUzytkownik_->setFocus();
}

// When createAccount gives false the panel stays open with both fields as typed. On success the
// list is read again so that it includes the new account.
void TFoZmienHaslo::utworzKonto() {
  if (createAccount(rozmowa_, eNowyUzytkownik_->text().toStdString(),
                    eHasloNowego_->text().toStdString())) {
    wczytajListe();
    zamknijPanel();
  }
}

// The common way out of the panel after a created account, its cancel button and Escape. The
// password is cleared at once so that it does not linger in the hidden field.
void TFoZmienHaslo::zamknijPanel() {
  pNowyUzytkownik_->hide();
  eHasloNowego_->clear();
  btnUtworz_->setDefault(false);
  strony_->setEnabled(true);
  btnZatwierdz_->setEnabled(true);
  btnAnuluj_->setEnabled(true);
  btnZatwierdz_->setDefault(true);
  // This works only after strony_ is enabled again, since a disabled widget does not take the
  // focus.
  lbUzytkownicy_->setFocus();
}

void TFoZmienHaslo::usun() {
  const QListWidgetItem* item = lbUzytkownicy_->currentItem();
  // An item can be current without being selected, so both are checked: nothing is deleted unless
  // a name is highlighted.
  if (item == nullptr || !item->isSelected()) {
    return;
  }
  if (deleteAccount(rozmowa_, item->text().toStdString())) {
    // Reloading destroys the list's items, so item must not be used after this call.
    wczytajListe();
  }
}

// Escape and the window's close button also arrive here. With the panel open they close only the
// panel, and a second press closes the dialog. The null test serves users who have no panel.
void TFoZmienHaslo::reject() {
  if (pNowyUzytkownik_ != nullptr && pNowyUzytkownik_->isVisible()) {
    zamknijPanel();
    return;
  }
  QDialog::reject();
}

// The result of exec is not needed, because the slots have carried out the changes before the
// dialog closes.
void runAccountAdministration(QWidget* parent, Rozmowa& rozmowa, const QString& userName,
                              bool serviceLogin) {
  TFoZmienHaslo dialog(rozmowa, userName, serviceLogin, parent);
  dialog.exec();
}

}  // namespace cenzurka
