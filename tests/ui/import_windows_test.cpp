/*
 * Runs the import commands from file to result: an input file goes in through a replaced file
 * chooser, the dialogs are answered by timers, and the class folders, settings and messages are
 * checked afterwards. A modal dialog blocks the import call in its own event loop, so each answer
 * must be set up before the import starts and runs while that call is still on the stack. Five
 * tests call the import functions directly, and two trigger the menu action of the main form with
 * a handler registered by the test.
 */
#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>

#include "app/ui/main_form.h"
#include "app/ui/program_windows.h"
#include "exchange/ui/import_commands.h"
#include "filling/declension.h"
#include "platform/zip_archive.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/xml_parser.h"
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
  // The timer has no parent and frees itself once its dialog has been answered. Because it looks
  // for one object name, several can wait at the same time, each for its own dialog.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, name, answer] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal->objectName() == QLatin1String(name) && modal->isVisible()) {
      // Stopped before the answer runs, since an answer may spin the event loop again and must not
      // be given twice. deleteLater is needed because this code runs inside the timer's own
      // signal.
      timer->stop();
      timer->deleteLater();
      answer(*modal);
    }
  });
  timer->start();
}

// Finds a child at any depth. One with the right name but another type counts as missing too, and
// a missing child ends the program, so callers use the result without a null check.
template <typename T>
T* part(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) {
    qFatal("%s has no %s", qPrintable(window.objectName()), name);
  }
  return child;
}

void click(QWidget& window, const char* name) {
  QTest::mouseClick(part<QPushButton>(window, name), Qt::LeftButton);
}

// Makes a chooser that shows no dialog and always picks the given file. The path is copied into
// it, but the filter is a pointer, so the caller's string must outlive the import; it receives the
// file filter the import asked for.
ImportFileChooser returning(const fs::path& file, QString* filter = nullptr) {
  return [file, filter](QWidget*, const QString& asked, const QString&, const QString&) {
    if (filter != nullptr) {
      *filter = asked;
    }
    return qs(utf8(file));
  };
}

}  // namespace

// Each test creates its data root first, before the services or the form. The answers capture
// locals by reference, which holds because they run during the import call in the same function.
class ImportWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void eduImportThroughTheAssignmentDialog() {
    test::TempDataRoot root;
    root.makeUnit("SP 1");
    root.makeUnit("SP 2");
    const fs::path file = root.path() / "dane.EDU";
    // Two schools are written so that the choice matters: only the second one, with class 1b, is
    // picked in the dialog.
    std::ofstream(file, std::ios::binary)
        << R"(<DANE><SZKOLA nazwa="Szkoła Podstawowa nr 1 w Łodzi"><KLASA poziom="3" oznaczenie="a"><UCZEN nazwisko="Nowak" imie="Jan"/></KLASA></SZKOLA>
<SZKOLA nazwa="Filia w Zgierzu"><KLASA poziom="1" oznaczenie="b"><UCZEN nazwisko="Lis" imie="Ewa"/></KLASA></SZKOLA></DANE>)";
    test::TestServices services;
    QString filter;
    bool answered = false;
    whenShown("TFoImportEduPrzypisanie", [&](QWidget& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Wybór jednostki do importu"));
      auto* schools = part<QComboBox>(dialog, "cbXMLJednostki");
      auto* units = part<QComboBox>(dialog, "cbJednostki");
      QCOMPARE(schools->count(), 2);
      // The unit box starts on its first entry, but the school still has to be chosen.
      QCOMPARE(units->currentIndex(), 0);
      click(dialog, "btnZatwierdz");  // no school chosen yet
      QCOMPARE(services.scripted.messageTexts().back(), std::string("Musisz wybrać jednostkę!"));
      schools->setCurrentIndex(1);
      units->setCurrentIndex(units->findText(QStringLiteral("SP 2")));
      const QImage image = dialog.grab().toImage();
      QVERIFY(!image.isNull());
      const QString folder = qEnvironmentVariable("CENZURKA_SCREENSHOTS");
      // The picture is saved only when the environment names a folder; an ordinary run just checks
      // that the dialog can be drawn.
      if (!folder.isEmpty()) {
        image.save(folder + QStringLiteral("/edu_assignment_dialog.png"));
      }
      click(dialog, "btnZatwierdz");
      // A failed check in here leaves only this lambda, not the test, so the flag shows the outer
      // function that the answer got to its end.
      answered = true;
    });
    QVERIFY(runEduImport(services, nullptr, returning(file, &filter)));
    QVERIFY(answered);
    QCOMPARE(filter, QStringLiteral("Pliki EDU (*.EDU *.edu)"));
    // Level "1" and mark "b" give the folder 1b, and the file is named surname first. The school
    // not chosen must leave no class 3a in SP 1.
    QVERIFY(fs::exists(classFolder("SP 2", "1b") / "Lis Ewa.xml"));
    QVERIFY(!fs::exists(classFolder("SP 1", "3a")));
    QCOMPARE(services.scripted.messageTexts().back(),
             std::string("Import uczniów z formatu EDU wykonany pomyślnie."));
  }

  void souImportAsksTheKindOfANewUnit() {
    test::TempDataRoot root;
    const fs::path file = root.path() / "dane.sou";
    // The text is converted so that its bytes agree with the windows-1250 declaration; left as
    // UTF-8, the Polish letters would be read wrongly.
    std::ofstream(file, std::ios::binary) << utf8ToCp1250(
        R"(<?xml version="1.0" encoding="windows-1250"?><DANE><UCZEN nazwisko="Żak" imie="Ola"><SZKOLA skrot="Technikum Łączności"><MIEJSCE poziom="2" symbol="t"/></SZKOLA></UCZEN></DANE>)");
    test::TestServices services;
    whenShown("TFoWyborJednostki", [&](QWidget& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Wybór rodzaju jednostki"));
      // Confirming without a kind only gives a message, and the dialog stays open for the next
      // steps.
      click(dialog, "btnZatwierdz");
      QCOMPARE(services.scripted.messageTexts().back(),
               std::string("Należy wybrać rodzaj jednostki."));
      dialog.close();  // only "Zatwierdź" ends it
      QVERIFY(dialog.isVisible());
      auto* kinds = part<QComboBox>(dialog, "cbRodzajJednostki");
      QCOMPARE(kinds->count(), 15);
      kinds->setCurrentIndex(kinds->findText(QStringLiteral("Technikum")));
      click(dialog, "btnZatwierdz");
    });
    bool ended = false;
    // The last argument is called by the import itself, before it returns, so the flag can be
    // checked straight away.
    QVERIFY(runSouImport(services, nullptr, returning(file), [&] { ended = true; }));
    QVERIFY(ended);
    // No unit was made beforehand, so both the settings and the class 2t (level 2, symbol t) come
    // from the import.
    QCOMPARE(readUnitSettings("Technikum Łączności").rodzajSzkoly, std::string("Technikum"));
    QVERIFY(fs::exists(classFolder("Technikum Łączności", "2t") / "Żak Ola.xml"));
  }

  void eduImportFromTheMenuEndsOnTheUnits() {
    test::TempDataRoot root;
    root.makeUnit("SP 1");
    const fs::path file = root.path() / "dane.EDU";
    std::ofstream(file, std::ios::binary)
        << R"(<DANE><SZKOLA nazwa="S"><KLASA poziom="3" oznaczenie="a"><UCZEN nazwisko="Nowak" imie="Jan"/></KLASA></SZKOLA></DANE>)";
    test::ScriptedRozmowa rozmowa;
    TMainForm form(rozmowa);
    registerProgramWindows(form);
    // The menu actions are checked after the program's windows were registered with the form.
    for (const char* name : {"ActImportDyskietka", "ActImportEdu", "ActImportSOU"}) {
      QVERIFY2(form.findChild<QAction*>(QLatin1String(name))->isEnabled(), name);
    }
    // The same command with a file chosen by the test instead of the file dialog.
    form.registerDialog(DialogCommand::ImportEdu,
                        [&](MainWindowServices& services, QWidget* parent) {
                          return runEduImport(services, parent, returning(file));
                        });
    whenShown("TFoImportEduPrzypisanie", [&](QWidget& dialog) {
      // Only the school is chosen. The unit box is left as it opened, and SP 1 is the only unit
      // there is.
      part<QComboBox>(dialog, "cbXMLJednostki")->setCurrentIndex(0);
      click(dialog, "btnZatwierdz");
    });
    // trigger returns after the whole import, dialog included, so the results can be checked on
    // the next line.
    form.findChild<QAction*>(QStringLiteral("ActImportEdu"))->trigger();
    QVERIFY(fs::exists(classFolder("SP 1", "3a") / "Nowak Jan.xml"));
    QCOMPARE(rozmowa.messageTexts().back(),
             std::string("Import uczniów z formatu EDU wykonany pomyślnie."));
    // After the import the main window has to show the list of units.
    QVERIFY(form.currentFrameKind() == FrameKind::Jednostki);
  }

  void classImportDialogBrowsesAndImports() {
    test::TempDataRoot root;
    const fs::path archive = root.path() / "kopia klas.EXP";
    {
      // The student is made under a second data root that lives only in this block, so the class
      // reaches the import through the archive alone.
      test::TempDataRoot source;
      source.makeStudent("ZS", "1a", "Nowak Jan");
      ZipWriter writer(archive);
      QVERIFY(writer.addTree(underDataRoot(kSwiadectwa), ""));
      // A zip's directory is written at its end, so the archive has to be closed before anything
      // reads it.
      QVERIFY(writer.close());
    }
    test::TestServices services;
    whenShown("TFoImport", [&](QWidget& dialog) {
      QCOMPARE(part<QLineEdit>(dialog, "eImpNazwaPliku")->text(), QStringLiteral("Eksport.EXP"));
      click(dialog, "btnDalej");  // no such file at the start
      QCOMPARE(services.scripted.messageTexts().back(),
               std::string("Podany plik eksportu nie istnieje na dysku."));
      // The search button calls the replaced chooser, and the path it returns is split between the
      // name box and the folder box.
      click(dialog, "BtnImpSearch");
      QCOMPARE(part<QLineEdit>(dialog, "eImpNazwaPliku")->text(), QStringLiteral("kopia klas.EXP"));
      // Joining an empty name adds a trailing separator, so the folder is expected to end with
      // one.
      QCOMPARE(part<QLineEdit>(dialog, "eImpSciezkaPliku")->text(), qs(utf8(root.path() / "")));
      click(dialog, "btnDalej");
    });
    QVERIFY(runClassImport(services, nullptr, returning(archive)));
    QVERIFY(fs::exists(classFolder("ZS", "1a") / "Nowak Jan.xml"));
  }
  void recruitmentImportFromTheMenu() {
    test::TempDataRoot root;
    const fs::path workbook =
        fs::path(CENZURKA_SOURCE_DATA_DIR) / ".." / "tests" / "fixtures" / "nabor_gimnazjum.xls";
    test::ScriptedRozmowa rozmowa;
    TMainForm form(rozmowa);
    registerProgramWindows(form);
    for (const char* name : {"actImportQNT", "ActImportHermes", "actImportNabor"}) {
      QVERIFY2(form.findChild<QAction*>(QLatin1String(name))->isEnabled(), name);
    }
    QString filter;
    // Registered after the program's own windows, so that the menu action runs this handler with
    // the fixture and notes the filter.
    form.registerDialog(DialogCommand::ImportNabor,
                        [&](MainWindowServices& services, QWidget* parent) {
                          return runNaborImport(services, parent, returning(workbook, &filter));
                        });
    bool answered = false;
    whenShown("TFoNazwaJednostki", [&](QWidget& dialog) {
      QCOMPARE(dialog.windowTitle(), QStringLiteral("Wybór rodzaju nowej jednostki"));
      // The dialog is confirmed three times: with no name, with a name but no kind, and with both.
      // The order of the messages shows that the name is checked before the kind.
      click(dialog, "btnZatwierdz");
      QCOMPARE(rozmowa.messageTexts().back(), std::string("Należy wpisać nazwę jednostki."));
      // The quotes are put in on purpose: the dialog takes them, but each becomes an underscore in
      // the folder name, giving SP nr 3 _Łąka_.
      part<QLineEdit>(dialog, "eNazwaJednostki")->setText(QStringLiteral("SP nr 3 \"Łąka\""));
      click(dialog, "btnZatwierdz");
      QCOMPARE(rozmowa.messageTexts().back(), std::string("Należy wybrać rodzaj jednostki."));
      auto* kinds = part<QComboBox>(dialog, "cbRodzajJednostki");
      kinds->setCurrentIndex(kinds->findText(QStringLiteral("Szkoła podstawowa")));
      const QString folder = qEnvironmentVariable("CENZURKA_SCREENSHOTS");
      if (!folder.isEmpty()) {
        dialog.grab().save(folder + QStringLiteral("/unit_name_dialog.png"));
      }
      click(dialog, "btnZatwierdz");
      answered = true;
    });
    form.findChild<QAction*>(QStringLiteral("actImportNabor"))->trigger();
    QVERIFY(answered);
    QCOMPARE(filter, QStringLiteral("Pliki eksportu Naboru (*.xls *.XLS)"));
    QVERIFY(fs::exists(classFolder("SP nr 3 _Łąka_", "1a") / "Kowalska Maria.xml"));
    // The settings are found under the changed name, the same one as the folder.
    QCOMPARE(readUnitSettings("SP nr 3 _Łąka_").rodzajSzkoly, std::string("Szkoła podstawowa"));
    QCOMPARE(rozmowa.messageTexts().back(), std::string("Import wykonany pomyślnie."));
    QVERIFY(form.currentFrameKind() == FrameKind::Jednostki);
  }

  void hermesImportAsksDeclensionLevelAndKind() {
    test::TempDataRoot root;
    const fs::path file = root.path() / "hermes.xml";
    // The bytes are windows-1250 and the file has no XML declaration to say so, yet the Polish
    // names must still come out right.
    std::ofstream(file, std::ios::binary) << utf8ToCp1250(
        R"(<S nazwa="Gimnazjum w Łasku"><O nazwa="c"><U nazwisko="Wróbel" imie="Igor">)"
        R"(<G nazwa="Dane osobowe"><D nazwa="Miejsce ur.">Łask</D></G></U></O></S>)");
    test::TestServices services;
    whenShown("TFoPodajOdmianeHurt", [&](QWidget& dialog) {
      auto* grid = part<QTableWidget>(dialog, "gridOdmiana");
      // One place of birth in the file gives one row: the first column holds the name as read, the
      // second takes its inflected form.
      QCOMPARE(grid->rowCount(), 1);
      QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Łask"));
      grid->item(0, 1)->setText(QStringLiteral("Łasku"));
      click(dialog, "btnZatwierdz");
    });
    whenShown("TFoPytanieOPoziom", [&](QWidget& dialog) {
      QCOMPARE(dialog.windowTitle(),
               QStringLiteral("Podaj poziom klasy dla importowanych uczniów"));
      auto* level = part<QSpinBox>(dialog, "sePoziom");
      QCOMPARE(level->value(), 3);
      QCOMPARE(level->maximum(), 20);
      // One step up from the proposed 3 gives level 4, which together with the mark "c" makes the
      // class 4c checked below.
      level->stepUp();
      click(dialog, "btnZatwierdz");
    });
    whenShown("TFoWyborJednostki", [&](QWidget& dialog) {
      // Entry 1 is Gimnazjum, as the settings read at the end confirm.
      part<QComboBox>(dialog, "cbRodzajJednostki")->setCurrentIndex(1);
      click(dialog, "btnZatwierdz");
    });
    QString filter;
    QVERIFY(runHermesImport(services, nullptr, returning(file, &filter)));
    QCOMPARE(filter, QStringLiteral("Pliki Hermesa (*.xml *.XML)"));
    // The typed form is kept for later look-ups, and the student's file holds it in place of the
    // name that was imported.
    QCOMPARE(locativeOf("Łask"), std::string("Łasku"));
    TXMLParser doc;
    QVERIFY(doc.load(classFolder("Gimnazjum w Łasku", "4c") / "Wróbel Igor.xml"));
    QCOMPARE(doc.readField("./uczen/miejscowosc_urodzenia"), std::string("Łasku"));
    QCOMPARE(readUnitSettings("Gimnazjum w Łasku").rodzajSzkoly, std::string("Gimnazjum"));
  }

  void qntImportAsksTheUnitNameAndEndsTheProgram() {
    test::TempDataRoot root;
    std::string cells;
    // The row has 23 cells, and four of them are filled: surname in 2, first name in 3, the unit's
    // code in 21 and the class in 23.
    for (int n = 1; n <= 23; ++n) {
      cells += "<TD>" +
               std::string(n == 2    ? "Nowak"
                           : n == 3  ? "Jan"
                           : n == 21 ? "K7"
                           : n == 23 ? "2b"
                                     : "") +
               "</TD>";
    }
    const fs::path file = root.path() / "qnt.html";
    // Two short rows come before the student's row, and the file breaks off in the middle of the
    // closing table tag; the student must be read all the same.
    std::ofstream(file, std::ios::binary)
        << "<html><title>q</title><TABLE><TR><TD>t</TD></TR><TR><TD>n</TD></TR><TR>" + cells +
               "</TR></T\r\n";
    test::TestServices services;
    whenShown("inputNazwaPlacowki", [&](QWidget& dialog) {
      // The cast is unchecked and relies on the object name, which only the input dialog is
      // expected to carry.
      auto& box = static_cast<QInputDialog&>(dialog);
      QCOMPARE(box.windowTitle(), QStringLiteral("Nazwa placówki"));
      QCOMPARE(box.labelText(), QStringLiteral("Podaj nazwę placówki K7"));
      QCOMPARE(box.textValue(), QStringLiteral("K7"));
      // The code K7 is proposed as the name. Typing another one shows that the folder follows the
      // answer and not the code in the file.
      box.setTextValue(QStringLiteral("Szkoła Podstawowa nr 7"));
      box.accept();
    });
    whenShown("TFoWyborJednostki", [&](QWidget& dialog) {
      part<QComboBox>(dialog, "cbRodzajJednostki")->setCurrentIndex(0);
      click(dialog, "btnZatwierdz");
    });
    bool ended = false;
    QString filter;
    QVERIFY(runQntImport(services, nullptr, returning(file, &filter), [&] { ended = true; }));
    QVERIFY(ended);
    QCOMPARE(filter, QStringLiteral("Pliki programu QNT (*.html *.HTML)"));
    QVERIFY(fs::exists(classFolder("Szkoła Podstawowa nr 7", "2b") / "Nowak Jan.xml"));
  }
};

}  // namespace cenzurka

QTEST_MAIN(cenzurka::ImportWindowsTest)
#include "import_windows_test.moc"
