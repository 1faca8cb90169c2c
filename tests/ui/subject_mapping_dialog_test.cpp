/*
 * Drives the subject mapping dialog through its widgets and checks the outcome in the student's
 * XML file on disk. Apart from the pure menu placement check, each test builds a MappingFixture,
 * which makes a unit, a student, a bound certificate and three gradebook entries. Two tests
 * prepare the mapping state, open the dialog on it and confirm; two others start from the filling
 * view, where a modal dialog blocks the triggering call and a timer queued beforehand has to
 * operate it.
 */
#include "filling/ui/subject_mapping_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "filling/subject_names.h"
#include "filling/bulk_filling.h"
#include "filling/ui/filling_frame.h"
#include "filling/ui/term_dialogs.h"
#include "registry/students.h"
#include "store/settings.h"
#include "store/xml_parser.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"

namespace cenzurka::test {

namespace {

constexpr const char* kCertificate = "SP/1 świadectwo promocyjne";

// A student of the delivered certificate with three gradebook subjects.
struct MappingFixture {
  // The steps build on each other: the student is made in an existing unit, the template is bound
  // to the student's file, and the grades go in last. Failures use qFatal because a QVERIFY here
  // would leave only the constructor and let the test run on with a half-built student.
  MappingFixture() {
    root.makeUnit("Szkoła Podstawowa nr 5", UnitSettings{"Szkoła podstawowa", true, false});
    file = root.makeStudent("Szkoła Podstawowa nr 5", "4a", "Kowalski Adam");
    if (!assignCertificateTemplate(file, kCertificate, services.scripted)) {
      qFatal("cannot bind the template");
    }
    write({{"przedmiot_dziennik1", "Matematyka"},
           {"ocena_dziennik1", "5"},
           {"id_przedmiot_dziennik1", "10"},
           {"przedmiot_dziennik2", "Fizyka"},
           {"ocena_dziennik2", "4.5"},
           {"id_przedmiot_dziennik2", "11"},
           {"przedmiot_dziennik3", "Religia"},
           {"ocena_dziennik3", "6"},
           {"id_przedmiot_dziennik3", "12"}});
    state.document = file;
    state.page = gradePageOf(kCertificate);
    state.message = "Import ocen dla ucznia Kowalski Adam";
  }

  // Loads the whole document, changes the named fields and saves it again, so fields written
  // earlier stay. nameEditorBindsSubjects relies on this to add grades beside the gradebook
  // entries.
  void write(const std::vector<std::pair<std::string, std::string>>& fields) const {
    TXMLParser document;
    if (!document.load(file)) {
      qFatal("cannot load the student");
    }
    for (const auto& [name, value] : fields) {
      document.writeField("./uczen/oceny/" + name, value);
    }
    if (!document.save(file)) {
      qFatal("cannot save the student");
    }
  }

  // Reads the file afresh, so a check sees what was really saved and not what the dialog holds in
  // memory. The marker text keeps a failed load from passing for an empty field.
  std::string read(std::string_view name) const {
    TXMLParser document;
    return document.load(file) ? document.readField("./uczen/oceny/" + std::string(name))
                               : std::string("(not loaded)");
  }

  // Members are destroyed in reverse order, so the data root outlives the services and the state
  // that work on its files.
  TempDataRoot root;
  TestServices services;
  std::filesystem::path file;
  PowiazaniePrzedmiotow state;
};

// Compares the full caption, so "Pozycja 1" does not match "Pozycja 14". A missing item gives
// nullptr, which is how a test proves that a position is not offered.
QAction* menuItem(QMenu* menu, const QString& caption) {
  for (QAction* action : menu->actions()) {
    if (action->text() == caption) {
      return action;
    }
  }
  return nullptr;
}

// Releases the mouse over a cell, as the user picks it.
void clickCell(QTableWidget* grid, int row, int column) {
  // The rectangle is in viewport coordinates, so the click has to go to the viewport and not to
  // the grid itself. The cell must already hold an item and the dialog must be laid out.
  const QRect cell = grid->visualItemRect(grid->item(row, column));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

}  // namespace

class SubjectMappingDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void menuOpensBesideThePointer();
  void gradesChosenFromTheMenuReachTheCertificate();
  void nameEditorBindsSubjects();
  void fillingViewRunsTheDialogForTheSelectedStudent();
  void bulkTransferEndsOnTheSheetPageOfTheColumn();
};

void SubjectMappingDialogTest::menuOpensBesideThePointer() {
  const QRect screen(0, 0, 1000, 800);
  const QSize menu(100, 300);
  // With room on both sides the corner of the menu stays at the pointer.
  QCOMPARE(positionMenuPlace({100, 100}, menu, screen), QPoint(100, 100));
  // 900 + 100 just reaches the screen width of 1000, and the menu already flips to the left of the
  // pointer: 900 - 100 = 800.
  QCOMPARE(positionMenuPlace({900, 100}, menu, screen), QPoint(800, 100));
  // The vertical axis flips on its own: 700 + 300 passes 800, so the top becomes 700 - 300 = 400.
  // Pushing the menu back to the edge would give 500 instead.
  QCOMPARE(positionMenuPlace({100, 700}, menu, screen), QPoint(100, 400));
  QCOMPARE(positionMenuPlace({900, 700}, menu, screen), QPoint(800, 400));
}

void SubjectMappingDialogTest::gradesChosenFromTheMenuReachTheCertificate() {
  MappingFixture f;
  QVERIFY(f.state.importujOceny());
  TFoPowiazaniePrzedmiotow dialog(f.state, f.services.scripted);
  dialog.show();
  // Clicks are aimed by cell geometry, which is only dependable once the window is on screen.
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Import ocen z programu DziennikKRV"));
  QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lKomunikat"))->text(),
           QStringLiteral("Import ocen dla ucznia Kowalski Adam"));
  auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("przedmioty"));
  auto* menu = dialog.findChild<QMenu*>(QStringLiteral("pm1"));
  QCOMPARE(grid->rowCount(), 3);
  // The gradebook holds "4.5" for this row; the grid shows 4, and the certificate later gets
  // "dobry".
  QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("4"));

  // The third choice is a named position, not a numbered one: its cell shows "Religia" and its
  // grade lands in ocena_religia.
  const std::vector<std::pair<int, QString>> choices = {{0, QStringLiteral("Pozycja 1")},
                                                        {1, QStringLiteral("Pozycja 2")},
                                                        {2, QStringLiteral("Pozycja: Religia")}};
  for (const auto& [row, caption] : choices) {
    clickCell(grid, row, 1);
    QTRY_VERIFY(menu->isVisible());
    QVERIFY(menuItem(menu, QStringLiteral("Pozycja 14")) != nullptr);
    QVERIFY(menuItem(menu, QStringLiteral("Pozycja 15")) == nullptr);
    // Row 0 has taken position 1 by now, so the later rows must find it disabled; one position
    // cannot serve two subjects.
    if (row > 0) {
      QVERIFY(!menuItem(menu, QStringLiteral("Pozycja 1"))->isEnabled());
    }
    QAction* item = menuItem(menu, caption);
    QVERIFY(item->isEnabled());
    item->trigger();
    // Triggering an action from code does not close the popup. Left open, it would satisfy the
    // next round's visibility check without the click having opened it.
    menu->hide();
  }
  QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("1"));
  QCOMPARE(grid->item(2, 1)->text(), QStringLiteral("Religia"));

  const QString folder = qEnvironmentVariable("CENZURKA_SCREENSHOTS");
  const QImage image = dialog.grab().toImage();
  QVERIFY(!image.isNull());
  // The picture is kept only when the environment names a folder; otherwise rendering it is the
  // whole check.
  if (!folder.isEmpty()) {
    image.save(folder + QStringLiteral("/subject_mapping_dialog.png"));
  }

  dialog.findChild<QPushButton*>(QStringLiteral("btnZatwierdz"))->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  // Grades are stored as words: 5 gives "bardzo dobry", 4.5 gives "dobry" and 6 gives "celujący".
  QCOMPARE(f.read("ocena1"), std::string("bardzo dobry"));
  QCOMPARE(f.read("ocena2"), std::string("dobry"));
  QCOMPARE(f.read("ocena_religia"), std::string("celujący"));
}

void SubjectMappingDialogTest::nameEditorBindsSubjects() {
  MappingFixture f;
  f.write({{"ocena1", "dobry"}, {"ocena2", "bardzo dobry"}});
  // Switches the state to naming positions, so it is set before the export and before the dialog
  // is built.
  f.state.subjectBinding = true;
  QVERIFY(f.state.ExportujPrzedmioty());
  TFoPowiazaniePrzedmiotow dialog(f.state, f.services.scripted);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowExposed(&dialog));
  QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lKomunikat"))->text(),
           QStringLiteral("Przypisywanie pozycji na świadectwie do przedmiotow"));
  QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("lNaglowek2"))->isHidden());
  auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("przedmioty"));
  auto* editor = dialog.findChild<QComboBox*>(QStringLiteral("cb_przedmioty"));
  // The list is empty until a cell is opened for editing; the click below fills it with eight
  // names.
  QCOMPARE(editor->count(), 0);

  clickCell(grid, 0, 0);
  QVERIFY(editor->isVisible());
  QCOMPARE(editor->count(), 8);
  editor->setEditText(QStringLiteral("Informatyka"));
  // Return is sent to the inner line edit, where the typing takes place. It stores the text in the
  // cell and opens the editor on row 1.
  QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
  QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Informatyka"));
  QVERIFY(editor->isVisible());  // moved on to the next row
  editor->setEditText(QStringLiteral("Nieważne"));
  // Escape drops the typed text, so the cell of row 1 stays empty.
  QTest::keyClick(editor->lineEdit(), Qt::Key_Escape);
  QVERIFY(!editor->isVisible());
  QCOMPARE(grid->item(1, 0)->text(), QString());

  dialog.findChild<QPushButton*>(QStringLiteral("btnZatwierdz"))->click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(f.read("przedmiot_powiazanie1"), std::string("Informatyka"));
  // Confirming also puts the typed name into the stored list of subject names, besides binding it
  // to position 1.
  const std::vector<std::string> names = loadSubjectNames();
  QVERIFY(std::find(names.begin(), names.end(), "Informatyka") != names.end());
}

void SubjectMappingDialogTest::fillingViewRunsTheDialogForTheSelectedStudent() {
  MappingFixture f;
  // The view picks its student from this record, so it is written before the frame is created.
  if (!writeHandOver({"Szkoła Podstawowa nr 5", "4a", "Kowalski Adam"})) {
    QFAIL("cannot remember the student");
  }
  TFrmWypelnianie frame(f.services);
  frame.resize(1000, 700);
  frame.show();
  QTRY_VERIFY_WITH_TIMEOUT(frame.pageShown(), 20000);
  // Answers the question about replacing earlier grades, which is checked below.
  f.services.scripted.answers = {Answer::Yes};
  bool seen = false;
  // trigger() does not return while the modal dialog is open. The timer is queued first and fires
  // inside the dialog's own event loop; without it nothing would press the button. If another
  // window or none is active, seen stays false and the test fails.
  QTimer::singleShot(0, &frame, [&] {
    auto* dialog = qobject_cast<TFoPowiazaniePrzedmiotow*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      return;
    }
    seen = true;
    auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("przedmioty"));
    auto* menu = dialog->findChild<QMenu*>(QStringLiteral("pm1"));
    dialog->openPositionMenu(0, grid->mapToGlobal(QPoint(10, 10)));
    menuItem(menu, QStringLiteral("Pozycja 3"))->trigger();
    menu->hide();
    dialog->findChild<QPushButton*>(QStringLiteral("btnZatwierdz"))->click();
  });
  frame.findChild<QAction*>(QStringLiteral("actOcenyUcznia"))->trigger();
  QVERIFY(seen);
  QCOMPARE(f.read("ocena3"), std::string("bardzo dobry"));
  QCOMPARE(f.services.scripted.questions.at(0).text,
           std::string("Czy chcesz zastąpić wprowadzone wcześniej oceny ?"));
  // The page changes and loads asynchronously, so the number is awaited first and then the display
  // of that page.
  QTRY_COMPARE_WITH_TIMEOUT(frame.pageNumber(), 2, 20000);
  QTRY_VERIFY_WITH_TIMEOUT(frame.pageShown(), 20000);
}

void SubjectMappingDialogTest::bulkTransferEndsOnTheSheetPageOfTheColumn() {
  MappingFixture f;
  // This second student has a sheet template, a grade and a lock, which the remembered student is
  // not given.
  const std::filesystem::path ready = f.root.makeStudent("Szkoła Podstawowa nr 5", "4a", "Lis Ewa");
  if (!assignCertificateTemplate(ready, kCertificate, f.services.scripted) ||
      !assignSheetTemplate(ready, "SP/4 arkusz ocen", f.services.scripted)) {
    QFAIL("cannot bind the templates");
  }
  {
    TXMLParser document;
    QVERIFY(document.load(ready));
    document.writeField("./uczen/oceny/ocena1", "dobry");
    document.setLocked(true);
    QVERIFY(document.save(ready));
  }
  if (!writeHandOver({"Szkoła Podstawowa nr 5", "4a", "Kowalski Adam"})) {
    QFAIL("cannot remember the student");
  }
  TFrmWypelnianie frame(f.services);
  frame.resize(1000, 700);
  frame.show();
  QTRY_VERIFY_WITH_TIMEOUT(frame.pageShown(), 20000);
  f.services.scripted.answers = {Answer::Yes};
  bool seen = false;
  QTimer::singleShot(0, &frame, [&] {
    auto* dialog = qobject_cast<TFoWyborSemRokuPytanie*>(QApplication::activeModalWidget());
    if (dialog == nullptr) {
      return;
    }
    seen = true;
    // Columns count from zero: column 2 is stored under semestr3 and shown on sheet page 3.
    dialog->chooseColumn(2);
    dialog->zatwierdz();
  });
  frame.findChild<QAction*>(QStringLiteral("actHurtowo"))->trigger();
  QVERIFY(seen);
  QVERIFY(frame.context().sheetMode);
  // The view opened on the other student, so this proves that the transfer also moved the
  // selection.
  QCOMPARE(frame.context().studentFile, ready);
  QTRY_COMPARE_WITH_TIMEOUT(frame.pageNumber(), 3, 20000);
  TXMLParser document;
  QVERIFY(document.load(ready));
  QCOMPARE(document.readField("./uczen/arkusz_ocen/semestr3/ocena1"), std::string("dobry"));
}

}  // namespace cenzurka::test

// Widgets need a QApplication, which this macro creates. The .moc include follows because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(cenzurka::test::SubjectMappingDialogTest)
#include "subject_mapping_dialog_test.moc"
