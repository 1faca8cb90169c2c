/*
 * Exercises the work area for school units, from the user's commands down to the folders and
 * common.ini files on disk. A test prepares a temporary data root, lets UnitsFixture build the
 * frame on it, triggers actions and edits the fields, then compares the mode, the grid, the
 * recorded messages and the disk. The frame rests in Browse; ActNew and ActEdit lead to New and
 * Edit, and ActPost, ActCancel or a reload lead back, while a refused post stays where it was.
 * Deleting asks a question first, so a test must put the answer into the scripted conversation
 * before triggering it.
 */
#include "registry/ui/units_frame.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "registry/ui/qt_trash.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/settings.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"

namespace cenzurka::test {

namespace {

// One units work area on a fresh data root.
struct UnitsFixture {
  // The units must exist before the frame is built, because the tests expect to see them as soon
  // as it is constructed. A unit made later is brought in with reloadFromDisk().
  explicit UnitsFixture(const std::function<void(TempDataRoot&)>& prepare = {}) {
    // The default argument is an empty std::function, and calling that would throw; skipping it
    // gives a data root without units.
    if (prepare) {
      prepare(root);
    }
    auto folderTrash = std::make_unique<FolderTrash>(root.path() / "kosz");
    // The plain pointer is taken before the move, since folderTrash is null afterwards. It does
    // not own the trash and is only for looking at what was moved.
    trash = folderTrash.get();
    frame = std::make_unique<Tfrmjednostki>(services, std::move(folderTrash));
  }

  // Finds a widget or action anywhere below the frame by object name and type; a wrong name or a
  // wrong type both give null.
  template <typename T>
  T* child(const char* name) const {
    return frame->findChild<T*>(QString::fromLatin1(name));
  }
  QAction* action(const char* name) const { return child<QAction>(name); }
  void trigger(const char* name) const { action(name)->trigger(); }
  QLineEdit* name() const { return child<QLineEdit>("eNazwaJednostki"); }
  QComboBox* kind() const { return child<QComboBox>("cbRodzajSzkoly"); }
  QTableView* grid() const { return child<QTableView>("viewJednostki"); }
  // Counts the rows of the model, so the row appended by ActNew is included before it is posted.
  int rows() const { return grid()->model()->rowCount(); }
  QString cell(int row, int column) const {
    return grid()->model()->index(row, column).data().toString();
  }
  // The commands are tried in this fixed order, so an expected list has to name them in the same
  // order.
  QStringList enabledCommands() const {
    QStringList enabled;
    for (const char* command : {"ActNew", "ActEdit", "ActDelete", "ActPost", "ActCancel"}) {
      if (action(command)->isEnabled()) {
        enabled << QString::fromLatin1(command);
      }
    }
    return enabled;
  }
  // Reads the text colour from the label's palette, which is where a missing or clashing field
  // shows up.
  bool labelRed(const char* label) const {
    return child<QLabel>(label)->palette().color(QPalette::WindowText) == QColor(Qt::red);
  }

  // Members are destroyed in reverse order: the frame goes first, while the services it was built
  // with and the data root still exist. Keep the frame last and the root first.
  TempDataRoot root;
  TestServices services;
  FolderTrash* trash = nullptr;
  std::unique_ptr<Tfrmjednostki> frame;
};

// Goes straight to the unit's common.ini, past the frame, so a test sees what was really stored.
// "(brak)" is the fallback for a value that is not there and makes such a comparison fail
// readably.
std::string iniValue(std::string_view unit, std::string_view key) {
  return IniFile(unitCommonIniPath(unit)).read("RodzajSzkoly", key, "(brak)");
}

}  // namespace

// No data is kept between slots: each builds its own data root, so a slot can be run alone.
class UnitsFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void opensOnSortedUnitsWithTheFirstFocused();
  void opensEmptyWithOnlyNowy();
  void newUnitIsCleanedTrimmedAndStoredWithItsFlags();
  void newUnitTakesUntickedFlags();
  void editShowsTheUnitAndRenamesIt();
  void requiredFieldsColourTheirLabels();
  void clashesAreRefusedWhateverTheCase();
  void cancelDropsTheAppendedRowAndTheEdits();
  void deleteAsksRefusesClassesAndTrashesTheRest();
  void ctrlEnterEditsThenPosts();
  void reloadFromDiskShowsUnitsMadeElsewhere();
  void qtTrashMovesTheFolderToTheUsersTrash();
  void screenshot();
};

void UnitsFrameTest::opensOnSortedUnitsWithTheFirstFocused() {
  // The units are made out of alphabetical order so that the order in the grid has to come from
  // sorting. The two flags after the kind are automatic promotion and new templates only, in the
  // order in which the checkboxes are checked below.
  UnitsFixture f([](TempDataRoot& root) {
    root.makeUnit("Żak", {"Technikum", true, false});
    root.makeUnit("Liceum nr 1", {"Liceum Ogólnokształcące", false, true});
    root.makeUnit("SP 5");
  });
  // TestServices starts with "(nie zmieniony)", so an empty text shows that the frame cleared the
  // status while opening.
  QCOMPARE(f.services.statusText, QString());
  QCOMPARE(f.rows(), 3);
  QCOMPARE(f.cell(0, 0), QStringLiteral("Liceum nr 1"));
  QCOMPARE(f.cell(1, 0), QStringLiteral("SP 5"));
  // SP 5 was made without a kind, so Gimnazjum here is the value shown in place of a stored one.
  QCOMPARE(f.cell(1, 1), QStringLiteral("Gimnazjum"));
  QCOMPARE(f.cell(2, 0), QStringLiteral("Żak"));
  QCOMPARE(f.cell(2, 1), QStringLiteral("Technikum"));
  QCOMPARE(f.grid()->model()->headerData(0, Qt::Horizontal).toString(),
           QStringLiteral("Nazwa jednostki"));
  QCOMPARE(f.grid()->model()->headerData(1, Qt::Horizontal).toString(),
           QStringLiteral("Rodzaj szkoły"));

  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QCOMPARE(f.enabledCommands(), (QStringList{"ActNew", "ActEdit", "ActDelete"}));
  QCOMPARE(f.name()->text(), QStringLiteral("Liceum nr 1"));
  QCOMPARE(f.kind()->currentText(), QStringLiteral("Liceum Ogólnokształcące"));
  // The focused unit was made with false and true, which gives an unticked cbAutoPromocja and a
  // ticked cbNoweWzory.
  QVERIFY(!f.child<QCheckBox>("cbAutoPromocja")->isChecked());
  QVERIFY(f.child<QCheckBox>("cbNoweWzory")->isChecked());
  QVERIFY(!f.name()->isEnabled());
  QCOMPARE(f.name()->palette().color(QPalette::Base), QColor(255, 255, 255));

  // A unit without common.ini: promotion on, old templates allowed.
  f.grid()->setCurrentIndex(f.grid()->model()->index(1, 0));
  QCOMPARE(f.name()->text(), QStringLiteral("SP 5"));
  QVERIFY(f.child<QCheckBox>("cbAutoPromocja")->isChecked());
  QVERIFY(!f.child<QCheckBox>("cbNoweWzory")->isChecked());
}

void UnitsFrameTest::opensEmptyWithOnlyNowy() {
  UnitsFixture f;
  QCOMPARE(f.rows(), 0);
  QCOMPARE(f.enabledCommands(), QStringList{"ActNew"});
  QCOMPARE(f.name()->text(), QString());
  // An index of -1 means that no kind is selected, although the list itself is already filled.
  QCOMPARE(f.kind()->currentIndex(), -1);
  QCOMPARE(f.kind()->count(), 15);
  QCOMPARE(f.kind()->itemText(0), QStringLiteral("Szkoła podstawowa"));
  // With 15 kinds the last index is 14.
  QCOMPARE(f.kind()->itemText(14), QStringLiteral("Inna"));
}

void UnitsFrameTest::newUnitIsCleanedTrimmedAndStoredWithItsFlags() {
  UnitsFixture f([](TempDataRoot& root) { root.makeUnit("Gimnazjum nr 2"); });
  f.trigger("ActNew");
  QCOMPARE(f.frame->mode(), FrameMode::New);
  QCOMPARE(f.enabledCommands(), (QStringList{"ActPost", "ActCancel"}));
  QVERIFY(!f.grid()->isEnabled());
  QVERIFY(f.name()->isEnabled());
  // One stored unit and the row appended for the new one; nothing is on disk for the second yet.
  QCOMPARE(f.rows(), 2);
  QCOMPARE(f.name()->text(), QString());
  QCOMPARE(f.kind()->currentIndex(), -1);
  QVERIFY(f.child<QCheckBox>("cbAutoPromocja")->isChecked());
  // Ticked for a new unit, whereas an existing unit without common.ini shows this box unticked.
  // The two defaults differ and must not be merged.
  QVERIFY(f.child<QCheckBox>("cbNoweWzory")->isChecked());
  // The field background tells the mode: this green for New, pale yellow (255, 255, 232) for Edit
  // and white for Browse.
  QCOMPARE(f.name()->palette().color(QPalette::Base), QColor(202, 254, 150));
  QCOMPARE(f.kind()->palette().color(QPalette::Base), QColor(202, 254, 150));

  // What is typed shows at once in the appended row.
  f.name()->setText(QStringLiteral("  SP 5 / filia "));
  f.kind()->setCurrentText(QStringLiteral("Szkoła podstawowa"));
  // The grid repeats the raw text, with its outer spaces and slash; the name is cleaned only on
  // posting.
  QCOMPARE(f.cell(1, 0), QStringLiteral("  SP 5 / filia "));
  QCOMPARE(f.cell(1, 1), QStringLiteral("Szkoła podstawowa"));

  f.trigger("ActPost");
  QCOMPARE(shownMessages(f.services.scripted), QStringList());
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  // "  SP 5 / filia " loses its outer spaces and the slash becomes an underscore. A slash left in
  // the name would be a path separator and split the unit's folder in two.
  QCOMPARE(f.name()->text(), QStringLiteral("SP 5 _ filia"));
  QVERIFY(onDisk(unitFolder("SP 5 _ filia")));
  QCOMPARE(iniValue("SP 5 _ filia", "RodzajSzkoly"), std::string("Szkoła podstawowa"));
  QCOMPARE(iniValue("SP 5 _ filia", "AutoPromocja"), std::string("TAK"));
  QCOMPARE(iniValue("SP 5 _ filia", "TylkoNoweWzory"), std::string("TAK"));
  // Posting turns the appended row into the stored unit, so the count stays at 2 instead of
  // growing to 3.
  QCOMPARE(f.rows(), 2);
  // The row is taken from the grid's current index, which also proves that the new unit keeps the
  // focus after posting.
  QCOMPARE(f.cell(f.grid()->currentIndex().row(), 0), QStringLiteral("SP 5 _ filia"));
  QCOMPARE(f.enabledCommands(), (QStringList{"ActNew", "ActEdit", "ActDelete"}));
  QVERIFY(!f.name()->isEnabled());
  QCOMPARE(f.name()->palette().color(QPalette::Base), QColor(255, 255, 255));
}

void UnitsFrameTest::newUnitTakesUntickedFlags() {
  UnitsFixture f;
  f.trigger("ActNew");
  f.name()->setText(QStringLiteral("Technikum Łączności"));
  f.kind()->setCurrentText(QStringLiteral("Technikum"));
  // Both boxes start ticked, so NIE in the file can only come from unticking them and not from the
  // defaults.
  f.child<QCheckBox>("cbAutoPromocja")->setChecked(false);
  f.child<QCheckBox>("cbNoweWzory")->setChecked(false);
  f.trigger("ActPost");
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QCOMPARE(iniValue("Technikum Łączności", "AutoPromocja"), std::string("NIE"));
  QCOMPARE(iniValue("Technikum Łączności", "TylkoNoweWzory"), std::string("NIE"));
}

void UnitsFrameTest::editShowsTheUnitAndRenamesIt() {
  UnitsFixture f([](TempDataRoot& root) {
    root.makeUnit("SP 5", {"Szkoła podstawowa", true, false});
    // The class gives the folder some content, so a rename can be told from a newly created empty
    // folder.
    root.makeClass("SP 5", "1a");
  });
  f.trigger("ActEdit");
  QCOMPARE(f.frame->mode(), FrameMode::Edit);
  QCOMPARE(f.enabledCommands(), (QStringList{"ActPost", "ActCancel"}));
  QCOMPARE(f.name()->text(), QStringLiteral("SP 5"));
  QCOMPARE(f.name()->palette().color(QPalette::Base), QColor(255, 255, 232));
  QVERIFY(f.child<QCheckBox>("cbNoweWzory")->isEnabled());

  // A change of letter case alone is no clash.
  f.name()->setText(QStringLiteral("sp 5"));
  QCOMPARE(f.cell(0, 0), QStringLiteral("sp 5"));
  f.kind()->setCurrentText(QStringLiteral("Gimnazjum"));
  f.child<QCheckBox>("cbNoweWzory")->setChecked(true);
  f.trigger("ActPost");
  QCOMPARE(shownMessages(f.services.scripted), QStringList());
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  // The class is found under the new spelling, so the unit's folder was renamed together with what
  // it holds.
  QVERIFY(onDisk(classFolder("sp 5", "1a")));
  QCOMPARE(f.cell(0, 0), QStringLiteral("sp 5"));
  QCOMPARE(f.cell(0, 1), QStringLiteral("Gimnazjum"));
  QCOMPARE(iniValue("sp 5", "TylkoNoweWzory"), std::string("TAK"));

  f.trigger("ActEdit");
  f.name()->setText(QStringLiteral("Szkoła Podstawowa nr 5"));
  f.trigger("ActPost");
  // This rename changes more than letter case, so the old path can be expected to be gone on a
  // file system that ignores case as well.
  QVERIFY(!onDisk(unitFolder("sp 5")));
  QVERIFY(onDisk(classFolder("Szkoła Podstawowa nr 5", "1a")));
}

void UnitsFrameTest::requiredFieldsColourTheirLabels() {
  struct Case {
    QString name;
    QString kind;
    bool nameRed;
    bool kindRed;
  };
  // Both fields empty, then each one alone: only the label of an empty field may turn red.
  const QList<Case> cases{{QString(), QString(), true, true},
                          {QStringLiteral("SP 1"), QString(), false, true},
                          {QString(), QStringLiteral("Inna"), true, false}};
  for (const Case& c : cases) {
    // A new fixture for each case starts with no recorded messages and no units, which the exact
    // message list and the row count of 1 depend on.
    UnitsFixture f;
    f.trigger("ActNew");
    f.name()->setText(c.name);
    f.kind()->setCurrentText(c.kind);
    // Setting an empty text is not relied on to clear the choice; the index is set to -1 so that
    // no kind is selected.
    if (c.kind.isEmpty()) {
      f.kind()->setCurrentIndex(-1);
    }
    f.trigger("ActPost");
    QCOMPARE(
        shownMessages(f.services.scripted),
        QStringList{"Nie wypełniono wymaganych pól. | Musisz wypełnić wszystkie wymagane pola!"});
    QCOMPARE(f.services.scripted.messages[0].icon, Icon::Information);
    QCOMPARE(f.labelRed("lNazwaJednostki"), c.nameRed);
    QCOMPARE(f.labelRed("lRodzajSzkoly"), c.kindRed);
    // A refused post keeps the mode and the appended row, so the user can complete the entry
    // instead of starting again.
    QCOMPARE(f.frame->mode(), FrameMode::New);
    QCOMPARE(f.rows(), 1);

    // The next try starts with black labels.
    f.name()->setText(QStringLiteral("SP 1"));
    f.kind()->setCurrentText(QStringLiteral("Inna"));
    f.trigger("ActPost");
    QVERIFY(!f.labelRed("lNazwaJednostki"));
    QVERIFY(!f.labelRed("lRodzajSzkoly"));
    QCOMPARE(f.frame->mode(), FrameMode::Browse);
  }
}

void UnitsFrameTest::clashesAreRefusedWhateverTheCase() {
  UnitsFixture f([](TempDataRoot& root) {
    root.makeUnit("szkoła podstawowa nr 5");
    root.makeUnit("Gimnazjum");
  });
  f.trigger("ActNew");
  // Differs from the stored name only in the capitals S and P, yet counts as the same unit.
  f.name()->setText(QStringLiteral("Szkoła Podstawowa nr 5"));
  f.kind()->setCurrentText(QStringLiteral("Szkoła podstawowa"));
  f.trigger("ActPost");
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{"Błąd nazwy szkoły | Istnieje już taka jednostka"});
  QVERIFY(f.labelRed("lNazwaJednostki"));
  QCOMPARE(f.frame->mode(), FrameMode::New);
  QVERIFY(!onDisk(unitFolder("Szkoła Podstawowa nr 5")));

  // Renaming one unit onto another is refused too.
  f.trigger("ActCancel");
  // With the pending row cancelled, the sorted grid has Gimnazjum at row 0 and the school at row
  // 1.
  f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
  QCOMPARE(f.name()->text(), QStringLiteral("Gimnazjum"));
  f.trigger("ActEdit");
  // Here Ł stands against ł, so the comparison has to ignore case beyond the ASCII letters too.
  f.name()->setText(QStringLiteral("SZKOŁA PODSTAWOWA NR 5"));
  f.trigger("ActPost");
  // The scripted conversation keeps the message from the first refusal, hence 2 and not 1.
  QCOMPARE(shownMessages(f.services.scripted).size(), 2);
  QCOMPARE(f.frame->mode(), FrameMode::Edit);
  QVERIFY(onDisk(unitFolder("Gimnazjum")));
}

void UnitsFrameTest::cancelDropsTheAppendedRowAndTheEdits() {
  UnitsFixture f([](TempDataRoot& root) { root.makeUnit("SP 5"); });
  f.trigger("ActNew");
  f.name()->setText(QStringLiteral("Nowa"));
  f.trigger("ActCancel");
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QCOMPARE(f.rows(), 1);
  // Typing a name creates nothing on disk; the folder appears only with a successful post.
  QVERIFY(!onDisk(unitFolder("Nowa")));
  QCOMPARE(f.name()->text(), QStringLiteral("SP 5"));
  QVERIFY(!f.name()->isEnabled());
  QCOMPARE(f.enabledCommands(), (QStringList{"ActNew", "ActEdit", "ActDelete"}));

  f.trigger("ActEdit");
  f.name()->setText(QStringLiteral("Inna nazwa"));
  f.child<QCheckBox>("cbAutoPromocja")->setChecked(false);
  f.trigger("ActCancel");
  QCOMPARE(f.cell(0, 0), QStringLiteral("SP 5"));
  QCOMPARE(f.name()->text(), QStringLiteral("SP 5"));
  QVERIFY(f.child<QCheckBox>("cbAutoPromocja")->isChecked());
  QVERIFY(onDisk(unitFolder("SP 5")));
  // SP 5 was made without common.ini, and a cancelled edit must not leave one behind, even though
  // a flag was changed on the panel.
  QVERIFY(!onDisk(underDataRoot("świadectwa/SP 5/common.ini")));
}

void UnitsFrameTest::deleteAsksRefusesClassesAndTrashesTheRest() {
  // The names begin with A and B to fix the row order: the unit with a class is focused on
  // opening, the other is at row 1.
  UnitsFixture f([](TempDataRoot& root) {
    root.makeUnit("A z klasą");
    root.makeClass("A z klasą", "1a");
    root.makeUnit("B z ukrytym", {"Inna", true, true});
    // A folder whose name starts with a dot does not count as a class, so this unit can be deleted
    // although its folder is not empty.
    root.makeClass("B z ukrytym", ".ukryty");
  });
  const QString question =
      QStringLiteral("Czy na pewno skasować | Czy na pewno chcesz skasować zaznaczoną jednostkę ?");

  // The answer is set before the trigger because the action asks its question, and needs the
  // reply, while it runs.
  f.services.scripted.answers = {Answer::No};
  f.trigger("ActDelete");
  QCOMPARE(askedQuestions(f.services.scripted), QStringList{question});
  QCOMPARE(f.services.scripted.questions[0].icon, Icon::Warning);
  QCOMPARE(f.services.scripted.questions[0].buttons, Buttons::YesNo);
  QCOMPARE(f.rows(), 2);

  f.services.scripted.answers = {Answer::Yes};
  f.trigger("ActDelete");
  // A single message after two attempts: answering No brought no refusal, so the classes are
  // reported only once the user has confirmed.
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{"Nie można usunąć jednostki | Nie można usunąć wybranej jednostki "
                       "ponieważ zawiera ona przypisane klasy. Aby usunąć jednostkę najpierw "
                       "usuń klasy."});
  QVERIFY(onDisk(classFolder("A z klasą", "1a")));
  QCOMPARE(f.rows(), 2);

  f.grid()->setCurrentIndex(f.grid()->model()->index(1, 0));
  f.services.scripted.answers = {Answer::Yes};
  f.trigger("ActDelete");
  QCOMPARE(f.trash->moved.size(), std::size_t{1});
  QCOMPARE(f.trash->moved[0], unitFolder("B z ukrytym"));
  QVERIFY(!onDisk(unitFolder("B z ukrytym")));
  QCOMPARE(f.rows(), 1);
  // With the deleted row gone, the panel moves to the unit that remains.
  QCOMPARE(f.name()->text(), QStringLiteral("A z klasą"));

  // The last unit goes: the panel empties and only Nowy is left.
  std::filesystem::remove_all(classFolder("A z klasą", "1a"));
  f.services.scripted.answers = {Answer::Yes};
  f.trigger("ActDelete");
  QCOMPARE(f.rows(), 0);
  QCOMPARE(f.name()->text(), QString());
  QCOMPARE(f.kind()->currentIndex(), -1);
  QCOMPARE(f.enabledCommands(), QStringList{"ActNew"});
}

void UnitsFrameTest::ctrlEnterEditsThenPosts() {
  UnitsFixture f([](TempDataRoot& root) { root.makeUnit("SP 5", {"Inna", true, false}); });
  f.frame->show();
  // Key events and focus need a window that is really on screen, so the test waits for it before
  // activating it and focusing the grid.
  QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
  f.frame->activateWindow();
  f.grid()->setFocus();

  QCOMPARE(f.action("ActNew")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
  QCOMPARE(f.action("ActDelete")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
  QCOMPARE(f.action("ActCancel")->shortcut(), QKeySequence(Qt::Key_Escape));

  // Ctrl with Return starts the edit from Browse, and below Ctrl with Enter posts it. Qt has
  // separate codes for the main key and the keypad key, and the test uses one of each.
  QTest::keyClick(f.grid(), Qt::Key_Return, Qt::ControlModifier);
  QCOMPARE(f.frame->mode(), FrameMode::Edit);
  QVERIFY(f.name()->hasFocus());
  f.name()->setText(QStringLiteral("SP 6"));
  QTest::keyClick(f.name(), Qt::Key_Enter, Qt::ControlModifier);
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QVERIFY(onDisk(unitFolder("SP 6")));

  QTest::keyClick(f.grid(), Qt::Key_Insert, Qt::ControlModifier);
  QCOMPARE(f.frame->mode(), FrameMode::New);
  // Escape is sent to the name field, so it has to reach ActCancel from inside the editor as well.
  QTest::keyClick(f.name(), Qt::Key_Escape);
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QCOMPARE(f.rows(), 1);
}

void UnitsFrameTest::reloadFromDiskShowsUnitsMadeElsewhere() {
  UnitsFixture f([](TempDataRoot& root) { root.makeUnit("SP 5"); });
  // The reload is started in the middle of an edit, to show that it returns the frame to Browse.
  f.trigger("ActEdit");
  f.root.makeUnit("Import");
  f.frame->reloadFromDisk();
  QCOMPARE(f.frame->mode(), FrameMode::Browse);
  QCOMPARE(f.rows(), 2);
  // Import sorts before SP 5 and takes row 0, yet SP 5 is still shown: the focus follows the unit
  // and not the row number.
  QCOMPARE(f.name()->text(), QStringLiteral("SP 5"));
}

void UnitsFrameTest::qtTrashMovesTheFolderToTheUsersTrash() {
  TempDataRoot root;
  root.makeUnit("Do kosza", {"Inna", true, true});
  QTemporaryDir home(QString::fromStdString(utf8(root.path())) + QStringLiteral("/dom-XXXXXX"));
  qputenv("XDG_DATA_HOME", home.path().toUtf8());
  QtTrash trash;
  const Status moved = trash.moveToTrash(unitFolder("Do kosza"));
  // Unset before the checks, because a failing QVERIFY returns at once and would leave the
  // variable set for later slots.
  qunsetenv("XDG_DATA_HOME");
  QVERIFY2(moved.isOk(), moved.error().c_str());
  QVERIFY(!onDisk(unitFolder("Do kosza")));
  // The desktop trash keeps its contents under Trash/files; finding common.ini there shows that
  // the folder went with its contents.
  QVERIFY(
      onDisk(fsPath(home.path().toStdString()) / "Trash" / "files" / "Do kosza" / "common.ini"));

  // A path that does not exist must come back as a failed Status.
  const Status missing = trash.moveToTrash(unitFolder("Nie ma"));
  QVERIFY(!missing.isOk());
}

void UnitsFrameTest::screenshot() {
  UnitsFixture f([](TempDataRoot& root) {
    root.makeUnit("Szkoła Podstawowa nr 5 im. Marii Konopnickiej",
                  {"Szkoła podstawowa", true, true});
    root.makeUnit("Gimnazjum nr 2", {"Gimnazjum", true, false});
    root.makeUnit("Liceum Ogólnokształcące nr 1", {"Liceum Ogólnokształcące", false, false});
    root.makeUnit("Technikum Łączności", {"Technikum", true, true});
  });
  // Sorted, the units are Gimnazjum, Liceum, Szkoła and Technikum, so row 2 is the school with the
  // long name.
  f.grid()->setCurrentIndex(f.grid()->model()->index(2, 0));
  // The namespace is needed: inside this member function the plain name would find the slot
  // screenshot() and not the helper.
  const QImage image = test::screenshot(*f.frame, QStringLiteral("units_frame.png"));
  QCOMPARE(image.size(), QSize(1024, 768));
}

}  // namespace cenzurka::test

QTEST_MAIN(cenzurka::test::UnitsFrameTest)
#include "units_frame_test.moc"
