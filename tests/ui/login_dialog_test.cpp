/*
 * Plays a user at the login and password dialogs: it types and clicks on widgets found by object
 * name, then checks the dialog result, the recorded messages and what was stored. Before every
 * test, init() builds a fresh temporary data root, a scripted Rozmowa that records messages and
 * supplies answers, and an account file with two users. Settings that a dialog should start with
 * are written before the dialog is constructed. After a password change the tests call login()
 * directly, which shows that the new account data works outside the dialog.
 */
#include "app/ui/login_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/accounts.h"
#include "app/ui/change_password_dialog.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/settings.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {

namespace {

// ADMINISTRATOR with "tajne" and KOWALSKI with "haslo", as MD5 digests of name and password.
constexpr std::string_view kAccounts =
    "ADMINISTRATOR\r\n4B49644B622D0CD4D2F320C165CA6D94\r\n"
    "KOWALSKI\r\nA6DC5CB902D43A0729654358CC581768\r\n";

// Searches the whole widget tree by object name and type. A missing widget ends the test run
// through qFatal, so callers use the result without a null check.
template <typename T>
T* part(const QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) {
    qFatal("%s has no %s", qPrintable(window.objectName()), name);
  }
  return child;
}

// keyClicks adds to what is already in the field, so the old text is cleared first. The text goes
// in as key events, which lets the field change it on the way ("kowalski" becomes "KOWALSKI"). An
// empty text just leaves the field blank.
void type(const QWidget& window, const char* field, const QString& text) {
  auto* edit = part<QLineEdit>(window, field);
  edit->clear();
  QTest::keyClicks(edit, text);
}

// The click is handled before this returns, so a test can check the dialog's result or messages on
// the next line.
void click(const QWidget& window, const char* name) {
  QTest::mouseClick(part<QPushButton>(window, name), Qt::LeftButton);
}

// Takes just the labels tied to an input field by a buddy, which leaves out plain texts such as
// the header. The mnemonic "&" stays in the result.
QStringList labels(const QWidget& window) {
  QStringList texts;
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->buddy() != nullptr) {
      texts << label->text();
    }
  }
  return texts;
}

// Texts come in row order, so comparing the lists also checks where a new account lands and that a
// removed one is gone.
QStringList listed(const QWidget& window) {
  QStringList names;
  const auto* list = part<QListWidget>(window, "lbUzytkownicy");
  for (int i = 0; i < list->count(); ++i) {
    names << list->item(i)->text();
  }
  return names;
}

}  // namespace

class LoginDialogTest : public QObject {
  Q_OBJECT

 private:
  // Joins each recorded message as "caption: text", oldest first. The list grows during a test
  // until it is cleared, so last() is the newest message.
  QStringList messages() const {
    QStringList texts;
    for (const test::RecordedMessage& message : rozmowa_->messages) {
      texts << QString::fromStdString(message.caption + ": " + message.text);
    }
    return texts;
  }

  std::unique_ptr<test::TempDataRoot> root_;
  std::unique_ptr<test::ScriptedRozmowa> rozmowa_;

 private slots:
  // The account file is written after the temporary root exists. If this QVERIFY fails, Qt Test
  // skips the test function that would have followed.
  void init() {
    root_ = std::make_unique<test::TempDataRoot>();
    rozmowa_ = std::make_unique<test::ScriptedRozmowa>();
    QVERIFY(writeFileAtomically(accountFilePath(), kAccounts).isOk());
  }

  void cleanup() {
    rozmowa_.reset();
    root_.reset();
  }

  void showsItsCaptionsAndTheChallenge() {
    TFoLogin dialog(*rozmowa_);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Autoryzacja użytkownika"));
    const QString header = part<QLabel>(dialog, "lNaglowek")->text();
    QVERIFY2(header.contains("Cenzurka"), qPrintable(header));
    // The number in brackets has exactly four digits, each from 0 to 8: "(0482)" would match,
    // "(0492)" would not.
    QVERIFY2(header.contains(QRegularExpression("7\\.2\\.0\\.0 \\([0-8]{4}\\)")),
             qPrintable(header));
    QCOMPARE(labels(dialog), (QStringList{QStringLiteral("&Użytkownik"), "&Hasło"}));
    QCOMPARE(part<QLineEdit>(dialog, "eHaslo")->echoMode(), QLineEdit::Password);
    QCOMPARE(part<QPushButton>(dialog, "btnZatwierdz")->text(), QStringLiteral("&Zatwierdź"));
    QVERIFY(part<QPushButton>(dialog, "btnZatwierdz")->isDefault());
    QCOMPARE(part<QPushButton>(dialog, "btnAnuluj")->text(), QStringLiteral("&Anuluj"));
  }

  void aTypedNameLogsInInUpperCase() {
    // The stored name has to be there before the dialog is built, because the check below expects
    // it in the field already.
    QVERIFY(writeLastLogin("ADMINISTRATOR").isOk());
    TFoLogin dialog(*rozmowa_);
    dialog.show();
    QCOMPARE(part<QLineEdit>(dialog, "eOperator")->text(), QStringLiteral("ADMINISTRATOR"));
    type(dialog, "eOperator", "kowalski");
    QCOMPARE(part<QLineEdit>(dialog, "eOperator")->text(), QStringLiteral("KOWALSKI"));
    type(dialog, "eHaslo", "haslo");
    click(dialog, "btnZatwierdz");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.userName(), QStringLiteral("KOWALSKI"));
    QVERIFY(!dialog.serviceLogin());
    QCOMPARE(messages(), QStringList());
    // A successful login replaces the remembered ADMINISTRATOR with the name just used.
    QCOMPARE(readLastLogin(), std::string("KOWALSKI"));
  }

  void aWrongPasswordKeepsTheDialogOpen() {
    TFoLogin dialog(*rozmowa_);
    dialog.show();
    type(dialog, "eOperator", "KOWALSKI");
    // This is the password of the other account, so the test also shows that a password counts
    // only together with its own name.
    type(dialog, "eHaslo", "tajne");
    click(dialog, "btnZatwierdz");
    QVERIFY(dialog.isVisible());
    QCOMPARE(messages(),
             QStringList{QStringLiteral("Błąd podczas logowania: Nieprawidłowy login lub hasło.")});
    type(dialog, "eOperator", "");
    click(dialog, "btnZatwierdz");
    QVERIFY(dialog.isVisible());
    QCOMPARE(messages().last(),
             QStringLiteral("Wprowadzanie kodu: Pole Użytkownik nie może być puste!"));
    click(dialog, "btnAnuluj");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Neither the refused login nor the empty name may be remembered as the last login.
    QCOMPARE(readLastLogin(), std::string());
  }

  void aMissingAccountFileCancelsTheLogin() {
    std::filesystem::remove(accountFilePath());
    root_->writeFile("cenzurka.db1", "");
    TFoLogin dialog(*rozmowa_);
    dialog.show();
    QCOMPARE(part<QLineEdit>(dialog, "eOperator")->text(), QStringLiteral("ADMINISTRATOR"));
    type(dialog, "eHaslo", "tajne");
    click(dialog, "btnZatwierdz");
    // Unlike a wrong password, a missing account file closes the dialog as rejected. The user
    // first sees which file is missing and then the usual login error.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(messages(),
             (QStringList{
                 "Błąd krytyczny: Brak pliku " + QString::fromStdString(utf8(accountFilePath())),
                 QStringLiteral("Błąd podczas logowania: Nieprawidłowy login lub hasło.")}));
  }

  void theServiceKeyLogsInAsAdministrator() {
    QVERIFY(setServiceKey("serwis").isOk());
    TFoLogin dialog(*rozmowa_);
    dialog.show();
    // The name stays empty and the service key goes into the password field. The dialog itself
    // supplies ADMINISTRATOR as the user and marks the login as a service one.
    type(dialog, "eOperator", "");
    type(dialog, "eHaslo", "serwis");
    click(dialog, "btnZatwierdz");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.userName(), QStringLiteral("ADMINISTRATOR"));
    QVERIFY(dialog.serviceLogin());
  }

  void aUserChangesTheOwnPassword() {
    TFoZmienHaslo dialog(*rozmowa_, "KOWALSKI", false);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Zarządzanie kontami użytkowników"));
    const auto* pages = part<QTabWidget>(dialog, "pcStrony");
    QCOMPARE(pages->count(), 1);
    QCOMPARE(pages->tabText(0), QStringLiteral("Zmiana hasła"));
    // For an ordinary user the panel for new accounts is not merely hidden: it does not exist, and
    // there is a single tab.
    QCOMPARE(dialog.findChild<QWidget*>("pNowyUzytkownik"), nullptr);
    QCOMPARE(dialog.height(), 209);
    QCOMPARE(labels(dialog), (QStringList{QStringLiteral("Stare &hasło"), "&Nowe hasło",
                                          QStringLiteral("&Potwierdź nowe hasło")}));
    for (const char* field : {"eStareHaslo", "eNoweHaslo", "ePotwierdzHaslo"}) {
      QCOMPARE(part<QLineEdit>(dialog, field)->echoMode(), QLineEdit::Password);
    }

    type(dialog, "eStareHaslo", "haslo");
    type(dialog, "eNoweHaslo", "nowe");
    type(dialog, "ePotwierdzHaslo", "inne");
    click(dialog, "btnZatwierdz");
    QVERIFY(dialog.isVisible());
    // Just the confirmation is typed again. The second attempt can succeed only if the dialog kept
    // the old and the new password after the first error.
    type(dialog, "ePotwierdzHaslo", "nowe");
    click(dialog, "btnZatwierdz");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(messages(),
             (QStringList{
                 QStringLiteral("Błąd krytyczny: Nowe hasło i jego potwierdzenie nie są poprawne."),
                 QStringLiteral("Zmiana hasła: Hasło do programu zostało zmienione!")}));
    rozmowa_->messages.clear();
    // Signing in with the new password proves that the change reached the account data.
    QCOMPARE(login(*rozmowa_, "KOWALSKI", "nowe").outcome, LoginOutcome::SignedIn);
  }

  void aServiceLoginIsNotAskedForTheOldPassword() {
    TFoZmienHaslo dialog(*rozmowa_, "ADMINISTRATOR", true);
    const auto* old = part<QLineEdit>(dialog, "eStareHaslo");
    // After a service login the old password is not needed: its field is disabled and already
    // filled with a fixed text, and the change still goes through.
    QVERIFY(!old->isEnabled());
    QCOMPARE(old->echoMode(), QLineEdit::Password);
    QCOMPARE(old->text(), QStringLiteral("kusavfvsxanbj"));
    type(dialog, "eNoweHaslo", "od-nowa");
    type(dialog, "ePotwierdzHaslo", "od-nowa");
    click(dialog, "btnZatwierdz");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(login(*rozmowa_, "ADMINISTRATOR", "od-nowa").outcome, LoginOutcome::SignedIn);
  }

  void theAdministratorManagesAccounts() {
    TFoZmienHaslo dialog(*rozmowa_, "ADMINISTRATOR", false);
    dialog.show();
    auto* pages = part<QTabWidget>(dialog, "pcStrony");
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->tabText(1), QStringLiteral("Panel administratora"));
    pages->setCurrentIndex(1);
    // The height follows the current tab: 392 for the administrator's page, 209 for the password
    // page, as the switch back further down confirms.
    QCOMPARE(dialog.height(), 392);
    QCOMPARE(listed(dialog), (QStringList{"ADMINISTRATOR", "KOWALSKI"}));

    auto* panel = part<QWidget>(dialog, "pNowyUzytkownik");
    auto* zatwierdz = part<QPushButton>(dialog, "btnZatwierdz");
    // isVisible() is true only when the parents are shown too, so these checks depend on the
    // dialog.show() above.
    QVERIFY(!panel->isVisible());
    click(dialog, "btnNowy");
    QVERIFY(panel->isVisible());
    // While the panel is open, the tabs and the dialog's own buttons are locked and Enter belongs
    // to btnUtworz. Closing the panel, by creating or by cancelling, must unlock the tabs again.
    QVERIFY(!pages->isEnabled());
    QVERIFY(!zatwierdz->isEnabled());
    QVERIFY(!part<QPushButton>(dialog, "btnAnuluj")->isEnabled());
    QVERIFY(part<QPushButton>(dialog, "btnUtworz")->isDefault());
    QCOMPARE(part<QPushButton>(dialog, "btnUtworz")->text(), QStringLiteral("U&twórz konto"));
    type(dialog, "eNowyUzytkownik", "nowak");
    QCOMPARE(part<QLineEdit>(dialog, "eNowyUzytkownik")->text(), QStringLiteral("NOWAK"));
    type(dialog, "eHasloNowego", "abc");
    click(dialog, "btnUtworz");
    QVERIFY(!panel->isVisible());
    QVERIFY(pages->isEnabled());
    QVERIFY(zatwierdz->isEnabled() && zatwierdz->isDefault());
    QCOMPARE(listed(dialog), (QStringList{"ADMINISTRATOR", "KOWALSKI", "NOWAK"}));

    click(dialog, "btnNowy");
    type(dialog, "eNowyUzytkownik", "NOWAK");
    click(dialog, "btnUtworz");
    // A name that is already taken leaves the panel open, so the user can correct it or cancel.
    QVERIFY(panel->isVisible());
    QCOMPARE(messages(), QStringList{QStringLiteral(
                             "Zła nazwa użytkownika: Użytkownik o podanym haśle już istnieje!")});
    click(dialog, "btnAnulujKonto");
    QVERIFY(!panel->isVisible());
    QVERIFY(pages->isEnabled());

    // Nothing selected: nothing happens.
    click(dialog, "btnUsun");
    QVERIFY(rozmowa_->questions.empty());
    auto* list = part<QListWidget>(dialog, "lbUzytkownicy");
    list->setCurrentRow(0);
    click(dialog, "btnUsun");
    QCOMPARE(messages().last(),
             QStringLiteral("Usuwanie użytkownika: Nie można usunąć tego użytkownika!"));
    // One answer is enough: the refusal to remove ADMINISTRATOR came without a question, and the
    // count below stays at one. Row 1 is KOWALSKI.
    rozmowa_->answers = {Answer::Yes};
    list->setCurrentRow(1);
    click(dialog, "btnUsun");
    QCOMPARE(rozmowa_->questions.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(rozmowa_->questions[0].text),
             QStringLiteral("Czy chcesz usunąć konto użytkownika KOWALSKI ?"));
    QCOMPARE(messages().last(),
             QStringLiteral("Zmiana hasła: Użytkownik KOWALSKI został usunięty!"));
    QCOMPARE(listed(dialog), (QStringList{"ADMINISTRATOR", "NOWAK"}));

    pages->setCurrentIndex(0);
    QCOMPARE(dialog.height(), 209);
    pages->setCurrentIndex(1);
    // Confirming from the administrator's page works with no password typed, and the account
    // created earlier can sign in afterwards.
    click(dialog, "btnZatwierdz");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(login(*rozmowa_, "NOWAK", "abc").outcome, LoginOutcome::SignedIn);
  }
};

}  // namespace cenzurka

QTEST_MAIN(cenzurka::LoginDialogTest)
#include "login_dialog_test.moc"
