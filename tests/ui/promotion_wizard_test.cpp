/*
 * Drives the promotion wizard through its four pages over a temporary data root and checks both
 * its grids and the classes left in the store. WizardFixture lays out two units first and then
 * opens the wizard; its helpers find widgets by object name and flatten the grouped grids into
 * string lists. Questions and messages go to a scripted conversation, so a test queues its answer
 * before the click that starts the run and looks at the recorded questions afterwards.
 * WatchingRozmowa hooks into the same path to inspect the wizard in the middle of a run.
 */
#include "registry/ui/promotion_wizard.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/backup.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"

namespace cenzurka::test {

namespace {

const QString kPodstawowa = QStringLiteral("Szkoła Podstawowa nr 5");
const QString kGimnazjum = QStringLiteral("Gimnazjum nr 2");

// A school with two units and the wizard opened on it.
struct WizardFixture {
  // The data has to be stored before the wizard is constructed, because the tests read its first
  // page straight after construction. One unit gets 1a, 2a and 3a with a Nowak in each and Adamska
  // Ola in 2a; the other gets 2b with one student and an empty 1a.
  WizardFixture() {
    for (const char* klasa : {"1a", "2a", "3a"}) {
      root.makeStudent(kPodstawowa.toStdString(), klasa, std::string("Nowak ") + klasa);
    }
    root.makeStudent(kPodstawowa.toStdString(), "2a", "Adamska Ola");
    TXMLParser document;
    const std::filesystem::path repeating =
        root.makeStudent(kGimnazjum.toStdString(), "2b", "Zając Ewa");
    // The stored "nie" is what makes the third page open with Zając Ewa already ticked as not
    // promoted.
    if (document.load(repeating)) {
      document.writeField(pola::kKreskalubnie, "nie");
      static_cast<void>(document.save(repeating));
    }
    root.makeClass(kGimnazjum.toStdString(), "1a");
    wizard = std::make_unique<TFoObslugaPromocji>(services.rozmowa());
  }

  template <typename T>
  T* child(const char* name) const {
    return wizard->findChild<T*>(QString::fromLatin1(name));
  }
  QPushButton* next() const { return child<QPushButton>("btnDalej"); }
  QPushButton* back() const { return child<QPushButton>("btnWstecz"); }
  QString instruction() const { return child<QLabel>("lInstrukcja")->text(); }
  QStandardItemModel* model(const char* view) const {
    return qobject_cast<QStandardItemModel*>(child<QTreeView>(view)->model());
  }

  // "unit | class" (or the row's cells) of every row under the unit groups of a grouped grid.
  QStringList rows(const char* view, int column) const {
    QStringList result;
    const QStandardItemModel* grid = model(view);
    for (int group = 0; group < grid->rowCount(); ++group) {
      const QStandardItem* unit = grid->item(group);
      for (int row = 0; row < unit->rowCount(); ++row) {
        result << unit->text() + " | " + unit->child(row, column)->text();
      }
    }
    return result;
  }
  // Finds a class by its current name and returns the item in the wanted column of that row, so a
  // test can tick or rename it. The unit must match too, since both units have a 1a. Null means
  // that there is no such row.
  QStandardItem* classRow(const char* view, const QString& unit, const QString& klasa,
                          int column) const {
    const QStandardItemModel* grid = model(view);
    for (int group = 0; group < grid->rowCount(); ++group) {
      const QStandardItem* unitItem = grid->item(group);
      for (int row = 0; unitItem->text() == unit && row < unitItem->rowCount(); ++row) {
        if (unitItem->child(row, klasaColumn(view))->text() == klasa) {
          return unitItem->child(row, column);
        }
      }
    }
    return nullptr;
  }
  // The first page has its check box in column 0 and the class name in column 1. The rename grid
  // has the current name in column 0 and the new one in column 1.
  static int klasaColumn(const char* view) {
    return QString::fromLatin1(view) == QStringLiteral("viewKlasyKonczace") ? 1 : 0;
  }
  QSpinBox* count(const QString& unit) const {
    const auto* grid = child<QTableWidget>("viewNoweKlasy");
    for (int row = 0; row < grid->rowCount(); ++row) {
      if (grid->item(row, 1)->text() == unit) {
        return qobject_cast<QSpinBox*>(grid->cellWidget(row, 0));
      }
    }
    return nullptr;
  }
  // Students of the third page: "name" with " +" when ticked (not promoted).
  QStringList students() const {
    QStringList result;
    // This grid has three levels: unit, class, student. A student's columns are number, tick and
    // name, so one row reads "2b 1. Zając Ewa +".
    const QStandardItemModel* grid = model("viewUczniowie");
    for (int unit = 0; unit < grid->rowCount(); ++unit) {
      for (int klasa = 0; klasa < grid->item(unit)->rowCount(); ++klasa) {
        const QStandardItem* group = grid->item(unit)->child(klasa);
        for (int row = 0; row < group->rowCount(); ++row) {
          result << group->text() + " " + group->child(row, 0)->text() + ". " +
                        group->child(row, 2)->text() +
                        (group->child(row, 1)->checkState() == Qt::Checked ? " +" : "");
        }
      }
    }
    return result;
  }
  // Asks the store and not the wizard's grids, so comparing the lists before and after a run shows
  // what became of the classes.
  QStringList classes(const QString& unit) const {
    QStringList result;
    for (const std::string& klasa : TFileFunctions::ListujKlasy(unit.toStdString())) {
      result << qs(klasa);
    }
    return result;
  }

  // Members are destroyed in reverse order, so the wizard goes before the services it talks to and
  // before the data root.
  TempDataRoot root;
  TestServices services;
  std::unique_ptr<TFoObslugaPromocji> wizard;
};

// Runs `during` whenever the run asks or tells something.
class WatchingRozmowa : public ScriptedRozmowa {
 public:
  Answer ask(const std::string& text, const std::string& caption, Icon icon,
             Buttons buttons) override {
    // The hook runs before the base class handles the call, while the wizard is still waiting for
    // the reply. An empty function is skipped, since calling it would throw.
    if (during) {
      during();
    }
    return ScriptedRozmowa::ask(text, caption, icon, buttons);
  }
  void message(const std::string& text, const std::string& caption, Icon icon) override {
    if (during) {
      during();
    }
    ScriptedRozmowa::message(text, caption, icon);
  }

  std::function<void()> during;
};

const QString kRepeated = QStringLiteral(
    "Powtarzająca się nazwa. | Nowe nazwy przypisywane klasom nie mogą się powtarzać!");

}  // namespace

class PromotionWizardTest : public QObject {
  Q_OBJECT

 private slots:
  void walksTheFourPagesAndRefusesARepeatedName();
  void theLastPageFollowsTheFirstAndClosingChangesNothing();
  void enterInANameEditorKeepsTheTypedName();
  void whileTheRunWorksTheWizardCannotBeUsedOrClosed();
  void screenshots();
};

void PromotionWizardTest::walksTheFourPagesAndRefusesARepeatedName() {
  WizardFixture f;
  QCOMPARE(f.wizard->windowTitle(), QStringLiteral("Obsługa promocji"));

  // Page 1: every class, grouped by unit, nothing ticked.
  QCOMPARE(f.wizard->currentPage(), 0);
  QCOMPARE(f.instruction(), QStringLiteral("Zaznacz klasy, które po promocji ukończą szkołę. "));
  QVERIFY(f.back()->isHidden());
  QCOMPARE(f.next()->text(), QStringLiteral("&Dalej"));
  QVERIFY(f.next()->isDefault());
  QStringList classRows = f.rows("viewKlasyKonczace", 1);
  classRows.sort();
  // Both sides are sorted, so only the set of classes counts. The parentheses around the expected
  // list keep its commas inside one macro argument.
  QCOMPARE(classRows,
           (QStringList{kGimnazjum + " | 1a", kGimnazjum + " | 2b", kPodstawowa + " | 1a",
                        kPodstawowa + " | 2a", kPodstawowa + " | 3a"}));
  QVERIFY(f.child<QTreeView>("viewKlasyKonczace")
              ->isExpanded(f.model("viewKlasyKonczace")->index(0, 0)));
  QVERIFY(f.wizard->choices().leaving.empty());
  f.classRow("viewKlasyKonczace", kPodstawowa, "3a", 0)->setCheckState(Qt::Checked);
  f.next()->click();

  // Page 2: three new first classes per unit, 0 to 15, by the spin buttons only.
  QCOMPARE(f.wizard->currentPage(), 1);
  QVERIFY(!f.back()->isHidden());
  QCOMPARE(f.instruction(), QStringLiteral("Dla każdej jednostki podaj, ile ma być utworzonych "
                                           "nowych klas pierwszych."));
  QSpinBox* podstawowa = f.count(kPodstawowa);
  QCOMPARE(podstawowa->value(), 3);
  QCOMPARE(f.count(kGimnazjum)->value(), 3);
  QCOMPARE(podstawowa->minimum(), 0);
  QCOMPARE(podstawowa->maximum(), 15);
  // The read-only line edit turns away the typed 9, while stepBy still works and is clamped: 3 +
  // 20 stops at 15, then 15 - 20 stops at 0. The 0 is left in place, so this unit gets no new
  // first classes in the end.
  QVERIFY(podstawowa->findChild<QLineEdit*>()->isReadOnly());
  QTest::keyClicks(podstawowa, QStringLiteral("9"));
  QCOMPARE(podstawowa->value(), 3);
  podstawowa->stepBy(20);
  QCOMPARE(podstawowa->value(), 15);
  podstawowa->stepBy(-20);
  QCOMPARE(podstawowa->value(), 0);
  f.next()->click();

  // Page 3: students grouped by unit and class, collapsed; ticked = not promoted.
  QCOMPARE(f.wizard->currentPage(), 2);
  QCOMPARE(f.instruction(), QStringLiteral("Zaznacz uczniów, którzy nie otrzymali promocji"));
  QVERIFY(!f.child<QTreeView>("viewUczniowie")->isExpanded(f.model("viewUczniowie")->index(0, 0)));
  QVERIFY(f.child<QTreeView>("viewUczniowie")->isColumnHidden(3));
  QStringList students = f.students();
  students.sort();
  QCOMPARE(students, (QStringList{"1a 1. Nowak 1a", "2a 1. Adamska Ola", "2a 2. Nowak 2a",
                                  "2b 1. Zając Ewa +", "3a 1. Nowak 3a"}));
  const QStandardItemModel* grid = f.model("viewUczniowie");
  for (int unit = 0; unit < grid->rowCount(); ++unit) {
    for (int klasa = 0; klasa < grid->item(unit)->rowCount(); ++klasa) {
      QStandardItem* group = grid->item(unit)->child(klasa);
      if (group->text() == QStringLiteral("2a")) {
        group->child(0, 1)->setCheckState(Qt::Checked);  // Adamska Ola
      }
    }
  }
  f.next()->click();

  // Page 4: the classes that stay, with their proposed names.
  QCOMPARE(f.wizard->currentPage(), 3);
  QCOMPARE(f.next()->text(), QStringLiteral("Zakończ"));
  QCOMPARE(f.instruction(),
           QStringLiteral("Dla każdej klasy wybierz, jaki będzie jej nowy poziom"));
  QStringList renames = f.rows("viewNoweNazwy", 1);
  renames.sort();
  // A proposed name raises the number by one and keeps the letter, as in 2b to 3b. Podstawowa's
  // own 3a has no row because it was ticked as leaving.
  QCOMPARE(renames, (QStringList{kGimnazjum + " | 2a", kGimnazjum + " | 3b", kPodstawowa + " | 2a",
                                 kPodstawowa + " | 3a"}));
  QCOMPARE(f.model("viewNoweNazwy")->headerData(1, Qt::Horizontal).toString(),
           QStringLiteral("Nowa nazwa"));

  // 1a would become "3A" beside 2a's "3a": refused, the wizard stays.
  f.classRow("viewNoweNazwy", kPodstawowa, "1a", 1)->setText(QStringLiteral("3A"));
  f.next()->click();
  QCOMPARE(shownMessages(f.services.scripted), QStringList{kRepeated});
  // The name check comes before the grade question, and the unchanged classes below show that
  // nothing was renamed. It ignores case, since "3A" clashes with "3a".
  QVERIFY(f.services.scripted.questions.empty());
  QCOMPARE(f.wizard->currentPage(), 3);
  QCOMPARE(f.wizard->result(), 0);
  QCOMPARE(f.classes(kPodstawowa), (QStringList{"1a", "2a", "3a"}));

  f.classRow("viewNoweNazwy", kPodstawowa, "1a", 1)->setText(QStringLiteral("2 b"));
  // The answer is queued before the click because the whole run, with its question, takes place
  // inside click().
  f.services.scripted.answers.push_back(Answer::Yes);
  f.next()->click();
  QCOMPARE(f.wizard->result(), int(QDialog::Accepted));
  QCOMPARE(askedQuestions(f.services.scripted),
           QStringList{QStringLiteral("Czy wyczyścić oceny uczniów? | Czy chcesz, aby po "
                                      "promocji uczniowie mieli wyczyszczone pola z ocenami?")});
  // 1a became "2 b", 2a took the name 3a after the old 3a had left, and Adamska Ola went to a
  // separate class for those not promoted.
  QCOMPARE(f.classes(kPodstawowa), (QStringList{"2 b", "3a", "Niepromowani z 2a"}));
  // The count left at 3 yields 1A, 1B and 1C, while the old 1a moved on to 2a.
  QCOMPARE(f.classes(kGimnazjum), (QStringList{"1A", "1B", "1C", "2a", "3b", "Niepromowani z 2b"}));
  QVERIFY(exists(TFileFunctions::SciezkaUcznia(kPodstawowa.toStdString(), "Niepromowani z 2a",
                                               "Adamska Ola.xml")));
  QVERIFY(exists(autoArchivePath(kPromocja)));
  QVERIFY(f.wizard->isEnabled());
}

void PromotionWizardTest::theLastPageFollowsTheFirstAndClosingChangesNothing() {
  WizardFixture f;
  f.next()->click();
  f.next()->click();
  f.next()->click();
  // Nothing was ticked on the first page, so all 3 + 2 classes stay and can be renamed.
  QCOMPARE(f.rows("viewNoweNazwy", 0).size(), 5);
  f.classRow("viewNoweNazwy", kGimnazjum, "2b", 1)->setText(QStringLiteral("zmieniona"));

  f.back()->click();
  QCOMPARE(f.next()->text(), QStringLiteral("Dalej"));
  f.back()->click();
  f.back()->click();
  QCOMPARE(f.wizard->currentPage(), 0);
  QVERIFY(f.back()->isHidden());
  f.classRow("viewKlasyKonczace", kGimnazjum, "1a", 0)->setCheckState(Qt::Checked);
  f.next()->click();
  f.next()->click();
  f.next()->click();
  // Filled anew: the leaving class is gone and the typed name with it.
  QStringList renames = f.rows("viewNoweNazwy", 1);
  renames.sort();
  QCOMPARE(renames, (QStringList{kGimnazjum + " | 3b", kPodstawowa + " | 2a", kPodstawowa + " | 3a",
                                 kPodstawowa + " | 4a"}));
  QCOMPARE(f.wizard->choices().leaving,
           (std::vector<PromotionClass>{{kGimnazjum.toStdString(), "1a"}}));

  // Until the run starts, the choices live in the wizard alone: closing it leaves the classes as
  // they were and makes no archive.
  f.child<QPushButton>("btnZamknij")->click();
  QCOMPARE(f.wizard->result(), int(QDialog::Rejected));
  QVERIFY(f.services.scripted.questions.empty());
  QCOMPARE(f.classes(kGimnazjum), (QStringList{"1a", "2b"}));
  QVERIFY(!exists(autoArchivePath(kPromocja)));
}

void PromotionWizardTest::enterInANameEditorKeepsTheTypedName() {
  WizardFixture f;
  f.wizard->show();
  QVERIFY(QTest::qWaitForWindowActive(f.wizard.get()));
  f.next()->click();
  f.next()->click();
  f.next()->click();
  auto* view = f.child<QTreeView>("viewNoweNazwy");
  const QModelIndex name = f.classRow("viewNoweNazwy", kPodstawowa, "3a", 1)->index();
  view->setFocus();
  view->setCurrentIndex(name);
  view->edit(name);
  auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(name));
  QVERIFY(editor != nullptr);
  editor->setText(QStringLiteral("absolwenci"));
  // The first Enter ends the editing, the next one finishes the wizard.
  QTest::keyClick(editor, Qt::Key_Return);
  // The delegate commits the text only when the event loop runs after the key press, so the
  // comparison is retried. A result of 0 afterwards means that this Enter was used up by the
  // editor and did not finish the wizard.
  QTRY_COMPARE(name.data().toString(), QStringLiteral("absolwenci"));
  QCOMPARE(f.wizard->result(), 0);
  f.services.scripted.answers.push_back(Answer::No);
  QTest::keyClick(view, Qt::Key_Return);
  QCOMPARE(f.wizard->result(), int(QDialog::Accepted));
  // 3a was not ticked as leaving, so it stays, under the typed name instead of the proposed 4a.
  QVERIFY(f.classes(kPodstawowa).contains(QStringLiteral("absolwenci")));
}

void PromotionWizardTest::whileTheRunWorksTheWizardCannotBeUsedOrClosed() {
  WizardFixture f;
  WatchingRozmowa rozmowa;
  TFoObslugaPromocji wizard(rozmowa);
  int asked = 0;
  // Called from within ask and message, so these checks happen in the middle of the run. A failing
  // check returns from the lambda only, yet it still counts as a failure of the test.
  rozmowa.during = [&] {
    ++asked;
    for (const char* name : {"btnWstecz", "btnDalej", "btnZamknij", "pcStrony"}) {
      QVERIFY(!wizard.findChild<QWidget*>(QString::fromLatin1(name))->isEnabled());
    }
    // In a QDialog both Escape and closing the window end in reject(), so calling it covers the
    // two.
    wizard.reject();
    QCOMPARE(wizard.result(), 0);
  };
  auto* next = wizard.findChild<QPushButton*>("btnDalej");
  next->click();
  next->click();
  next->click();
  // Three clicks lead to the last page; this fourth one starts the run, which is over by the time
  // click() returns.
  next->click();
  QCOMPARE(asked, 2);  // the grade question and the final message
  QCOMPARE(wizard.result(), int(QDialog::Accepted));
  QVERIFY(next->isEnabled());
}

void PromotionWizardTest::screenshots() {
  WizardFixture f;
  f.classRow("viewKlasyKonczace", kPodstawowa, "3a", 0)->setCheckState(Qt::Checked);
  f.wizard->show();
  // Without this variable the pages are still rendered and checked, but no file is written. File
  // numbers start at 1, so page 0 becomes promotion_wizard_1.png.
  const QString folder = qEnvironmentVariable("CENZURKA_SCREENSHOTS");
  for (int page = 0; page < 4; ++page) {
    if (page == 2) {
      f.child<QTreeView>("viewUczniowie")->expandAll();
    }
    const QImage image = f.wizard->grab().toImage();
    QVERIFY(!image.isNull());
    if (!folder.isEmpty()) {
      image.save(folder + QStringLiteral("/promotion_wizard_%1.png").arg(page + 1));
    }
    // A further click on the last page would start the promotion itself, so the loop stops short
    // of it.
    if (page < 3) {
      f.next()->click();
    }
  }
}

}  // namespace cenzurka::test

QTEST_MAIN(cenzurka::test::PromotionWizardTest)
#include "promotion_wizard_test.moc"
