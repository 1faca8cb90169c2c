// The menu's template download against a real OpenSSH server, with the wait window and its
// "Anuluj", and the dialog of the server settings.
#include "templates/ui/template_download_action.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/ui/main_form.h"
#include "app/ui/qt_wait_window.h"
#include "platform/zip_archive.h"
#include "store/atomic_file.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "support/scripted_rozmowa.h"
#include "support/sftp_test_server.h"
#include "support/temp_data_root.h"
#include "templates/download_settings.h"
#include "templates/template_merge.h"
#include "templates/ui/download_settings_dialog.h"
#include "templates/wzory_functions.h"

namespace cenzurka {

namespace {

namespace fs = std::filesystem;

constexpr char kVersionFolder[] = "/cenzurka/7_2";

// Messages and questions scripted, the wait window the real one.
class RealWaitRozmowa : public test::ScriptedRozmowa {
 public:
  // Only the wait window is replaced; messages still land in the scripted list, where the tests
  // count them. The member is public so that the watcher in runCommand can reach the open window.
  WaitWindow& waitWindow() override { return qtWait; }
  QtWaitWindow qtWait;
};

// The marker makes a missing file fail a comparison with a readable text, distinct from an empty
// file.
std::string fileText(const fs::path& file) {
  std::string text;
  return readWholeFile(file, text) ? text : std::string("<brak pliku>");
}

// Builds a real archive in a scratch folder, reads it back and removes the folder. Any failed step
// gives an empty string. The process id in the folder name keeps parallel runs apart.
std::string packageBytes(std::size_t padding) {
  const fs::path folder =
      fs::temp_directory_path() / ("cenzurka-pakiet-ui-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  std::string pad(padding, '\0');
  // Random bytes hardly compress, so the archive stays about as large as the padding and the
  // transfer lasts long enough to be interrupted. The fixed seed yields the same bytes on each
  // run.
  std::mt19937 generator(11);
  for (char& byte : pad) {
    byte = static_cast<char>(generator());
  }
  bool written = writeFileAtomically(folder / "szablony.ini",
                                     "[Nowy]\r\nLiczbaStron=1\r\nStrona1=Nowy_1.xsl\r\n")
                     .isOk() &&
                 writeFileAtomically(folder / "Nowy_1.xsl", "nowa strona").isOk() &&
                 writeFileAtomically(folder / "tlo.gif", pad).isOk();
  {
    ZipWriter zip(folder / "wzory.zip");
    // Closing belongs to the check because it completes the archive. The enclosing block ends the
    // writer's life before the file is read back.
    written = written && zip.addFile(folder / "szablony.ini", "szablony.ini").isOk() &&
              zip.addFile(folder / "Nowy_1.xsl", "Nowy_1.xsl").isOk() &&
              zip.addFile(folder / "tlo.gif", "tlo.gif").isOk() && zip.close().isOk();
  }
  const std::string bytes = written ? fileText(folder / "wzory.zip") : std::string();
  fs::remove_all(folder);
  return bytes;
}

}  // namespace

// The server is started once for all tests, since its content does not change. The data root, the
// dialogs and the main form are rebuilt for each test, so a download cannot affect the next one.
class TemplateDownloadActionTest : public QObject {
  Q_OBJECT

 private:
  // Runs the menu command; `whileWaiting` sees the wait window each time the event loop runs
  // while one is shown.
  void runCommand(const std::function<void(TFoWaiting&)>& whileWaiting) {
    // The command keeps the event loop turning while it works, and this timer looks in every 2 ms
    // from there. It is local, so it stops before the caller's callback goes out of scope.
    QTimer watcher;
    watcher.setInterval(2);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      if (TFoWaiting* window = rozmowa_->qtWait.window()) {
        const QString message = window->findChild<QLabel*>(QStringLiteral("lProszeCzekac"))->text();
        // One message is seen on many ticks; only a change is recorded, so the list shows the
        // phases in order.
        if (seenMessages_.isEmpty() || seenMessages_.back() != message) {
          seenMessages_ << message;
        }
        // Once set, the flag stays set, so a single tick with the menu bar disabled is enough.
        menuDisabledMeanwhile_ = menuDisabledMeanwhile_ || !form_->menuBar()->isEnabled();
        whileWaiting(*window);
      }
    });
    watcher.start();
    QAction* action = form_->findChild<QAction*>(QStringLiteral("ActPobierzWzory"));
    QVERIFY(action->isEnabled());
    action->trigger();
  }

  std::unique_ptr<test::SftpTestServer> server_;
  std::unique_ptr<test::TempDataRoot> root_;
  std::unique_ptr<RealWaitRozmowa> rozmowa_;
  std::unique_ptr<TMainForm> form_;
  QStringList seenMessages_;
  bool menuDisabledMeanwhile_ = false;

 private slots:
  void initTestCase() {
    // Skipping in initTestCase skips the whole class, so a machine without the server reports no
    // failures.
    if (!test::SftpTestServer::sshdInstalled()) {
      QSKIP("OpenSSH sshd (/usr/sbin/sshd, Debian openssh-server) is not installed");
    }
    server_ = std::make_unique<test::SftpTestServer>("czsftp-ui");
    // Comparing the error with an empty text, instead of testing a flag, prints the reason when
    // the start fails.
    QCOMPARE(QString::fromStdString(server_->error()), QString());
    // 16 << 20 is 16 MiB of padding, which gives the cancelling test time to press the button.
    server_->serve(std::string(kVersionFolder) + "/wzory.zip", packageBytes(16 << 20));
    server_->serve(std::string(kVersionFolder) + "/lista.xml", "nowa lista");
    server_->serve(std::string(kVersionFolder) + "/projektowanie.xml", "nowy projekt");
    server_->serve(std::string(kVersionFolder) + "/swiadparam.ini", "[Nowy]\r\n");
  }

  void cleanupTestCase() { server_.reset(); }

  void init() {
    // The root comes first because the settings and templates below are written under it. The old
    // list is there to tell the outcomes apart: replaced after a success, restored after a cancel.
    root_ = std::make_unique<test::TempDataRoot>();
    root_->writeFile("szablony/lista.xml", "stara lista");
    QVERIFY(writeDownloadSettings({"127.0.0.1", server_->port(), server_->user(),
                                   server_->password(), server_->fingerprint()})
                .isOk());
    rozmowa_ = std::make_unique<RealWaitRozmowa>();
    form_ = std::make_unique<TMainForm>(*rozmowa_);
    // Connects the menu command to the code under test; runCommand expects its action to be
    // enabled.
    form_->registerDialog(DialogCommand::PobierzWzory, runTemplateDownload);
    form_->show();
    seenMessages_.clear();
    menuDisabledMeanwhile_ = false;
  }

  void cleanup() {
    // Taken down in the reverse order of init: the form was built on the dialogs object, and both
    // work over the data root.
    form_.reset();
    rozmowa_.reset();
    root_.reset();
  }

  void downloadsUnderTheWaitWindow() {
    runCommand([](TFoWaiting&) {});

    QCOMPARE(rozmowa_->messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(rozmowa_->messages[0].text),
             QStringLiteral("Pobieranie wzorów z Internetu zakończyło się sukcesem."));
    QCOMPARE(QString::fromStdString(rozmowa_->messages[0].caption),
             QStringLiteral("Wzory pobrane poprawnie."));
    // Both phases must have been seen: the copying of the present templates and the download
    // itself.
    QVERIFY(seenMessages_.contains(QStringLiteral("Proszę czekać - kopiowanie wzorów")));
    QVERIFY(seenMessages_.contains(QStringLiteral("Proszę czekać - pobieranie wzorów")));
    QVERIFY(menuDisabledMeanwhile_);
    QVERIFY(form_->menuBar()->isEnabled());
    QVERIFY(rozmowa_->qtWait.window() == nullptr);
    // The page count comes from LiczbaStron=1 in the packed szablony.ini, so the archive was
    // unpacked and its settings taken in.
    QCOMPARE(TWzoryFunctions::LiczbaStronWzoru("Nowy"), 1);
    QCOMPARE(fileText(underDataRoot("szablony/lista.xml")), std::string("nowa lista"));
    QVERIFY(!fs::exists(downloadFolder()));
  }

  void anulujStopsTheDownloadAndRestoresTheTemplates() {
    bool pressed = false;
    // Kept only for comparing addresses. A different window restarts the count, so ticks from an
    // earlier phase do not add to it.
    const TFoWaiting* downloading = nullptr;
    int ticks = 0;
    runCommand([&](TFoWaiting& window) {
      auto* stop = window.findChild<QPushButton*>(QStringLiteral("btnStop"));
      // Pressed as a user would: while the transfer runs, not in the instant the window opens.
      if (&window != downloading) {
        downloading = &window;
        ticks = 0;
      }
      // The counter moves only while the button is visible, so the click falls on the third such
      // tick of one window. For example, two ticks in one window and then a new window start again
      // from one. The pressed flag limits it to a single click.
      if (!pressed && stop->isVisible() && ++ticks == 3) {
        pressed = true;
        stop->click();
      }
    });

    QVERIFY(pressed);
    QCOMPARE(rozmowa_->messages.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(rozmowa_->messages[0].text),
             QStringLiteral("Pobieranie wzorów zostało przerwane."));
    QCOMPARE(QString::fromStdString(rozmowa_->messages[0].caption),
             QStringLiteral("Błąd pobierania"));
    // A cancel has a phase of its own, in which the earlier templates are put back; the old list
    // and the absent "Nowy" below show its effect.
    QVERIFY(seenMessages_.contains(QStringLiteral("Proszę czekać - odtwarzanie wzorów")));
    QVERIFY(!TWzoryFunctions::IstniejeWzor("Nowy"));
    QCOMPARE(fileText(underDataRoot("szablony/lista.xml")), std::string("stara lista"));
    QVERIFY(!fs::exists(downloadFolder()));
    QVERIFY(form_->menuBar()->isEnabled());
  }

  void settingsDialogNeverShowsThePassword() {
    TFoUstawieniaPobierania dialog(*rozmowa_);
    auto* haslo = dialog.findChild<QLineEdit*>(QStringLiteral("edHaslo"));
    QCOMPARE(haslo->echoMode(), QLineEdit::Password);
    // The field starts empty although init has stored a password.
    QCOMPARE(haslo->text(), QString());
    QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("edPort"))->value(), server_->port());

    dialog.findChild<QLineEdit*>(QStringLiteral("edAdres"))->setText(" wzory.example.pl ");
    dialog.findChild<QSpinBox*>(QStringLiteral("edPort"))->setValue(244);
    auto* odcisk = dialog.findChild<QLineEdit*>(QStringLiteral("edOdciskKlucza"));
    // Without the "SHA256:" prefix the fingerprint is refused. One message appears and nothing is
    // saved, not even the changed address, which still reads as before.
    odcisk->setText(QStringLiteral("AAAA"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnZatwierdz")),
                      Qt::LeftButton);
    QCOMPARE(rozmowa_->messages.size(), std::size_t{1});
    QCOMPARE(readDownloadSettings().adres, std::string("127.0.0.1"));

    // With the prefix the same form is accepted, and the address is stored without its surrounding
    // spaces.
    odcisk->setText(QStringLiteral("SHA256:abc"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnZatwierdz")),
                      Qt::LeftButton);
    const DownloadSettings saved = readDownloadSettings();
    QCOMPARE(saved.adres, std::string("wzory.example.pl"));
    QCOMPARE(saved.port, 244);
    QCOMPARE(saved.odciskKlucza, std::string("SHA256:abc"));
    // An empty password field keeps the stored password.
    QCOMPARE(saved.haslo, server_->password());
    // The file holds the password, so only its owner may read and write it. The mask leaves just
    // the nine ordinary permission bits to compare.
    QCOMPARE(fs::status(settingsIniPathForTest()).permissions() & fs::perms::all,
             fs::perms::owner_read | fs::perms::owner_write);
  }

 private:
  // Kept out of the slots section, because Qt Test runs private slots as tests.
  static fs::path settingsIniPathForTest() { return underDataRoot("cenzurka.ini"); }
};

}  // namespace cenzurka

QTEST_MAIN(cenzurka::TemplateDownloadActionTest)
#include "template_download_action_test.moc"
