/*
 * Exercises the students frame on real files: browsing the grid grouped by class, adding, editing,
 * moving and deleting students, and assigning templates singly or in bulk. A test prepares a
 * temporary data root, StudentsFixture then opens the frame on it, and the test acts through named
 * actions and editors and compares the controls, the recorded messages and the documents on disk.
 * The preparation has to come first because the frame reads the disk when it opens; later changes
 * behind its back need reloadFromDisk. The stored hand-over decides which unit and student are
 * focused at the start.
 */
#include "registry/ui/students_frame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "registry/ui/student_grid_model.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/xml_parser.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"

namespace cenzurka::test {

namespace {

using Col = StudentGridModel::Column;

const std::string kSp = "Szkoła podstawowa";
// Template names as the boxes offer them and the documents store them. In the name of a page file
// the slash becomes an underscore, as in "SP_1 świadectwo promocyjne_1.xsl".
const QString kSp1 = QStringLiteral("SP/1 świadectwo promocyjne");
const QString kSp1w = QStringLiteral("SP/1-w świadectwo promocyjne");
const QString kSp4 = QStringLiteral("SP/4 arkusz ocen");

// Grades, templates and the lock of a student document.
void setDocument(const std::filesystem::path& file, const std::vector<std::string>& grades,
                 const std::string& wzor = {}, bool locked = false,
                 const std::string& wzorArkusza = {}) {
  TXMLParser document;
  QVERIFY(document.load(file));
  // Fields are numbered from 1, so grades[0] goes to ocena1. An empty list leaves the grades of
  // the document as they are.
  for (std::size_t i = 0; i < grades.size(); ++i) {
    document.writeField("./uczen/oceny/ocena" + std::to_string(i + 1), grades[i]);
  }
  // Templates and lock are written on every call, so an argument left out resets its value to
  // empty or unlocked.
  document.setCertificateTemplate(wzor);
  document.setSheetTemplate(wzorArkusza);
  document.setLocked(locked);
  QVERIFY(document.save(file).isOk());
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a search for
// text in it fails the test.
std::string fileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One students work area on a fresh data root.
struct StudentsFixture {
  // The callback fills the data root before the frame is opened; without one the frame opens on
  // the root as TempDataRoot leaves it.
  explicit StudentsFixture(const std::function<void(TempDataRoot&)>& prepare = {}) {
    if (prepare) {
      prepare(root);
    }
    open();
  }

  // The new frame is built before the assignment destroys an old one. A test that needs the old
  // frame's closing work done first must reset the pointer itself.
  void open() { frame = std::make_unique<TFrmUczniowie>(services); }

  template <typename T>
  T* child(const char* name) const {
    // Looks through all descendants by type and object name, and gives null when either does not
    // fit.
    return frame->findChild<T*>(QString::fromLatin1(name));
  }
  QAction* action(const char* name) const { return child<QAction>(name); }
  void trigger(const char* name) const { action(name)->trigger(); }
  QTreeView* grid() const { return child<QTreeView>("viewUczniowie"); }
  // The cast holds only while the grid shows this model directly, with no proxy model in between.
  StudentGridModel* model() const { return static_cast<StudentGridModel*>(grid()->model()); }
  QLineEdit* name() const { return child<QLineEdit>("eNazwiskoImie"); }
  QComboBox* box(const char* objectName) const { return child<QComboBox>(objectName); }
  QString memo(const char* objectName) const {
    return child<QPlainTextEdit>(objectName)->toPlainText();
  }
  QListWidget* classList() const { return child<QListWidget>("clbKlasy"); }

  // Gives the position in the flat list of rows, not the number inside the class group, or -1 when
  // there is no such row. Class and name must match exactly, including case.
  int rowOf(const QString& klasa, const QString& student) const {
    const auto& rows = model()->rows();
    for (std::size_t row = 0; row < rows.size(); ++row) {
      if (qs(rows[row].klasa) == klasa && qs(rows[row].nazwiskoImie) == student) {
        return static_cast<int>(row);
      }
    }
    return -1;
  }
  // Looked up anew on each call, because an index does not outlive a change that moves or reloads
  // the rows.
  QModelIndex cell(const QString& klasa, const QString& student, int column) const {
    return model()->indexOfRow(rowOf(klasa, student), column);
  }
  void focus(const QString& klasa, const QString& student) const {
    // Setting the current index is what moves the frame to the student, as a click on the row
    // would.
    grid()->setCurrentIndex(cell(klasa, student, Col::colNazwiskoImie));
  }
  // "class: student" of every ticked row.
  QStringList ticked() const {
    QStringList list;
    for (const StudentRow& row : model()->rows()) {
      if (row.zaznaczony) {
        list << qs(row.klasa + ": " + row.nazwiskoImie);
      }
    }
    return list;
  }
  // Names of the open class groups in the order of the model, so a test can tell that one group
  // alone is open.
  QStringList expanded() const {
    QStringList list;
    for (int group = 0; group < model()->groupCount(); ++group) {
      if (grid()->isExpanded(model()->groupIndex(group))) {
        list << qs(model()->classAt(model()->groupIndex(group)));
      }
    }
    return list;
  }
  QStringList items(const char* objectName) const {
    QStringList list;
    for (int item = 0; item < box(objectName)->count(); ++item) {
      list << box(objectName)->itemText(item);
    }
    return list;
  }
  // The class must be in the list, since the first match is taken unchecked. Setting the check
  // state sets off the frame's own reaction, which changes the ticks in the grid.
  void tickClass(const QString& klasa, bool ticked = true) const {
    classList()
        ->findItems(klasa, Qt::MatchExactly)
        .first()
        ->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  // The result follows the order of this list, and the expected lists in the tests are written in
  // the same order. The two bulk actions are not covered and are checked by name.
  QStringList enabledCommands() const {
    QStringList enabled;
    for (const char* command :
         {"ActPomoc", "ActNowy", "ActPopraw", "ActSkasuj", "ActZatwierdz", "ActAnuluj"}) {
      if (action(command)->isEnabled()) {
        enabled << QString::fromLatin1(command);
      }
    }
    return enabled;
  }
  bool labelRed(const char* label) const {
    return child<QLabel>(label)->palette().color(QPalette::WindowText) == QColor(Qt::red);
  }
  // Works for unit "SP 5" only. The name goes through fsPath because it may hold Polish letters.
  std::filesystem::path file(const std::string& klasa, const std::string& student) const {
    return classFolder("SP 5", klasa) / fsPath(student + ".xml");
  }

  // The frame is declared last and so destroyed first, while the services and the data folder that
  // it uses on closing are still there.
  TempDataRoot root;
  TestServices services;
  std::unique_ptr<TFrmUczniowie> frame;
};

// A school with two classes and four students; SP 5 is the stored unit.
void school(TempDataRoot& root) {
  root.makeUnit("SP 5", {kSp, true, false});
  root.makeUnit("Gimnazjum", {"Gimnazjum", true, false});
  root.makeStudent("SP 5", "2a", "Nowak Jan");
  root.makeStudent("SP 5", "2a", "Adamska Ewa");
  // Made in the reverse of alphabetical order, so the sorted order expected in the grid cannot
  // come from the order of creation.
  root.makeStudent("SP 5", "3b", "Zieliński Piotr");
  root.makeStudent("SP 5", "3b", "Wójcik Anna");
  // A class without students: it is offered in the class box and the class list but has no group
  // in the grid.
  root.makeClass("SP 5", "4c");
  const Status stored = writeHandOver({"SP 5", "3b", "Zieliński Piotr"});
  QVERIFY(stored.isOk());
}

}  // namespace

// Each slot builds its own fixture with its own data root, so the tests share no files and may be
// run singly.
class StudentsFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheStoredUnitAndStudent();
  void focusingFillsTheEditGroup();
  // Qt Test pairs this with averagesAndRedRows by name and runs that slot once for each row added
  // here.
  void averagesAndRedRows_data();
  void averagesAndRedRows();
  void templateListsFollowTheChosenCertificate();
  void newStudentIsCleanedCreatedAndBound();
  void requiredFieldsColourTheirLabels();
  void sameNameInAnyCaseIsRefusedButACaseChangeIsARename();
  void moveOntoAStudentOfTheSameNameFails();
  void aLongerStoredNameIsShownWholeAndKept();
  void cancelDropsTheAppendedRow();
  void deleteAsksThenRemovesTheFileForGood();
  void nowyNeedsAClass();
  void tickingClassesSelectsTheirStudents();
  void bulkCertificateSkipsLockedDocumentsBulkSheetDoesNot();
  void templateCellsWriteTheDocument();
  void regulationPagesOpenFromTheHelpFolder();
  void closingHandsOverTheFocusedStudent();
  // Inside the class this name hides the function test::screenshot, which is why the slot has to
  // call it with its namespace.
  void screenshot();
};

void StudentsFrameTest::opensOnTheStoredUnitAndStudent() {
  StudentsFixture f(school);
  QCOMPARE(f.services.statusText, QString());
  QTabBar* tabs = f.child<QTabBar>("pcJednostki");
  QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("SP 5"));

  StudentGridModel* model = f.model();
  // Two groups for three classes, because 4c has no students.
  QCOMPARE(model->groupCount(), 2);
  QCOMPARE(model->data(model->groupIndex(0)).toString(), QStringLiteral("Klasa: 2a"));
  QCOMPARE(model->data(model->groupIndex(1)).toString(), QStringLiteral("Klasa: 3b"));
  const QModelIndex group = model->groupIndex(1);
  QCOMPARE(model->rowCount(group), 2);
  // The number starts again from 1 in each group.
  QCOMPARE(model->index(0, Col::colLP, group).data().toInt(), 1);
  QCOMPARE(model->index(0, Col::colNazwiskoImie, group).data().toString(),
           QStringLiteral("Wójcik Anna"));
  QCOMPARE(model->index(1, Col::colLP, group).data().toInt(), 2);
  QCOMPARE(model->index(1, Col::colNazwiskoImie, group).data().toString(),
           QStringLiteral("Zieliński Piotr"));

  QStringList headers;
  for (int column = 0; column < model->columnCount(); ++column) {
    // Only visible columns are gathered; the class and the file name are in the model too but stay
    // hidden.
    if (!f.grid()->isColumnHidden(column)) {
      headers << model->headerData(column, Qt::Horizontal).toString();
    }
  }
  QCOMPARE(headers, (QStringList{"LP", "Zaznaczenie", "Nazwisko i imię", "Wzór świadectwa",
                                 "Arkusz ocen", "Średnia ocen"}));
  QVERIFY(f.grid()->isColumnHidden(Col::colKlasa));
  QVERIFY(f.grid()->isColumnHidden(Col::colFileName));
  // Counts the students of all classes in the unit, not those of the open group.
  QCOMPARE(f.child<QLabel>("lIloscUczniow")->text(), QStringLiteral("Ilość uczniów: 4"));

  // The hand-over student is focused, its group open.
  QCOMPARE(f.name()->text(), QStringLiteral("Zieliński Piotr"));
  QCOMPARE(f.expanded(), QStringList{"3b"});
  QCOMPARE(f.enabledCommands(), (QStringList{"ActPomoc", "ActNowy", "ActPopraw", "ActSkasuj"}));
  QVERIFY(!f.child<QGroupBox>("gbDaneUcznia")->isEnabled());
  QCOMPARE(f.items("cbKlasa"), (QStringList{"2a", "3b", "4c"}));
  QCOMPARE(f.classList()->count(), 3);

  // A widget gets the keyboard focus only in a window that is shown, so the frame is shown before
  // afterPlacement is called and the focus is checked.
  f.frame->show();
  QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
  f.frame->afterPlacement();
  QVERIFY(f.grid()->hasFocus());
}

void StudentsFrameTest::focusingFillsTheEditGroup() {
  StudentsFixture f([](TempDataRoot& root) {
    school(root);
    // Written after school has made the document and before the frame opens, so the templates are
    // there on the first reading.
    setDocument(classFolder("SP 5", "2a") / "Nowak Jan.xml", {}, kSp1.toStdString(), false,
                kSp4.toStdString());
  });
  f.focus(QStringLiteral("2a"), QStringLiteral("Nowak Jan"));
  QCOMPARE(f.name()->text(), QStringLiteral("Nowak Jan"));
  QCOMPARE(f.box("cbKlasa")->currentText(), QStringLiteral("2a"));
  QCOMPARE(f.box("cbWzor")->currentText(), kSp1);
  QCOMPARE(f.box("cbWzorArkusza")->currentText(), kSp4);
  // The description belongs to the template just bound to the box and changes with it; on a group
  // row below it is empty.
  QCOMPARE(f.memo("mOpisWzoru"),
           QStringLiteral("Świadectwo promocyjne szkoły podstawowej, dwie strony A4."));
  QVERIFY(!f.memo("mOpisArkusza").isEmpty());

  // A group row carries only its class.
  f.grid()->setCurrentIndex(f.model()->groupIndex(1));
  QCOMPARE(f.name()->text(), QString());
  QCOMPARE(f.box("cbKlasa")->currentText(), QStringLiteral("3b"));
  QCOMPARE(f.box("cbWzor")->currentText(), QString());
  QCOMPARE(f.memo("mOpisWzoru"), QString());
  // A group row has no student to edit or delete, so only help and adding remain.
  QCOMPARE(f.enabledCommands(), (QStringList{"ActPomoc", "ActNowy"}));
}

// A row turns red when the average is high and the template is not one of the MENiS-I/1/2 kind.
// The cases lie on both sides of that rule, at 4,75 and 4,67, and with templates that allow such
// an average and ones that do not.
void StudentsFrameTest::averagesAndRedRows_data() {
  QTest::addColumn<QStringList>("grades");
  QTest::addColumn<QString>("wzor");
  QTest::addColumn<QString>("average");
  QTest::addColumn<bool>("red");
  // Counted as 5, 5, 5 and 4, which makes 19 / 4 = 4,75.
  const QStringList high{"bardzo dobry", "bardzo dobry", "bardzo dobry", "dobry"};
  QTest::newRow("4,75 on MENiS-I/1/2") << high << "MENiS-I/1/2"
                                       << "4,75" << false;
  QTest::newRow("4,75 on MENiS-I/1/2 UpośUmLekkie") << high << "MENiS-I/1/2 UpośUmLekkie"
                                                    << "4,75" << false;
  QTest::newRow("4,75 on another template") << high << "SP/1 świadectwo promocyjne"
                                            << "4,75" << true;
  QTest::newRow("4,75 without a template") << high << ""
                                           << "4,75" << true;
  // 14 / 3 = 4,666..., shown rounded to two places. It stays below the mark, so the row is not red
  // even without a template.
  QTest::newRow("4,67") << QStringList{"bardzo dobry", "bardzo dobry", "dobry"} << ""
                        << "4,67" << false;
  // With nothing to divide by, the average is shown as zero and the row keeps its usual colour.
  QTest::newRow("no grades") << QStringList() << ""
                             << "0,00" << false;
}

void StudentsFrameTest::averagesAndRedRows() {
  QFETCH(QStringList, grades);
  QFETCH(QString, wzor);
  QFETCH(QString, average);
  QFETCH(bool, red);
  StudentsFixture f([&](TempDataRoot& root) {
    root.makeUnit("SP 5", {kSp, true, false});
    std::vector<std::string> values;
    for (const QString& grade : grades) {
      values.push_back(grade.toStdString());
    }
    // makeStudent returns the path of the new document, which setDocument then fills with the
    // grades and template of this case.
    setDocument(root.makeStudent("SP 5", "1a", "Nowak Jan"), values, wzor.toStdString());
  });
  const QModelIndex average_ = f.cell("1a", "Nowak Jan", Col::colSrednia);
  QCOMPARE(average_.data().toString(), average);
  const QColor expected = red ? QColor(255, 62, 47) : QColor(255, 255, 253);
  // Goes over the hidden columns as well: the colour belongs to the whole row, not to the average
  // alone.
  for (int column = 0; column < StudentGridModel::kColumnCount; ++column) {
    QCOMPARE(f.cell("1a", "Nowak Jan", column).data(Qt::BackgroundRole).value<QColor>(), expected);
  }
}

void StudentsFrameTest::templateListsFollowTheChosenCertificate() {
  StudentsFixture f(school);
  const QStringList certificates = f.items("cbWzor");
  QVERIFY(certificates.size() > 2);
  // The first entry is empty, so that a student can be left without a template.
  QCOMPARE(certificates.first(), QString());
  QVERIFY(certificates.contains(kSp1));
  QVERIFY(!certificates.contains(kSp4));
  // The bulk box offers the same certificates in the same order as the box for a single student.
  QCOMPARE(f.items("cbWzoryHurt"), certificates);
  QVERIFY(f.items("cbWzorArkusza").contains(kSp4));
  QVERIFY(f.items("cbWzoryArkuszyHurt").contains(kSp4));

  // A unit of another school kind offers none of these.
  f.child<QTabBar>("pcJednostki")
      ->setCurrentIndex(f.child<QTabBar>("pcJednostki")->tabText(0) == "SP 5" ? 1 : 0);
  // The switch above does not rely on the order of the tabs: it goes to whichever of the two is
  // not SP 5.
  QVERIFY(!f.items("cbWzor").contains(kSp1));
  QCOMPARE(f.model()->groupCount(), 0);
  QCOMPARE(f.child<QLabel>("lIloscUczniow")->text(), QStringLiteral("Ilość uczniów: 0"));
  // Adding stays enabled even though this unit has no class; the refusal comes only when the
  // action is triggered.
  QCOMPARE(f.enabledCommands(), (QStringList{"ActPomoc", "ActNowy"}));
}

void StudentsFrameTest::newStudentIsCleanedCreatedAndBound() {
  StudentsFixture f(school);
  f.trigger("ActNowy");
  QCOMPARE(f.frame->mode(), FrameMode::New);
  QCOMPARE(f.enabledCommands(), (QStringList{"ActPomoc", "ActZatwierdz", "ActAnuluj"}));
  // While a student is being added, the grid, the unit tabs and the bulk panel are shut, so the
  // focus cannot leave the unfinished row.
  QVERIFY(!f.grid()->isEnabled());
  QVERIFY(!f.child<QTabBar>("pcJednostki")->isEnabled());
  QVERIFY(!f.child<QWidget>("panHurt")->isEnabled());
  QVERIFY(f.child<QGroupBox>("gbDaneUcznia")->isEnabled());
  QCOMPARE(f.name()->text(), QString());
  // No class is suggested, so the user has to choose one before the row can be saved.
  QCOMPARE(f.box("cbKlasa")->currentIndex(), -1);
  QCOMPARE(f.box("cbWzor")->currentText(), QString());
  for (const char* editor : {"eNazwiskoImie", "cbKlasa", "cbWzor", "cbWzorArkusza"}) {
    // The editors show the mode by their background: this green for a new student, a pale yellow
    // for editing and white for browsing.
    QCOMPARE(f.child<QWidget>(editor)->palette().color(QPalette::Base), QColor(202, 254, 150));
  }
  // The new student already has a row in the model, four plus one, though no file exists yet.
  QCOMPARE(f.model()->rows().size(), std::size_t{5});

  // The edited row follows the editors into its class's group, which alone is open.
  f.name()->setText(QStringLiteral("Kowalski/Jan"));
  f.box("cbKlasa")->setCurrentText(QStringLiteral("2a"));
  QCOMPARE(f.expanded(), QStringList{"2a"});
  // The slash is still in the row here; the name is cleaned only when the entry is confirmed.
  QCOMPARE(f.cell("2a", "Kowalski/Jan", Col::colNazwiskoImie).isValid(), true);
  f.box("cbWzor")->setCurrentText(kSp1);
  // The choice of certificate narrows the sheets to the empty entry and the one that goes with it.
  QCOMPARE(f.items("cbWzorArkusza"), (QStringList{"", kSp4}));
  f.box("cbWzorArkusza")->setCurrentText(kSp4);

  f.trigger("ActZatwierdz");
  // Compared as a list rather than by its size, so a failure prints the messages that were shown.
  QCOMPARE(shownMessages(f.services.scripted), QStringList());
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  // A slash cannot be part of a file name, so it is replaced by an underscore in the file, in the
  // document and in the editor alike.
  const std::filesystem::path file = f.file("2a", "Kowalski_Jan");
  QVERIFY(onDisk(file));
  QCOMPARE(qs(readWzorFast(file)), kSp1);
  QCOMPARE(qs(readWzorArkuszaFast(file)), kSp4);
  // The saved document is also bound to the page file of the chosen certificate, not only marked
  // with the template's name.
  QVERIFY(fileText(file).find("SP_1 świadectwo promocyjne_1.xsl") != std::string::npos);
  TXMLParser document;
  QVERIFY(document.load(file));
  QCOMPARE(qs(document.readField("./uczen/imie_nazwisko")), QStringLiteral("Kowalski_Jan"));

  QCOMPARE(f.name()->text(), QStringLiteral("Kowalski_Jan"));
  QCOMPARE(f.expanded(), QStringList{"2a"});
  // After saving, the focus must be on the new student under the cleaned name, not on the one
  // focused before.
  QCOMPARE(f.model()->rowAt(f.grid()->currentIndex()), f.rowOf("2a", "Kowalski_Jan"));
  QVERIFY(f.grid()->isEnabled());
  QVERIFY(!f.child<QGroupBox>("gbDaneUcznia")->isEnabled());
  QCOMPARE(f.name()->palette().color(QPalette::Base), QColor(255, 255, 255));
  QCOMPARE(f.child<QLabel>("lIloscUczniow")->text(), QStringLiteral("Ilość uczniów: 5"));
}

void StudentsFrameTest::requiredFieldsColourTheirLabels() {
  StudentsFixture f(school);
  f.trigger("ActNowy");
  // Confirmed with nothing filled in, so both required fields are reported by one message and
  // marked red.
  f.trigger("ActZatwierdz");
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{"Nie wypełniono wymaganych danych. | Należy wypełnić wszystkie wymagane "
                       "pola."});
  QVERIFY(f.labelRed("lNazwiskoImie"));
  QVERIFY(f.labelRed("lKlasa"));
  QCOMPARE(f.frame->mode(), FrameMode::New);

  f.name()->setText(QStringLiteral("Nowa Ola"));
  // Each attempt judges the fields afresh: the name, now filled in, loses its red while the class
  // keeps it.
  f.trigger("ActZatwierdz");
  QVERIFY(!f.labelRed("lNazwiskoImie"));
  QVERIFY(f.labelRed("lKlasa"));
  f.box("cbKlasa")->setCurrentText(QStringLiteral("4c"));
  f.trigger("ActZatwierdz");
  // The same entry is completed after two refusals, without starting again from ActNowy.
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QVERIFY(!f.labelRed("lKlasa"));
  QVERIFY(onDisk(f.file("4c", "Nowa Ola")));
}

void StudentsFrameTest::aLongerStoredNameIsShownWholeAndKept() {
  // 65 characters, from before the limit: cut to 60 it would end in "Alek" and make a boy.
  const QString longer =
      QStringLiteral("Żółkiewska-Wiśniewska Anna Maria Małgorzata Łucja Aleksandra Zofia");
  StudentsFixture f([&](TempDataRoot& root) {
    school(root);
    root.makeStudent("SP 5", "2a", longer.toStdString());
  });
  f.focus(QStringLiteral("2a"), longer);
  // A QLineEdit cuts a longer text to its maximum length, so the limit for new names must not be
  // in force while a stored name is shown.
  QCOMPARE(f.name()->text(), longer);
  f.trigger("ActPopraw");
  // Only the class is changed. The name has to come out of the editor whole, or the move would
  // also rename the file.
  f.box("cbKlasa")->setCurrentText(QStringLiteral("3b"));
  f.trigger("ActZatwierdz");
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QVERIFY(onDisk(f.file("3b", longer.toStdString())));
  QCOMPARE(shownMessages(f.services.scripted), QStringList());

  // A new name is held to the limit.
  f.trigger("ActNowy");
  // Adding brings the limit back, even straight after a student with a longer name was edited.
  QCOMPARE(f.name()->maxLength(), kMaxStudentNameLength);
  f.trigger("ActAnuluj");
}

void StudentsFrameTest::sameNameInAnyCaseIsRefusedButACaseChangeIsARename() {
  StudentsFixture f([](TempDataRoot& root) {
    school(root);
    root.makeStudent("SP 5", "2a", "nowak jan");
  });
  // The school already has "Nowak Jan"; with it gone only the lower-case file remains, so the
  // clash below can only come from ignoring case.
  std::filesystem::remove(f.file("2a", "Nowak Jan"));
  // The frame opened while both files were there, so it has to read the folder again.
  f.frame->reloadFromDisk();
  f.trigger("ActNowy");
  f.name()->setText(QStringLiteral("Nowak Jan"));
  f.box("cbKlasa")->setCurrentText(QStringLiteral("2a"));
  f.trigger("ActZatwierdz");
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{"Błąd nazwiska i imienia ucznia | Istnieje już taki uczeń w wybranej "
                       "klasie"});
  QVERIFY(f.labelRed("lNazwiskoImie"));
  // After the refusal the entry stays open with its text and can still be corrected or cancelled.
  QCOMPARE(f.frame->mode(), FrameMode::New);
  f.trigger("ActAnuluj");

  f.focus(QStringLiteral("2a"), QStringLiteral("nowak jan"));
  f.trigger("ActPopraw");
  QCOMPARE(f.frame->mode(), FrameMode::Edit);
  QCOMPARE(f.name()->palette().color(QPalette::Base), QColor(255, 255, 232));
  // The new name equals the student's own name apart from case, so the check for duplicates must
  // not count the student being edited.
  f.name()->setText(QStringLiteral("NOWAK JAN"));
  f.trigger("ActZatwierdz");
  // The one message is the refusal from before; the rename has added none.
  QCOMPARE(shownMessages(f.services.scripted).size(), 1);
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QVERIFY(onDisk(f.file("2a", "NOWAK JAN")));
  // The old spelling must be gone, or the student would be there twice on a file system that tells
  // case apart.
  QVERIFY(!onDisk(f.file("2a", "nowak jan")));
  QCOMPARE(f.name()->text(), QStringLiteral("NOWAK JAN"));
}

void StudentsFrameTest::moveOntoAStudentOfTheSameNameFails() {
  StudentsFixture f([](TempDataRoot& root) {
    school(root);
    // Differs from the student about to be moved only in case, and stands in the class he is moved
    // to.
    root.makeStudent("SP 5", "3b", "NOWAK JAN");
  });
  f.focus(QStringLiteral("2a"), QStringLiteral("Nowak Jan"));
  f.trigger("ActPopraw");
  f.box("cbKlasa")->setCurrentText(QStringLiteral("3b"));
  // The edited row goes to its new group as soon as the class is chosen, before anything is moved
  // on disk.
  QCOMPARE(f.expanded(), QStringList{"3b"});
  f.trigger("ActZatwierdz");
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{"Błąd dostępu do pliku | Operacja przeniesienia ucznia nie powiodła się."});
  QCOMPARE(f.services.scripted.messages[0].icon, Icon::Warning);
  // A failed move leaves the edit open, so the second attempt below needs no new ActPopraw.
  QCOMPARE(f.frame->mode(), FrameMode::Edit);
  // Neither document may be lost: the one to be moved stays in its place and the one in the target
  // class is not overwritten.
  QVERIFY(onDisk(f.file("2a", "Nowak Jan")));
  QVERIFY(onDisk(f.file("3b", "NOWAK JAN")));

  // Moving where the name is free goes through and derives the class again.
  f.box("cbKlasa")->setCurrentText(QStringLiteral("4c"));
  f.trigger("ActZatwierdz");
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QVERIFY(!onDisk(f.file("2a", "Nowak Jan")));
  QVERIFY(onDisk(f.file("4c", "Nowak Jan")));
  QCOMPARE(f.expanded(), QStringList{"4c"});
}

void StudentsFrameTest::cancelDropsTheAppendedRow() {
  StudentsFixture f(school);
  f.trigger("ActNowy");
  f.name()->setText(QStringLiteral("Nowy Uczeń"));
  f.box("cbKlasa")->setCurrentText(QStringLiteral("2a"));
  QCOMPARE(f.model()->rows().size(), std::size_t{5});
  f.trigger("ActAnuluj");
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  // Back from five rows to four; the added row existed only in the model, so there is nothing on
  // disk to undo.
  QCOMPARE(f.model()->rows().size(), std::size_t{4});
  QVERIFY(!onDisk(f.file("2a", "Nowy Uczeń")));
  QVERIFY(f.grid()->isEnabled());
  QVERIFY(!f.child<QGroupBox>("gbDaneUcznia")->isEnabled());
  // Back on the student focused before.
  QCOMPARE(f.name()->text(), QStringLiteral("Zieliński Piotr"));

  // The key press below goes through the window's event handling, so the frame is put on screen
  // first.
  f.frame->show();
  QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
  f.trigger("ActPopraw");
  f.name()->setText(QStringLiteral("Inny Piotr"));
  // Escape inside the name editor must do the same as the cancel action.
  QTest::keyClick(f.name(), Qt::Key_Escape);
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QVERIFY(onDisk(f.file("3b", "Zieliński Piotr")));
  // The editor goes back to the stored name instead of keeping the text typed before the cancel.
  QCOMPARE(f.name()->text(), QStringLiteral("Zieliński Piotr"));
}

void StudentsFrameTest::deleteAsksThenRemovesTheFileForGood() {
  StudentsFixture f(school);
  const std::filesystem::path file = f.file("3b", "Zieliński Piotr");
  // The scripted answer is given before the action, because the question is asked and answered
  // within the trigger call. The student deleted is the one from the hand-over, focused since the
  // frame opened.
  f.services.scripted.answers = {Answer::No};
  f.trigger("ActSkasuj");
  QCOMPARE(
      askedQuestions(f.services.scripted),
      QStringList{"Czy na pewno skasować | Czy na pewno chcesz skasować zaznaczonego ucznia?"});
  QCOMPARE(f.services.scripted.questions[0].icon, Icon::Warning);
  // After "No" the document must still be there, which also leaves it in place for the second
  // round.
  QVERIFY(onDisk(file));

  f.services.scripted.answers = {Answer::Yes};
  f.trigger("ActSkasuj");
  QVERIFY(!onDisk(file));
  QCOMPARE(f.model()->rows().size(), std::size_t{3});
  // No neighbour takes over the focus, so a second delete cannot hit another student by accident:
  // the edit and delete actions are disabled as well.
  QCOMPARE(f.name()->text(), QString());
  QCOMPARE(f.enabledCommands(), (QStringList{"ActPomoc", "ActNowy"}));
  QCOMPARE(f.child<QLabel>("lIloscUczniow")->text(), QStringLiteral("Ilość uczniów: 3"));
}

void StudentsFrameTest::nowyNeedsAClass() {
  // A single unit without classes. The action can be triggered but shows its reason and leaves the
  // frame in browse mode.
  StudentsFixture f([](TempDataRoot& root) { root.makeUnit("Pusta"); });
  f.trigger("ActNowy");
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{"Nie można dodać ucznia | Aby dodać ucznia, należy wcześniej utworzyć "
                       "klasę."});
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
}

void StudentsFrameTest::tickingClassesSelectsTheirStudents() {
  StudentsFixture f(school);
  // Ticks through the model with the check state role, the same way a click on the box in the cell
  // does.
  f.model()->setData(f.cell("2a", "Nowak Jan", Col::colZaznaczenie), Qt::Checked,
                     Qt::CheckStateRole);
  QCOMPARE(f.ticked(), QStringList{"2a: Nowak Jan"});
  // A reload keeps the ticks.
  f.frame->reloadFromDisk();
  QCOMPARE(f.ticked(), QStringList{"2a: Nowak Jan"});

  // Prepares a choice in the bulk box, so that the lines below can show it being dropped when the
  // ticked classes change.
  f.box("cbWzoryHurt")->setCurrentText(kSp1);
  QVERIFY(f.action("ActHurtWzory")->isEnabled());
  f.tickClass(QStringLiteral("3b"));
  // Ticking a class replaces the earlier selection: the single tick on Nowak Jan is gone and only
  // the students of 3b are left.
  QCOMPARE(f.ticked(), (QStringList{"3b: Wójcik Anna", "3b: Zieliński Piotr"}));
  QCOMPARE(f.expanded(), QStringList{"3b"});
  QCOMPARE(f.box("cbWzoryHurt")->currentText(), QString());
  // With the template cleared there is nothing to assign, so the bulk action is disabled again.
  QVERIFY(!f.action("ActHurtWzory")->isEnabled());
  QCOMPARE(f.child<QLabel>("lIloscUczniow")->text(), QStringLiteral("Ilość uczniów: 4"));

  QAction* tickAll = f.child<QAction>("miZaznaczWszystkie");
  QCOMPARE(tickAll->text(), QStringLiteral("Zaznacz &wszystkie"));
  tickAll->trigger();
  // All three classes are ticked, yet there are four ticked students in two open groups, since 4c
  // is empty.
  QCOMPARE(f.ticked().size(), 4);
  QCOMPARE(f.expanded(), (QStringList{"2a", "3b"}));
  QAction* untickAll = f.child<QAction>("miOdznaczWszystkie");
  QCOMPARE(untickAll->text(), QStringLiteral("O&dznacz wszystkie"));
  untickAll->trigger();
  QCOMPARE(f.ticked(), QStringList());
  // Unticking the classes also closes their groups, so the grid is left with no group open.
  QCOMPARE(f.expanded(), QStringList());
}

void StudentsFrameTest::bulkCertificateSkipsLockedDocumentsBulkSheetDoesNot() {
  StudentsFixture f([](TempDataRoot& root) {
    school(root);
    // A ticked but locked document with a template of its own, which shows whether the bulk run
    // leaves it alone.
    setDocument(classFolder("SP 5", "3b") / fsPath("Wójcik Anna.xml"), {}, "Stary wzór", true);
  });
  f.tickClass(QStringLiteral("3b"));
  // Ticked students alone do not enable the assignment; a template has to be chosen too.
  QVERIFY(!f.action("ActHurtWzory")->isEnabled());
  f.box("cbWzoryHurt")->setCurrentText(kSp1w);
  QVERIFY(f.action("ActHurtWzory")->isEnabled());
  QCOMPARE(f.memo("mOpisWzoru"),
           QStringLiteral("Świadectwo promocyjne z wyróżnieniem, dwie strony A4."));
  // Choosing the certificate offers its sheets in the bulk sheet box only.
  QCOMPARE(f.items("cbWzoryArkuszyHurt"), (QStringList{"", kSp4}));

  // Enter in the box runs the assignment.
  f.frame->show();
  QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
  QTest::keyClick(f.box("cbWzoryHurt"), Qt::Key_Return);
  const ScriptedWaitWindow& wait = f.services.scripted.wait;
  QCOMPARE(wait.shown.size(), std::size_t{1});
  QCOMPARE(wait.shown[0], (ScriptedWaitWindow::Shown{"Proszę czekać", 1, 3, 0}));
  // The steps match the four students in the grid, not the two that are ticked.
  QCOMPARE(wait.steps, 4);
  QCOMPARE(wait.closed, 1);
  // Three outcomes of one run: the ticked student gets the template, the locked one keeps the old,
  // and the student who is not ticked has none as before.
  QCOMPARE(qs(readWzorFast(f.file("3b", "Zieliński Piotr"))), kSp1w);
  QCOMPARE(qs(readWzorFast(f.file("3b", "Wójcik Anna"))), QStringLiteral("Stary wzór"));
  QCOMPARE(qs(readWzorFast(f.file("2a", "Nowak Jan"))), QString());
  QCOMPARE(f.cell("3b", "Zieliński Piotr", Col::colWzor).data().toString(), kSp1w);
  // Skipping a locked document is silent.
  QCOMPARE(shownMessages(f.services.scripted), QStringList());

  f.box("cbWzoryArkuszyHurt")->setCurrentText(kSp4);
  QVERIFY(f.action("ActHurtArkusze")->isEnabled());
  f.trigger("ActHurtArkusze");
  // Sheets are not held back by the lock, so Wójcik Anna gets hers in the same run as the other
  // ticked student.
  QCOMPARE(qs(readWzorArkuszaFast(f.file("3b", "Wójcik Anna"))), kSp4);
  QCOMPARE(qs(readWzorArkuszaFast(f.file("3b", "Zieliński Piotr"))), kSp4);
  QCOMPARE(qs(readWzorArkuszaFast(f.file("2a", "Nowak Jan"))), QString());
  // The ticks outlast both runs, which is why the sheets could be assigned without ticking the
  // class again.
  QCOMPARE(f.ticked().size(), 2);
}

void StudentsFrameTest::templateCellsWriteTheDocument() {
  StudentsFixture f([](TempDataRoot& root) {
    school(root);
    setDocument(classFolder("SP 5", "3b") / fsPath("Wójcik Anna.xml"), {}, "Stary wzór", true);
  });
  // Template cells can be edited right in the grid, while the name can be changed only through the
  // edit group.
  QVERIFY(f.model()->flags(f.cell("2a", "Nowak Jan", Col::colWzor)) & Qt::ItemIsEditable);
  QVERIFY(
      !(f.model()->flags(f.cell("2a", "Nowak Jan", Col::colNazwiskoImie)) & Qt::ItemIsEditable));

  f.focus(QStringLiteral("2a"), QStringLiteral("Nowak Jan"));
  // The write goes to disk at once, with no ActPopraw or ActZatwierdz around it.
  QVERIFY(f.model()->setData(f.cell("2a", "Nowak Jan", Col::colWzor), kSp1));
  QCOMPARE(qs(readWzorFast(f.file("2a", "Nowak Jan"))), kSp1);
  QCOMPARE(f.cell("2a", "Nowak Jan", Col::colWzor).data().toString(), kSp1);
  // The row is the focused one, so the edit group has to follow the change made in the grid.
  QCOMPARE(f.box("cbWzor")->currentText(), kSp1);
  // The binding of the page stays as it was.
  QVERIFY(fileText(f.file("2a", "Nowak Jan")).find("pusty.xsl") != std::string::npos);

  QVERIFY(f.model()->setData(f.cell("2a", "Nowak Jan", Col::colArkuszOcen), kSp4));
  QCOMPARE(qs(readWzorArkuszaFast(f.file("2a", "Nowak Jan"))), kSp4);
  QCOMPARE(f.box("cbWzorArkusza")->currentText(), kSp4);

  // A locked document keeps its certificate template, and the grid shows so.
  f.model()->setData(f.cell("3b", "Wójcik Anna", Col::colWzor), kSp1);
  // The result of setData is not what counts here: the file and the cell are compared, so the grid
  // must not show a template that was not stored.
  QCOMPARE(qs(readWzorFast(f.file("3b", "Wójcik Anna"))), QStringLiteral("Stary wzór"));
  QCOMPARE(f.cell("3b", "Wójcik Anna", Col::colWzor).data().toString(),
           QStringLiteral("Stary wzór"));
}

namespace {

// The page last asked of the program's help window; empty when it is not open.
QUrl shownHelpPage() {
  // Looks through all top-level windows, because the help window is not a child of the frame.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* view = window->findChild<QWebEngineView*>(QStringLiteral("pomoc"))) {
      // The address asked for is known at once, so the tests need not wait for the page to load.
      return view->page()->requestedUrl();
    }
  }
  return {};
}

}  // namespace

void StudentsFrameTest::regulationPagesOpenFromTheHelpFolder() {
  StudentsFixture f(school);
  const std::filesystem::path page =
      f.root.writeFile("pomoc/zgodne_z_rozporzadzeniem_men_z_dnia_28_maja_2010r.htm", "<html/>");
  QCOMPARE(f.action("ActPomoc")->text(), QStringLiteral("P&omoc"));
  f.trigger("ActPomoc");
  // The address is built from the full path in the data root, which ties the action to this help
  // folder.
  QCOMPARE(shownHelpPage(), QUrl::fromLocalFile(qs(utf8(page))));

  QMenu* menu = f.child<QMenu>("pmWzory");
  QStringList captions;
  for (QAction* item : menu->actions()) {
    captions << item->text();
  }
  QCOMPARE(captions, (QStringList{"Zgodne z Rozporządzeniem MENiS z dnia 14 marca 2005r.",
                                  "Zgodne z Rozporządzeniem MEN z dnia 28 maja 2010r.",
                                  "Zgodne z Rozporządzeniem MEN z dnia 8 lutego 2012r."}));
  const std::filesystem::path missing =
      f.root.path() / "pomoc" / "zgodne_z_rozporzadzeniem_menis_z_dnia_14_marca_200.htm";
  // Does nothing if the file is not there, so the test holds whether or not the data root came
  // with one.
  std::filesystem::remove(missing);
  menu->actions()[0]->trigger();
  // The window stays on the page shown before; a page that cannot be found must not replace it.
  QCOMPARE(shownHelpPage(), QUrl::fromLocalFile(qs(utf8(page))));
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{"Pomoc | Nie znaleziono pliku pomocy:\r\n" + qs(utf8(missing))});
}

void StudentsFrameTest::closingHandsOverTheFocusedStudent() {
  StudentsFixture f(school);
  f.focus(QStringLiteral("2a"), QStringLiteral("Adamska Ewa"));
  // Destroying the frame is what stores the hand-over, so it can be read only after this.
  f.frame.reset();
  HandOver stored = readHandOver();
  QCOMPARE(qs(stored.jednostka), QStringLiteral("SP 5"));
  QCOMPARE(qs(stored.klasa), QStringLiteral("2a"));
  QCOMPARE(qs(stored.uczen), QStringLiteral("Adamska Ewa"));

  // On another unit without a focused row: the unit alone.
  f.open();
  f.child<QTabBar>("pcJednostki")
      ->setCurrentIndex(f.child<QTabBar>("pcJednostki")->tabText(0) == "SP 5" ? 1 : 0);
  f.frame.reset();
  stored = readHandOver();
  QCOMPARE(qs(stored.jednostka), QStringLiteral("Gimnazjum"));
  // Class and student must come out empty. Values left from the first closing would point to a
  // student of another unit.
  QCOMPARE(qs(stored.klasa), QString());
  QCOMPARE(qs(stored.uczen), QString());
}

void StudentsFrameTest::screenshot() {
  StudentsFixture f([](TempDataRoot& root) {
    root.makeUnit("Szkoła Podstawowa nr 5", {kSp, true, false});
    root.makeUnit("Gimnazjum nr 2", {"Gimnazjum", true, false});
    const std::string unit = "Szkoła Podstawowa nr 5";
    const std::vector<std::string> good{"bardzo dobry", "bardzo dobry", "celujący", "dobry"};
    const std::vector<std::string> fair{"dobry", "dostateczny", "dobry", "dobry"};
    struct Student {
      const char* klasa;
      const char* name;
      // Points to one of the two lists above, which live until the callback ends, so the grades
      // are not copied for each student.
      const std::vector<std::string>* grades;
    };
    const Student students[] = {{"4a", "Adamczyk Zofia", &good},   {"4a", "Kowalski Jan", &fair},
                                {"4a", "Lewandowska Maja", &fair}, {"4a", "Nowak Piotr", &good},
                                {"4a", "Wiśniewski Adam", &fair},  {"5b", "Dąbrowska Ewa", &good},
                                {"5b", "Kamiński Oskar", &fair},   {"5b", "Zielińska Hanna", &fair},
                                {"6c", "Wójcik Tomasz", &fair}};
    for (const Student& student : students) {
      // All get the same templates, so the rows differ in their averages: "good" gives (5 + 5 + 6
      // + 4) / 4 = 5,00 and "fair" gives (4 + 3 + 4 + 4) / 4 = 3,75.
      setDocument(root.makeStudent(unit, student.klasa, student.name), *student.grades,
                  "SP/1 świadectwo promocyjne", false, "SP/4 arkusz ocen");
    }
    const Status stored = writeHandOver({unit, "4a", "Kowalski Jan"});
    QVERIFY(stored.isOk());
  });
  f.tickClass(QStringLiteral("4a"));
  f.tickClass(QStringLiteral("5b"));
  // Focused after the classes are ticked, since ticking opens and closes groups.
  f.focus(QStringLiteral("4a"), QStringLiteral("Kowalski Jan"));
  f.frame->resize(1024, 768);
  f.frame->show();
  f.frame->activateWindow();
  // Waits until the window is active, not merely visible, so that the grid can take the focus and
  // is drawn with it.
  QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
  f.grid()->setFocus();
  const QImage image = test::screenshot(*f.frame, QStringLiteral("students_frame.png"));
  // The picture has to match the size set above, so a layout that needs more room than 1024 by 768
  // fails here.
  QCOMPARE(image.size(), QSize(1024, 768));
}

}  // namespace cenzurka::test

// Makes the QApplication that the widgets need and runs the slots in the order of their
// declaration.
QTEST_MAIN(cenzurka::test::StudentsFrameTest)
#include "students_frame_test.moc"
