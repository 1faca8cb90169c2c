/*
 * Drives a classes work area against a fresh data root on disk, with scripted answers in place of
 * message boxes. A fixture prepares folders and the stored hand-over first and builds the frame
 * second, because the frame takes its first state from them. The tests then act through the
 * frame's named actions and widgets, and check the grid, the enabled commands, the messages and
 * the folders on disk. Destroying the frame stands for closing the work area, so the stored
 * hand-over is read only after that.
 */
#include "registry/ui/classes_frame.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>

#include "store/paths.h"
#include "store/settings.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"

namespace cenzurka::test {

namespace {

// One classes work area on a fresh data root.
struct ClassesFixture {
  // The callback runs before open(), so whatever it puts on disk is there when the frame is built.
  // An empty callback is skipped, since calling an empty std::function would throw.
  explicit ClassesFixture(const std::function<void(TempDataRoot&)>& prepare = {}) {
    if (prepare) {
      prepare(root);
    }
    open();
  }

  // Also reopens the work area on the same root after frame.reset(). The raw trash pointer has to
  // be taken before the move, which leaves folderTrash null.
  void open() {
    auto folderTrash = std::make_unique<FolderTrash>(root.path() / "kosz");
    trash = folderTrash.get();
    frame = std::make_unique<TFrmKlasy>(services, std::move(folderTrash));
  }

  template <typename T>
  T* child(const char* name) const {
    // The result is null unless a child has both this object name and the type T. The helpers
    // below dereference it at once, so these names have to match the frame's widgets and actions.
    return frame->findChild<T*>(QString::fromLatin1(name));
  }
  QAction* action(const char* name) const { return child<QAction>(name); }
  void trigger(const char* name) const { action(name)->trigger(); }
  QLineEdit* name() const { return child<QLineEdit>("eNazwaKlasy"); }
  QTabBar* tabs() const { return child<QTabBar>("pcJednostki"); }
  QTableView* grid() const { return child<QTableView>("viewKlasy"); }
  // Reads column 0 in the order shown. A row being added or renamed counts with its unsaved text,
  // so tests can see an edit before it is posted.
  QStringList classes() const {
    QStringList names;
    for (int row = 0; row < grid()->model()->rowCount(); ++row) {
      names << grid()->model()->index(row, 0).data().toString();
    }
    return names;
  }
  // An unknown caption leaves the current tab as it is, so a test that switches tabs should also
  // check what is then shown.
  void selectTab(const QString& caption) const {
    for (int tab = 0; tab < tabs()->count(); ++tab) {
      if (tabs()->tabText(tab) == caption) {
        tabs()->setCurrentIndex(tab);
      }
    }
  }
  // With 1a, 2c and 3b in the grid, "3b" gives row 2. A name that is not there gives row -1, which
  // is no valid cell.
  void focusClass(const QString& klasa) const {
    grid()->setCurrentIndex(grid()->model()->index(classes().indexOf(klasa), 0));
  }
  // The result follows the order of this array, not the order of the toolbar, so expected lists
  // have to be written in the same order.
  QStringList enabledCommands() const {
    QStringList enabled;
    for (const char* command : {"ActNew", "ActEdit", "ActDelete", "ActPost", "ActCancel"}) {
      if (action(command)->isEnabled()) {
        enabled << QString::fromLatin1(command);
      }
    }
    return enabled;
  }
  bool labelRed() const {
    return child<QLabel>("lNazwaKlasy")->palette().color(QPalette::WindowText) == QColor(Qt::red);
  }
  // Works only after ActNew or ActEdit has opened the name for editing. A refused post keeps that
  // mode, so post() can then be called again directly.
  void post(const QString& text) const {
    name()->setText(text);
    trigger("ActPost");
  }

  // Members are destroyed in reverse order: the frame goes first, while the services and the data
  // root it uses on closing still exist. Keep root and services above frame.
  TempDataRoot root;
  TestServices services;
  // Borrowed from the frame, which owns the object. It dangles after frame.reset() until open()
  // sets it again.
  FolderTrash* trash = nullptr;
  std::unique_ptr<TFrmKlasy> frame;
};

// Caption and text joined by " | ", the form in which shownMessages() gives a message.
const QString kClash = QStringLiteral("Błąd nazwy klasy | Istnieje już taka klasa w tej jednostce");

}  // namespace

class ClassesFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheStoredUnitWithItsSortedClasses();
  void changingTheTabShowsThatUnitsClasses();
  void newClassIsCleanedButKeepsItsSpaces();
  void emptyNameIsRefused();
  void clashesAndCaseChanges_data();
  void clashesAndCaseChanges();
  void cancelDropsTheAppendedRow();
  void deleteRefusesStudentsButNotIniFiles();
  void withoutUnitsNowyExplainsAndClosingWritesNothing();
  void closingOnAnotherUnitEmptiesTheStoredClassAndStudent();
  void reloadFromDiskShowsNewUnitsAndClasses();
  void screenshot();
};

void ClassesFrameTest::opensOnTheStoredUnitWithItsSortedClasses() {
  // The classes of SP 5 are made in the order 3b, 1a, 2c, so the sorted list expected below cannot
  // come from the order of creation.
  ClassesFixture f([](TempDataRoot& root) {
    root.makeClass("Gimnazjum", "1a");
    root.makeClass("SP 5", "3b");
    root.makeClass("SP 5", "1a");
    root.makeClass("SP 5", "2c");
    // Only the unit of this hand-over shows in the opened frame: the tab is SP 5, yet the name
    // field reads 1a, the first class, and not the stored 3b.
    const Status stored = writeHandOver({"SP 5", "3b", "Nowak Jan"});
    // A failed QVERIFY returns from the lambda alone; the failure is recorded and the test body
    // goes on.
    QVERIFY(stored.isOk());
  });
  QCOMPARE(f.services.statusText, QString());
  QCOMPARE(f.tabs()->count(), 2);
  QCOMPARE(f.tabs()->tabText(f.tabs()->currentIndex()), QStringLiteral("SP 5"));
  QCOMPARE(f.classes(), (QStringList{"1a", "2c", "3b"}));
  QCOMPARE(f.grid()->model()->headerData(0, Qt::Horizontal).toString(),
           QStringLiteral("Nazwa klasy"));
  QCOMPARE(f.name()->text(), QStringLiteral("1a"));
  QVERIFY(!f.name()->isEnabled());
  QCOMPARE(f.enabledCommands(), (QStringList{"ActNew", "ActEdit", "ActDelete"}));
  QCOMPARE(f.name()->maxLength(), 25);

  // In browse mode the disabled name field follows the focused row.
  f.focusClass(QStringLiteral("3b"));
  QCOMPARE(f.name()->text(), QStringLiteral("3b"));
}

void ClassesFrameTest::changingTheTabShowsThatUnitsClasses() {
  ClassesFixture f([](TempDataRoot& root) {
    root.makeClass("A", "1a");
    root.makeUnit("B");
  });
  // B is a unit without classes, so there is nothing to edit or delete and only ActNew stays
  // enabled. Going back to A has to enable the other two again.
  f.selectTab(QStringLiteral("B"));
  QCOMPARE(f.classes(), QStringList());
  QCOMPARE(f.name()->text(), QString());
  QCOMPARE(f.enabledCommands(), QStringList{"ActNew"});
  f.selectTab(QStringLiteral("A"));
  QCOMPARE(f.classes(), QStringList{"1a"});
  QCOMPARE(f.enabledCommands(), (QStringList{"ActNew", "ActEdit", "ActDelete"}));
}

void ClassesFrameTest::newClassIsCleanedButKeepsItsSpaces() {
  ClassesFixture f([](TempDataRoot& root) { root.makeClass("SP 5", "1a"); });
  f.trigger("ActNew");
  QCOMPARE(f.frame->mode(), FrameMode::New);
  QCOMPARE(f.enabledCommands(), (QStringList{"ActPost", "ActCancel"}));
  // Tabs and grid are locked during an edit, so the unit and the row cannot change under the
  // unsaved name.
  QVERIFY(!f.tabs()->isEnabled());
  QVERIFY(!f.grid()->isEnabled());
  QVERIFY(f.name()->isEnabled());
  QCOMPARE(f.name()->text(), QString());
  QCOMPARE(f.name()->palette().color(QPalette::Base), QColor(202, 254, 150));
  // ActNew appends an empty row at once, before a letter is typed.
  QCOMPARE(f.classes(), (QStringList{"1a", ""}));

  f.name()->setText(QStringLiteral("3/a"));
  // The grid mirrors the raw text as it is typed. Cleaning comes only with the post, which turns
  // 3/a into 3_a in the folder, the grid and the name field alike.
  QCOMPARE(f.classes(), (QStringList{"1a", "3/a"}));
  f.trigger("ActPost");
  QCOMPARE(shownMessages(f.services.scripted), QStringList());
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QVERIFY(onDisk(classFolder("SP 5", "3_a")));
  QCOMPARE(f.classes(), (QStringList{"1a", "3_a"}));
  QCOMPARE(f.name()->text(), QStringLiteral("3_a"));
  QCOMPARE(f.name()->palette().color(QPalette::Base), QColor(255, 255, 255));
  QVERIFY(f.tabs()->isEnabled());

  f.trigger("ActNew");
  // A space is kept: "3 a" becomes a folder of exactly that name, unlike the slash above.
  f.post(QStringLiteral("3 a"));
  QVERIFY(onDisk(classFolder("SP 5", "3 a")));
  QCOMPARE(f.name()->text(), QStringLiteral("3 a"));
}

void ClassesFrameTest::emptyNameIsRefused() {
  ClassesFixture f([](TempDataRoot& root) { root.makeUnit("SP 5"); });
  f.trigger("ActNew");
  // The refusal leaves the frame in New mode, so the second post below needs no further ActNew.
  // That post also has to clear the red label.
  f.post(QString());
  QCOMPARE(
      shownMessages(f.services.scripted),
      QStringList{"Nie wypełniono wymaganych danych. | Należy wypełnić wszystkie wymagane pola."});
  QCOMPARE(f.services.scripted.messages[0].icon, Icon::Information);
  QVERIFY(f.labelRed());
  QCOMPARE(f.frame->mode(), FrameMode::New);
  f.post(QStringLiteral("1a"));
  QVERIFY(!f.labelRed());
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
}

void ClassesFrameTest::clashesAndCaseChanges_data() {
  QTest::addColumn<QString>("existing");
  QTest::addColumn<bool>("edit");  // rename `existing`, otherwise add a new class
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("accepted");
  // A class may be renamed to its own name in capitals, 3a to 3A, while the next row, Ab to aB,
  // counts as a clash. The two rows together pin down that difference.
  QTest::newRow("upper case of a rename") << "3a" << true << "3A" << true;
  QTest::newRow("mixed case change of a rename") << "Ab" << true << "aB" << false;
  QTest::newRow("new class in another case") << "1a" << false << "1A" << false;
  QTest::newRow("new class of the same name") << "1a" << false << "1a" << false;
  // Posting an unchanged name is no clash with the class itself and ends the edit without a
  // message.
  QTest::newRow("rename to itself") << "2b" << true << "2b" << true;
}

void ClassesFrameTest::clashesAndCaseChanges() {
  QFETCH(QString, existing);
  QFETCH(bool, edit);
  QFETCH(QString, typed);
  QFETCH(bool, accepted);
  ClassesFixture f([&](TempDataRoot& root) {
    root.makeClass("SP 5", existing.toStdString());
    // The student file shows what happens to the contents of the folder: an accepted rename has to
    // carry it along, a refused one has to leave it where it was.
    root.makeStudent("SP 5", existing.toStdString(), "Nowak Jan");
  });
  f.trigger(edit ? "ActEdit" : "ActNew");
  f.post(typed);
  if (accepted) {
    QCOMPARE(shownMessages(f.services.scripted), QStringList());
    QCOMPARE(f.frame->mode(), FrameMode::Browse);
    // The list holds one class because the accepted rows are all renames. An accepted row that
    // adds a class would also show `existing` and need another check here.
    QCOMPARE(f.classes(), QStringList{typed});
    QVERIFY(onDisk(classFolder("SP 5", typed.toStdString()) / "Nowak Jan.xml"));
  } else {
    QCOMPARE(shownMessages(f.services.scripted), QStringList{kClash});
    QVERIFY(f.labelRed());
    // A refusal keeps the mode the edit began in, so the user can correct the name.
    QCOMPARE(f.frame->mode(), edit ? FrameMode::Edit : FrameMode::New);
    QVERIFY(onDisk(classFolder("SP 5", existing.toStdString()) / "Nowak Jan.xml"));
  }
}

void ClassesFrameTest::cancelDropsTheAppendedRow() {
  ClassesFixture f([](TempDataRoot& root) { root.makeClass("SP 5", "1a"); });
  f.trigger("ActNew");
  f.name()->setText(QStringLiteral("2b"));
  f.trigger("ActCancel");
  QCOMPARE(f.classes(), QStringList{"1a"});
  // Typing alone makes no folder; only a post does.
  QVERIFY(!onDisk(classFolder("SP 5", "2b")));
  QCOMPARE(f.name()->text(), QStringLiteral("1a"));

  f.trigger("ActEdit");
  f.name()->setText(QStringLiteral("1b"));
  // The rename shows in the grid while it is typed, so the cancel has to bring the old name back
  // and not merely leave the mode.
  QCOMPARE(f.classes(), QStringList{"1b"});
  f.trigger("ActCancel");
  QCOMPARE(f.classes(), QStringList{"1a"});
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QCOMPARE(f.enabledCommands(), (QStringList{"ActNew", "ActEdit", "ActDelete"}));
}

void ClassesFrameTest::deleteRefusesStudentsButNotIniFiles() {
  ClassesFixture f([](TempDataRoot& root) {
    // Class 1a holds a student and 2b only an ini file. The same command therefore has to be
    // refused for one and carried out for the other.
    root.makeStudent("SP 5", "1a", "Kowalski Jan");
    root.writeFile("świadectwa/SP 5/2b/common.ini", "[Wspolne]\r\n");
  });
  // Answers are set before the trigger, because the question is asked while the action runs.
  f.services.scripted.answers = {Answer::No};
  f.trigger("ActDelete");
  QCOMPARE(askedQuestions(f.services.scripted),
           QStringList{"Czy na pewno skasować | Czy na pewno chcesz skasować zaznaczoną klasę?"});
  QCOMPARE(f.services.scripted.questions[0].icon, Icon::Warning);
  QCOMPARE(f.classes(), (QStringList{"1a", "2b"}));

  // Yes is not enough here: the question is asked first, and the student then stops the deletion
  // with a message.
  f.services.scripted.answers = {Answer::Yes};
  f.trigger("ActDelete");
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{"Nie można usunąć klasy | Nie można usunąć wybranej klasy ponieważ "
                       "zawiera ona uczniów. Aby usunąć klasę najpierw usuń uczniów."});
  QVERIFY(onDisk(classFolder("SP 5", "1a") / "Kowalski Jan.xml"));

  f.focusClass(QStringLiteral("2b"));
  f.services.scripted.answers = {Answer::Yes};
  f.trigger("ActDelete");
  // Exactly one move in total also shows that neither earlier attempt on 1a reached the trash.
  QCOMPARE(f.trash->moved.size(), std::size_t{1});
  QCOMPARE(f.trash->moved[0], classFolder("SP 5", "2b"));
  QCOMPARE(f.classes(), QStringList{"1a"});
  QCOMPARE(f.name()->text(), QStringLiteral("1a"));
  QCOMPARE(f.enabledCommands(), (QStringList{"ActNew", "ActEdit", "ActDelete"}));
}

void ClassesFrameTest::withoutUnitsNowyExplainsAndClosingWritesNothing() {
  ClassesFixture f([](TempDataRoot&) {
    const Status stored = writeHandOver({"Dawna", "1a", "Nowak Jan"});
    QVERIFY(stored.isOk());
  });
  QCOMPARE(f.tabs()->count(), 0);
  QCOMPARE(f.enabledCommands(), QStringList{"ActNew"});
  // ActNew is enabled even without a unit. It explains what is needed and stays in browse mode.
  f.trigger("ActNew");
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{"Nie można dodać klasy | Aby dodać klasę, należy wcześniej utworzyć "
                       "jednostkę."});
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  // With no tab there is no unit to store, so closing has to leave the old hand-over alone,
  // although its unit Dawna has no folder here.
  f.frame.reset();
  const HandOver stored = readHandOver();
  QCOMPARE(qs(stored.jednostka), QStringLiteral("Dawna"));
  QCOMPARE(qs(stored.klasa), QStringLiteral("1a"));
}

void ClassesFrameTest::closingOnAnotherUnitEmptiesTheStoredClassAndStudent() {
  ClassesFixture f([](TempDataRoot& root) {
    root.makeClass("A", "1a");
    root.makeClass("B", "2b");
    const Status stored = writeHandOver({"A", "1a", "Nowak Jan"});
    QVERIFY(stored.isOk());
  });
  // Leaving on the stored unit keeps the class and the student.
  f.frame.reset();
  QCOMPARE(qs(readHandOver().uczen), QStringLiteral("Nowak Jan"));

  f.open();
  f.selectTab(QStringLiteral("B"));
  // The stored class and student belong to unit A. Closing on B stores B and empties both, so no
  // student is paired with a unit that is not theirs.
  f.frame.reset();
  const HandOver stored = readHandOver();
  QCOMPARE(qs(stored.jednostka), QStringLiteral("B"));
  QCOMPARE(qs(stored.klasa), QString());
  QCOMPARE(qs(stored.uczen), QString());
}

void ClassesFrameTest::reloadFromDiskShowsNewUnitsAndClasses() {
  ClassesFixture f([](TempDataRoot& root) { root.makeClass("A", "1a"); });
  // The reload comes in the middle of adding a class: it has to drop the empty row and return to
  // browse mode.
  f.trigger("ActNew");
  f.root.makeClass("A", "0z");
  f.root.makeUnit("Nowa");
  f.frame->reloadFromDisk();
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QCOMPARE(f.tabs()->count(), 2);
  QCOMPARE(f.tabs()->tabText(f.tabs()->currentIndex()), QStringLiteral("A"));
  QCOMPARE(f.classes(), (QStringList{"0z", "1a"}));
  // 0z is now the first row, yet the name field shows 1a, so the reload does not simply focus the
  // first class.
  QCOMPARE(f.name()->text(), QStringLiteral("1a"));
}

void ClassesFrameTest::screenshot() {
  ClassesFixture f([](TempDataRoot& root) {
    for (const char* klasa : {"1a", "1b", "2a", "2b", "3a", "3 b", "4a"}) {
      root.makeClass("Szkoła Podstawowa nr 5", klasa);
    }
    root.makeClass("Gimnazjum nr 2", "1a");
    root.makeUnit("Liceum Ogólnokształcące nr 1");
  });
  f.selectTab(QStringLiteral("Szkoła Podstawowa nr 5"));
  f.focusClass(QStringLiteral("2b"));
  f.trigger("ActEdit");
  f.name()->setText(QStringLiteral("2 b"));
  // The qualified name is needed: inside this class, plain screenshot would find the test method,
  // which takes no arguments.
  const QImage image = test::screenshot(*f.frame, QStringLiteral("classes_frame.png"));
  QCOMPARE(image.size(), QSize(1024, 768));
}

}  // namespace cenzurka::test

QTEST_MAIN(cenzurka::test::ClassesFrameTest)
#include "classes_frame_test.moc"
