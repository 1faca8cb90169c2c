// The database import wizards walked as a user walks them: against a private Firebird server on
// 127.0.0.1 and an embedded fixture file, with a screenshot of each step.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "exchange/ui/database_import_commands.h"
#include "exchange/ui/database_import_dialogs.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/xml_parser.h"
#include "support/firebird_test_server.h"
#include "support/import_databases.h"
#include "support/import_fixtures.h"
#include "support/temp_data_root.h"
#include "test_services.h"

namespace cenzurka {

namespace {

namespace fs = std::filesystem;

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// Runs `answer` on the modal dialog named `name` once it is shown.
void whenShown(const char* name, std::function<void(QWidget&)> answer) {
  // Has to be called before the dialog is opened, since opening it blocks the caller. The timer
  // then fires in the dialog's own event loop. Several can wait at once, each for its own object
  // name, so the order in which their dialogs appear does not matter.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, name, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->objectName() == QLatin1String(name) && modal->isVisible()) {
      // Stopped before the answer runs, because the answer may open further dialogs whose event
      // loops would fire this timer again. deleteLater() keeps the timer, and with it the running
      // lambda and its captures, alive until control is back in the loop that called it.
      timer->stop();
      timer->deleteLater();
      answer(*modal);
    }
  });
  timer->start();
}

// After a failed check inside a dialog the wizard would wait forever: its dialogs are closed.
void closeDialogsOnFailure(QObject* owner) {
  auto* timer = new QTimer(owner);
  timer->setInterval(200);
  QObject::connect(timer, &QTimer::timeout, [] {
    if (QTest::currentTestFailed()) {
      // The active modal widget is the topmost dialog, so nested wizard steps are rejected one per
      // tick, from the inside out, until the blocked calls return. The timer belongs to the test
      // object and lives as long as it does.
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
      }
    }
  });
  timer->start();
}

template <typename T>
T* part(QWidget& window, const char* name) {
  // Never returns null: a missing child ends the whole run through qFatal, with both names in the
  // message. Callers can dereference the result without a check.
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) {
    qFatal("%s has no %s", qPrintable(window.objectName()), name);
  }
  return child;
}

void click(QWidget& window, const char* name) {
  // When the button opens a modal dialog, this call returns only once that dialog has closed.
  // Answers to it have to be registered with whenShown() beforehand.
  QTest::mouseClick(part<QPushButton>(window, name), Qt::LeftButton);
}

void screenshot(QWidget& window, const char* name) {
  // Each dimension grows to the larger of hint and current size: a 600x300 window with a 500x400
  // hint becomes 600x400. The window is never made smaller.
  window.resize(window.sizeHint().expandedTo(window.size()));
  const QImage image = window.grab().toImage();
  QVERIFY(!image.isNull());
  // The picture is rendered and checked on every run, but written only when this variable names a
  // folder.
  const QString folder = qEnvironmentVariable("CENZURKA_SCREENSHOTS");
  if (!folder.isEmpty()) {
    image.save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
  }
}

// The grid row whose first or second column reads `text` (group rows show it in the first).
QTreeWidgetItem* row(QTreeWidget& grid, const QString& text) {
  // The first match in tree order wins, so `text` has to be specific enough. Group captions carry
  // a hint in front of the name, hence contains() for column 0, while the student name in column 1
  // has to match in full. No match ends the run.
  for (QTreeWidgetItemIterator it(&grid); *it != nullptr; ++it) {
    if ((*it)->text(0).contains(text) || (*it)->text(1) == text) {
      return *it;
    }
  }
  qFatal("no row %s", qPrintable(text));
}

// A press on the row's first cell, as the mouse gives it.
void press(QTreeWidget& grid, QTreeWidgetItem* item) {
  // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
  // tree itself. A group row, one with children, is pressed in its middle; a student row 8 pixels
  // from its left edge, in the cell that holds the tick.
  const QRect rect = grid.visualItemRect(item);
  QTest::mouseClick(
      grid.viewport(), Qt::LeftButton, {},
      QPoint(item->childCount() > 0 ? rect.center().x() : rect.left() + 8, rect.center().y()));
}

std::string field(const fs::path& file, const char* path) {
  TXMLParser document;
  // An unreadable file gives a marker text rather than an empty string, so a failed comparison
  // shows that the file was missing and not the field.
  return document.load(file) ? document.readField(path) : "(nie wczytano)";
}

}  // namespace

class DatabaseImportWizardTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    closeDialogsOnFailure(this);
    // A skip in initTestCase skips all the tests of the class. It comes before folder_ and server_
    // are set, which is why cleanupTestCase has to cope with both unset.
    if (!test::firebirdInstalled()) {
      QSKIP("Firebird 3 is not installed (scripts/install-deps.sh installs it)");
    }
    folder_ = test::firebirdTestFolder("cenzurka-kreator-importu");
    // The helper returns an error text, and an empty one means success. Comparing it with an empty
    // string puts the reason in the test log.
    QCOMPARE(qs(test::createFirebirdDatabase(
                 folder_ / "szkola.gdb",
                 std::string(test::kSchematCenzurki5) + std::string(test::kWierszeCenzurki5))),
             QString());
    QCOMPARE(qs(test::createFirebirdDatabase(
                 folder_ / "Uczniowie.gdb",
                 std::string(test::kSchematDziennika) + std::string(test::kWierszeDziennika))),
             QString());
    server_ = std::make_unique<test::FirebirdTestServer>(folder_ / "server");
    QCOMPARE(qs(server_->error()), QString());
  }

  void cleanupTestCase() {
    // The server is stopped before its folder and the databases are deleted. After a skip both
    // steps do nothing: server_ is null and folder_ is empty.
    server_.reset();
    if (!folder_.empty()) {
      fs::remove_all(folder_);
    }
  }

  void previousVersionThroughTheServer() {
    test::TempDataRoot root;
    test::TestServices services;
    // Set only in the innermost answer, so at the end it proves that the walk went through every
    // nested step.
    bool walked = false;
    // The steps are nested as the dialogs are: each answer registers the next one before it clicks
    // the button that opens it. Capturing by reference works because all of them run inside the
    // import call below, while these locals exist.
    whenShown("TFoImportSwiad1", [&](QWidget& step) {
      QCOMPARE(step.windowTitle(), QStringLiteral("Import danych z Cenzurki 5.4"));
      QVERIFY(!part<QComboBox>(step, "cbRodzajSerwera")->isEnabled());
      QCOMPARE(part<QLineEdit>(step, "edLogin")->text(), QStringLiteral("SYSDBA"));
      QCOMPARE(part<QLineEdit>(step, "edHaslo")->echoMode(), QLineEdit::Password);
      QVERIFY(part<QLineEdit>(step, "edAdres")->isHidden());
      // Ticked first, because the server type is disabled until non-standard settings are asked
      // for. The address field stays hidden until the connection type is changed too.
      part<QCheckBox>(step, "cbUzyjNiestandardowych")->setChecked(true);
      part<QComboBox>(step, "cbRodzajSerwera")->setCurrentIndex(1);
      part<QComboBox>(step, "cbRodzajPolaczenia")->setCurrentIndex(1);
      QVERIFY(!part<QLineEdit>(step, "edAdres")->isHidden());
      part<QLineEdit>(step, "edAdres")->setText(qs("127.0.0.1:" + std::to_string(server_->port())));
      part<QLineEdit>(step, "edBaza")->setText(qs(utf8(folder_ / "szkola.gdb")));
      // A wrong password on purpose: the error has to be reported and the step has to stay open,
      // so that the right password can be entered in the same dialog.
      part<QLineEdit>(step, "edHaslo")->setText(QStringLiteral("złe hasło"));
      screenshot(step, "import_cenzurka5_krok1");
      click(step, "btnDalej");
      QCOMPARE(services.scripted.messages.back().caption, std::string("Błąd połączenia"));
      QVERIFY(step.isVisible());
      part<QLineEdit>(step, "edHaslo")->setText(qs(server_->password()));
      whenShown("TFoImportSwiad2", [&](QWidget& step2) {
        auto& grid = *part<QTreeWidget>(step2, "grid");
        QVERIFY(row(grid, QStringLiteral("Jednostka: SP Łąka"))
                    ->text(0)
                    .startsWith(QStringLiteral("        (kliknij, aby zaznaczyć wszystkich)")));
        screenshot(step2, "import_cenzurka5_krok2");
        // The class 1b pressed: its only student is unticked; the student row of Ćwik too.
        press(grid, row(grid, QStringLiteral("Klasa: 1b")));
        // Pressing a ticked row unticks it. The group row does so for the students below it, the
        // student row for itself alone.
        press(grid, row(grid, QStringLiteral("Ćwik Jan")));
        QCOMPARE(row(grid, QStringLiteral("Opisowa Ola"))->checkState(0), Qt::Unchecked);
        QCOMPARE(row(grid, QStringLiteral("Ćwik Jan"))->checkState(0), Qt::Unchecked);
        QCOMPARE(row(grid, QStringLiteral("Żółkowska Zofia"))->checkState(0), Qt::Checked);
        int ticked = 0;
        // Counts the wizard's own data as well as the ticks on screen, since the two could drift
        // apart. With Ola and Ćwik unticked, one student is left.
        for (const WierszUcznia& w : qobject_cast<TFoImportUczniowie*>(&step2)->wiersze()) {
          ticked += w.zaznaczony ? 1 : 0;
        }
        QCOMPARE(ticked, 1);
        // This answer and the one for step 3 are both registered before the click on btnDalej,
        // because the unit type question comes up between the two steps.
        whenShown("TFoWyborJednostki", [&](QWidget& kind) {
          auto* kinds = part<QComboBox>(kind, "cbRodzajJednostki");
          kinds->setCurrentIndex(kinds->findText(QStringLiteral("Szkoła podstawowa")));
          click(kind, "btnZatwierdz");
        });
        whenShown("TFoImportSwiad3", [&](QWidget& step3) {
          auto& grid3 = *part<QTreeWidget>(step3, "grid");
          // Tried first without any template assigned: the step has to refuse and stay open.
          click(step3, "btnDalej");
          QCOMPARE(services.scripted.messageTexts().back(),
                   std::string("Należy przypisać każdemu uczniowi wzór świadectwa!"));
          // The press on the unit row picks its students, and the button then gives them the
          // template chosen in the box. Column 2 of a student row shows the result.
          press(grid3, row(grid3, QStringLiteral("Jednostka: SP Łąka")));
          auto* wzory = part<QComboBox>(step3, "cbWzorSwiadectwWspolny");
          wzory->setCurrentIndex(wzory->findText(QStringLiteral("SP/1 świadectwo promocyjne")));
          click(step3, "btnPrzypiszSwiadectwo");
          QCOMPARE(row(grid3, QStringLiteral("Żółkowska Zofia"))->text(2),
                   QStringLiteral("SP/1 świadectwo promocyjne"));
          screenshot(step3, "import_cenzurka5_krok3");
          whenShown("FoKomunikatImpOceny", [&](QWidget& question) {
            click(question, "btnTak");
            walked = true;
          });
          click(step3, "btnDalej");
        });
        click(step2, "btnDalej");
      });
      click(step, "btnDalej");
    });
    // Blocks until the wizard is finished; everything registered above happens during this call.
    QVERIFY(runImportCenzurka5(services, nullptr, {}));
    QVERIFY(walked);
    QCOMPARE(services.scripted.messageTexts().back(),
             std::string("Import danych wykonany pomyślnie"));
    const fs::path zofia = classFolder("SP Łąka", "4a") / fsPath("Żółkowska Zofia.xml");
    // The delivered template: the language in row 2, mathematics fourth.
    QCOMPARE(qs(field(zofia, "./uczen/oceny/ocena4")), QStringLiteral("celujący"));
    QCOMPARE(qs(field(zofia, "./uczen/pesel")), QStringLiteral("01230512345"));
    // Unticked students leave no trace: Ćwik has no file in the imported class 4a, and 1b, whose
    // only student was unticked, has no folder at all.
    QVERIFY(!fs::exists(classFolder("SP Łąka", "4a") / fsPath("Ćwik Jan.xml")));
    QVERIFY(!fs::exists(classFolder("SP Łąka", "1b")));
  }

  void schoolOfficeWithTheDeclension() {
    test::TempDataRoot root;
    test::TestServices services;
    // Queued up front, since the question is answered from this list and not by a whenShown()
    // dialog.
    services.scripted.answers.push_back(Answer::Yes);  // the achievements question
    whenShown("TFoImportSekret1", [&](QWidget& step) {
      QCOMPARE(part<QComboBox>(step, "cbRodzajSerwera")->currentText(), QStringLiteral("Firebird"));
      part<QCheckBox>(step, "cbUzyjNiestandardowych")->setChecked(true);
      // Only a file path is entered, with no server address or password; this import opens the
      // database file directly.
      part<QLineEdit>(step, "edBaza")->setText(qs(utf8(folder_ / "Uczniowie.gdb")));
      whenShown("TFoImportSekret2", [&](QWidget& step2) {
        screenshot(step2, "import_sekretariat_krok2");
        // Two dialogs follow step 2, and both answers have to be waiting before its btnDalej is
        // clicked.
        whenShown("TFoWyborJednostki", [&](QWidget& kind) {
          auto* kinds = part<QComboBox>(kind, "cbRodzajJednostki");
          kinds->setCurrentIndex(kinds->findText(QStringLiteral("Gimnazjum")));
          click(kind, "btnZatwierdz");
        });
        whenShown("TFoPodajOdmianeHurt", [&](QWidget& declension) {
          screenshot(declension, "import_sekretariat_odmiana");
          click(declension, "btnZatwierdz");
        });
        click(step2, "btnDalej");
      });
      click(step, "btnDalej");
    });
    QVERIFY(runImportSekret(services, nullptr, {}));
    const fs::path maria =
        classFolder("Gimnazjum _Orzeł_ nr 2_", "1A") / fsPath("Kowalska Maria Anna.xml");
    QCOMPARE(qs(field(maria, "./uczen/miejscowosc_urodzenia")), QStringLiteral("Żyrardów"));
    // The apostrophes are expected in their entity form, as the field holds them, while the Polish
    // quotation marks are plain characters.
    QCOMPARE(qs(field(maria, "./uczen/oceny/szczegolne_osiagniecia")),
             QStringLiteral("olimpiada „Łączność”;konkurs &apos;Żak&apos;"));
  }

 private:
  fs::path folder_;
  std::unique_ptr<test::FirebirdTestServer> server_;
};

}  // namespace cenzurka

QTEST_MAIN(cenzurka::DatabaseImportWizardTest)
#include "database_import_wizard_test.moc"
