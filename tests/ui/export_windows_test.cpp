/*
 * Drives the export dialogs by keyboard and mouse, from choosing a target file to checking what is
 * on disk. A click on btnDalej can open modal windows and returns only once they have closed, so
 * whenShown has to arm the handler for the next window before the key or click that opens it.
 * ScriptedRozmowa takes the place of message boxes: it gathers messages and questions and replies
 * from a list of answers. Each test works in its own temporary data root.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "exchange/ui/answers_dialog.h"
#include "exchange/ui/export_dialog.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "support/export_school.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {

namespace {

namespace fs = std::filesystem;

const std::string kUnit = "Liceum Śródmieście";
const std::string kStudent = "Żółkiewski Łukasz Jan";

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// Binary mode keeps the bytes as they are, which the CP1250 and archive checks need. A file that
// can't be opened gives an empty string.
std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs `step` on the modal dialog named `name` once it is shown (and, with a heading, only on
// the one whose heading label says so).
void whenShown(const char* name, std::function<void(QDialog&)> step) {
  // The timer fires inside the event loop of the modal window, which is how code runs while the
  // opening click is still blocked. If the window never appears, step never runs and nothing fails
  // here; the caller has to check that for itself.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, name, step] {
    auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (modal != nullptr && modal->objectName() == QLatin1String(name) && modal->isVisible()) {
      // Stopped before step runs, because step may spin the event loop and would otherwise be
      // started again on the same window. deleteLater is used since the timer is still emitting.
      timer->stop();
      timer->deleteLater();
      modal->activateWindow();
      if (!QTest::qWaitForWindowActive(modal)) {
        qWarning("%s is not active", name);
      }
      step(*modal);
    }
  });
  timer->start();
}

// Ends the program when the child is missing: a QCOMPARE in a helper would only return from the
// helper and could not keep the caller from using a null pointer.
template <typename T>
T* part(QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) {
    qFatal("%s has no %s", qPrintable(window.objectName()), name);
  }
  return child;
}

QComboBox* box(QDialog& dialog) {
  return dialog.findChild<QComboBox*>(QStringLiteral("cb_wartosc"));
}

QWidget* typingTarget(QDialog& dialog) {
  QComboBox* combo = box(dialog);
  if (combo == nullptr) {
    qFatal("no value box is open");
  }
  return combo->lineEdit();
}

// The box is looked up for every key, because Return can close one and open the next, so a kept
// pointer could be stale.
void key(QDialog& dialog, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(typingTarget(dialog), k, modifiers);
}

// Down arrow in the value box until it shows `choice`.
void choose(QDialog& dialog, const QString& choice) {
  QComboBox* combo = box(dialog);
  // The count of 10 ends the loop when the choice isn't reached, and the comparison below then
  // reports it. A box that already shows the choice gets no key.
  for (int i = 0; i < 10 && combo->currentText() != choice; ++i) {
    QTest::keyClick(combo, Qt::Key_Down);
  }
  QCOMPARE(combo->currentText(), choice);
}

void dalej(QDialog& dialog) {
  QTest::mouseClick(part<QPushButton>(dialog, "btnDalej"), Qt::LeftButton);
}

QString currentField(QDialog& dialog) {
  QTreeWidgetItem* item = part<QTreeWidget>(dialog, "ViewPozycjeListy")->currentItem();
  return item == nullptr ? QString() : item->text(0);
}

// "<brak>" marks a field that isn't in the list, as opposed to one with an empty answer. The
// iterator also visits nested rows.
QString valueOf(QDialog& dialog, const QString& field) {
  for (QTreeWidgetItemIterator it(part<QTreeWidget>(dialog, "ViewPozycjeListy")); *it; ++it) {
    if ((*it)->text(0) == field) {
      return (*it)->text(1);
    }
  }
  return QStringLiteral("<brak>");
}

}  // namespace

class ExportWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void souExportWalkedWithTheKeyboard() {
    test::TempDataRoot root;
    root.makeUnit(kUnit, {"Liceum Ogólnokształcące", true, false});
    test::makeStudentWith(root, kUnit, "3c", kStudent, test::exportedFields());
    root.makeClass(kUnit, "1a");
    const fs::path target = root.path() / "do Optivum.sou";
    test::ScriptedRozmowa rozmowa;
    QStringList asked;
    // The third argument replaces the file chooser: it notes what was asked for and returns the
    // target at once. The line edit later shows just the file name, without its folder.
    TFoEksport dialog(RodzajEksportu::Sou, rozmowa,
                      [&](QWidget*, const QString& filter, const QString& suffix, const QString&,
                          const QString& name) {
                        asked = {filter, suffix, name};
                        return qs(utf8(target));
                      });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(part<QLabel>(dialog, "lNaglowek")->text(),
             QStringLiteral("Wybierz klasy, które mają być eksportowane do Rejestru Uczniów "
                            "Optivum:"));
    QTest::mouseClick(part<QPushButton>(dialog, "BtnExpSearch"), Qt::LeftButton);
    QCOMPARE(asked, (QStringList{QStringLiteral("Pliki eksportu SOU (*.sou *.SOU)"),
                                 QStringLiteral("SOU"), QStringLiteral("Eksport.SOU")}));
    QCOMPARE(part<QLineEdit>(dialog, "eExpNazwaPliku")->text(), QStringLiteral("do Optivum.sou"));

    // Nothing ticked yet.
    QTest::mouseClick(part<QPushButton>(dialog, "btnDalej"), Qt::LeftButton);
    QCOMPARE(rozmowa.messageTexts(),
             std::vector<std::string>{"Należy zaznaczyć przynajmniej jedną klasę."});
    rozmowa.messages.clear();

    // Classes sorted by name under their unit: 1a, 3c; Space ticks 3c.
    auto* klasy = part<QTreeWidget>(dialog, "viewKlasy");
    QTreeWidgetItem* unit = klasy->topLevelItem(0);
    QCOMPARE(unit->childCount(), 2);
    QCOMPARE(unit->child(1)->text(0), QStringLiteral("3c"));
    klasy->setFocus();
    klasy->setCurrentItem(unit->child(1));
    QTest::keyClick(klasy, Qt::Key_Space);
    QCOMPARE(unit->child(1)->checkState(1), Qt::Checked);

    // Set by the handlers once their checks are through. A failed comparison in a lambda only
    // leaves that lambda, so these flags show whether each window was walked to its end.
    bool schoolsAnswered = false;
    bool studentsAnswered = false;
    whenShown("TFoPozyskajDane", [&](QDialog& questions) {
      auto* grid = part<QTreeWidget>(questions, "ViewPozycjeListy");
      QCOMPARE(currentField(questions), QStringLiteral("Typ szkoły"));
      grid->setFocus();
      // Return in the grid opens the value box, and from then on keys go to the box. There Return
      // takes the answer and opens the box of the next field.
      QTest::keyClick(grid, Qt::Key_Return);
      // Escape in a box with choices leaves the answer as it was.
      key(questions, Qt::Key_Escape);
      QCOMPARE(valueOf(questions, QStringLiteral("Typ szkoły")),
               QStringLiteral("ponadgimnazjalna"));
      QTest::keyClick(grid, Qt::Key_Return);
      key(questions, Qt::Key_Return);
      QCOMPARE(currentField(questions), QStringLiteral("REGON szkoły"));
      // Escape empties a free-text answer; "&Dalej" then stops at it.
      QTest::keyClicks(typingTarget(questions), QStringLiteral("999"));
      key(questions, Qt::Key_Escape);
      QCOMPARE(valueOf(questions, QStringLiteral("REGON szkoły")), QString());
      dalej(questions);
      QCOMPARE(rozmowa.messageTexts(), std::vector<std::string>{"Nie podano wartości"});
      QCOMPARE(currentField(questions), QStringLiteral("REGON szkoły"));
      QVERIFY(questions.isVisible());

      QTest::keyClick(grid, Qt::Key_Return);
      QTest::keyClicks(typingTarget(questions), QStringLiteral("123456785"));
      // The first Return takes the REGON; the other three accept the fields that follow as they
      // stand.
      key(questions, Qt::Key_Return);
      key(questions, Qt::Key_Return);
      key(questions, Qt::Key_Return);
      key(questions, Qt::Key_Return);
      QCOMPARE(currentField(questions), QStringLiteral("Język polski: kategoria zajęć"));
      // Three answers per subject: category, obligatory or not, and grading. They come back as
      // ktg_zaj, obowiazkowe and sposob_klas in the file. The box is fetched anew on each pass.
      for (const char* subject : {"Język polski", "Matematyka", "Wychowanie fizyczne"}) {
        // The drop-down itself once, the arrow keys in the box after.
        QComboBox* combo = box(questions);
        if (QString::fromUtf8(subject) == QStringLiteral("Język polski")) {
          key(questions, Qt::Key_Down, Qt::AltModifier);
          QTRY_VERIFY(combo->view()->isVisible());
          QCOMPARE(combo->itemText(0), QStringLiteral("język obcy"));
          QTest::keyClick(combo->view(), Qt::Key_Down);
          QTest::keyClick(combo->view(), Qt::Key_Down);
          QTest::keyClick(combo->view(), Qt::Key_Return);
          QTRY_VERIFY(!combo->view()->isVisible());
          QCOMPARE(combo->currentText(), QStringLiteral("przedmiot ogólnokształcący"));
        } else {
          choose(questions, QStringLiteral("przedmiot ogólnokształcący"));
        }
        key(questions, Qt::Key_Return);
        choose(questions, QStringLiteral("tak"));
        key(questions, Qt::Key_Return);
        choose(questions, QStringLiteral("ocena ze skali"));
        key(questions, Qt::Key_Return);
      }
      // After the last answer no further box opens, so box() gives null.
      QCOMPARE(box(questions), nullptr);
      schoolsAnswered = true;
      // Both question windows have the same name, so this is armed just before the click that
      // closes the first. Armed earlier, the timer could fire during one of the waits above and
      // run on the wrong window.
      whenShown("TFoPozyskajDane", [&](QDialog& students) {
        auto* studentGrid = part<QTreeWidget>(students, "ViewPozycjeListy");
        studentGrid->setFocus();
        QTest::keyClick(studentGrid, Qt::Key_Return);
        for (int i = 0; i < 4; ++i) {
          key(students, Qt::Key_Return);
        }
        QCOMPARE(currentField(students),
                 QStringLiteral("Indywidualny program dla jednego z przedmiotów"));
        choose(students, QStringLiteral("tak"));
        whenShown("TFoEksport", [](QDialog& picker) {
          QCOMPARE(part<QLabel>(picker, "lNaglowek")->text(),
                   QStringLiteral("Zaznacz przedmioty dla których uczeń Żółkiewski Łukasz Jan ma "
                                  "indywidualny tok nauki."));
          auto* subjects = part<QTreeWidget>(picker, "viewKlasy");
          QCOMPARE(subjects->topLevelItemCount(), 3);
          subjects->setFocus();
          // From the first subject two steps down lead to the third, Wychowanie fizyczne; Space
          // ticks it and Return confirms.
          QTest::keyClick(subjects, Qt::Key_Down);
          QTest::keyClick(subjects, Qt::Key_Down);
          QTest::keyClick(subjects, Qt::Key_Space);
          QTest::keyClick(subjects, Qt::Key_Return);
        });
        key(students, Qt::Key_Return);
        // The row for the ticked subject comes from the picker, so it is polled for until the
        // answer shows up.
        QTRY_COMPARE(valueOf(students, QStringLiteral("Indywidualny program dla: Wychowanie "
                                                      "fizyczne")),
                     QStringLiteral("tak"));
        // A screenshot is saved only when the variable names a folder.
        const QString folder = qEnvironmentVariable("CENZURKA_SCREENSHOTS");
        if (!folder.isEmpty()) {
          students.grab().save(folder + QStringLiteral("/sou_export_answers.png"));
        }
        studentsAnswered = true;
        dalej(students);
      });
      dalej(questions);
    });
    rozmowa.messages.clear();
    QTest::mouseClick(part<QPushButton>(dialog, "btnDalej"), Qt::LeftButton);
    QVERIFY(schoolsAnswered);
    QVERIFY(studentsAnswered);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(
        rozmowa.messageTexts(),
        (std::vector<std::string>{"Nie podano wartości", "Eksport danych przebiegł pomyślnie!"}));
    const std::string file = cp1250ToUtf8(read(target));
    QVERIFY(file.find("regon=\"123456785\"") != std::string::npos);
    // One unbroken piece of text checks the order of the attributes too. indyw_prog="tak" comes
    // from the subject ticked in the picker.
    QVERIFY(file.find("nazwa_zajec=\"Wychowanie fizyczne\" ktg_zaj=\"przedmiot ogólnokształcący\" "
                      "obowiazkowe=\"tak\" sposob_klas=\"ocena ze skali\" wartosc=\"5\" "
                      "nazwa_oceny=\"bardzo dobry\" indyw_prog=\"tak\"") != std::string::npos);
  }

  void cancelledQuestionsLeaveTheExportDialogOpen() {
    test::TempDataRoot root;
    test::makeStudentWith(root, "SP Łąka", "2b", "Nowak Jan", {});
    const fs::path target = root.path() / "Eksport.EDU";
    test::ScriptedRozmowa rozmowa;
    TFoEksport dialog(RodzajEksportu::Sou, rozmowa,
                      [&](QWidget*, const QString&, const QString&, const QString&,
                          const QString&) { return qs(utf8(target)); });
    dialog.show();
    QTest::mouseClick(part<QPushButton>(dialog, "BtnExpSearch"), Qt::LeftButton);
    part<QTreeWidget>(dialog, "viewKlasy")
        ->topLevelItem(0)
        ->child(0)
        ->setCheckState(1, Qt::Checked);
    // Cancelling has to abort the whole export: one failure message, no file on disk, and the
    // dialog still open for another try.
    whenShown("TFoPozyskajDane", [](QDialog& questions) {
      QTest::mouseClick(part<QPushButton>(questions, "btnAnuluj"), Qt::LeftButton);
    });
    QTest::mouseClick(part<QPushButton>(dialog, "btnDalej"), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(rozmowa.messages.size(), size_t{1});
    QCOMPARE(rozmowa.messages[0].text, std::string(kSouNiepowodzenie));
    QCOMPARE(rozmowa.messages[0].caption, std::string("Błąd eksportu"));
    QVERIFY(!onDiskAt(target));
  }

  void classExportAsksBeforeReplacingAFile() {
    test::TempDataRoot root;
    test::makeStudentWith(root, "SP Łąka", "2b", "Nowak Jan", {});
    const fs::path target = root.path() / "Eksport.EXP";
    // The temporary stream closes at the end of this statement, so the old content is written
    // before the dialog looks for the file.
    std::ofstream(target) << "poprzedni";
    test::ScriptedRozmowa rozmowa;
    TFoEksport dialog(RodzajEksportu::Klasy, rozmowa,
                      [&](QWidget*, const QString&, const QString&, const QString&,
                          const QString&) { return qs(utf8(target)); });
    dialog.show();
    QCOMPARE(part<QLineEdit>(dialog, "eExpNazwaPliku")->text(), QStringLiteral("Eksport.EXP"));
    QCOMPARE(part<QLabel>(dialog, "lNaglowek")->text(),
             QStringLiteral("Wybierz klasy, które mają być eksportowane:"));
    QTest::mouseClick(part<QPushButton>(dialog, "BtnExpSearch"), Qt::LeftButton);
    part<QTreeWidget>(dialog, "viewKlasy")
        ->topLevelItem(0)
        ->child(0)
        ->setCheckState(1, Qt::Checked);
    // The first click gets No, which leaves the dialog open and the file as it was; the second
    // gets Yes and replaces it. Two questions prove that the earlier No isn't remembered.
    rozmowa.answers = {Answer::No, Answer::Yes};
    QTest::mouseClick(part<QPushButton>(dialog, "btnDalej"), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(read(target), std::string("poprzedni"));
    QTest::mouseClick(part<QPushButton>(dialog, "btnDalej"), Qt::LeftButton);
    QCOMPARE(rozmowa.questions.size(), size_t{2});
    QCOMPARE(rozmowa.messageTexts(),
             std::vector<std::string>{"Eksport danych przebiegł pomyślnie!"});
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // PK are the opening bytes of a ZIP archive, so the old text is really gone.
    QVERIFY(read(target).starts_with("PK"));
  }

 private:
  // The error_code overload returns false where the other would throw. Being private but not a
  // slot, it isn't run as a test.
  static bool onDiskAt(const fs::path& file) {
    std::error_code error;
    return fs::exists(file, error);
  }
};

}  // namespace cenzurka

QTEST_MAIN(cenzurka::ExportWindowsTest)
#include "export_windows_test.moc"
