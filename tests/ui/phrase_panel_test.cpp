/*
 * Tests the phrase tree with its buttons, the two dialogs beside it and the start-up import of
 * phrase lists. Tests run on a data folder and a scripted message partner made anew in init() and
 * dropped in cleanup(), and they store their phrases before building the panel. Clicks reach
 * buttons by object name, while ScriptedPanel and ScriptedRozmowa give the replies a user would.
 * Results are read from the tree, the group files and the recorded messages.
 */
#include "filling/ui/phrase_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <deque>
#include <memory>
#include <optional>

#include "app/ui/startup_housekeeping.h"
#include "filling/phrases.h"
#include "filling/ui/add_phrase_dialog.h"
#include "filling/ui/bulk_declension_dialog.h"
#include "store/encoding.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {

namespace {

// Finds a child at any depth by type and object name. A missing or renamed widget ends the run
// here with both names printed, instead of a null dereference further on.
template <typename T>
T* part(const QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) {
    qFatal("%s has no %s", qPrintable(window.objectName()), name);
  }
  return child;
}

bool enabled(const QWidget& window, const char* name) {
  return part<QPushButton>(window, name)->isEnabled();
}

// The panel with the phrase dialog answered by the test.
class ScriptedPanel : public PhrasePanel {
 public:
  using PhrasePanel::PhrasePanel;

  // Needs an entry queued before each click that opens the phrase dialog, since askPhrase() takes
  // the front without testing for an empty queue.
  std::deque<std::optional<PhraseInput>> answers;
  std::vector<PhraseInput> asked;

 protected:
  std::optional<PhraseInput> askPhrase(const PhraseInput& initial) override {
    asked.push_back(initial);
    std::optional<PhraseInput> answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// Phrases sit two levels below the class nodes, hence the recursive match. Null means the tree
// does not show the phrase.
QTreeWidgetItem* phraseItem(QTreeWidget& tree, const QString& text) {
  const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

}  // namespace

class PhrasePanelTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    root_ = std::make_unique<test::TempDataRoot>();
    rozmowa_ = std::make_unique<test::ScriptedRozmowa>();
  }
  void cleanup() {
    rozmowa_.reset();
    root_.reset();
  }

  void groupsByClassAndGroupWithToneColours() {
    QVERIFY(addPhrase("zachowanie", "Pomaga", "wszystkie", "1"));
    QVERIFY(addPhrase("czytanie", "Czyta płynnie", "wszystkie", "2"));
    QVERIFY(addPhrase("czytanie", "Czyta słabo", "pierwsze", "0"));
    ScriptedPanel panel(*rozmowa_);
    QTreeWidget& tree = panel.tree();

    // Phrases of one class share a node: three phrases give two nodes, as both wszystkie ones fall
    // under the second. There czytanie precedes zachowanie although it was stored later.
    QCOMPARE(tree.topLevelItemCount(), 2);
    QCOMPARE(tree.topLevelItem(0)->text(0), QStringLiteral("Dla klasy: pierwsze"));
    QTreeWidgetItem* all = tree.topLevelItem(1);
    QCOMPARE(all->childCount(), 2);
    QCOMPARE(all->child(0)->text(0), QStringLiteral("Grupa: czytanie"));
    QCOMPARE(all->child(1)->child(0)->text(0), QStringLiteral("Pomaga"));
    // The stored tone picks the background: "1" yellow, "2" green and, further down, "0" red.
    QCOMPARE(all->child(1)->child(0)->background(0).color(), QColor(255, 255, 202));
    QCOMPARE(all->child(0)->child(0)->background(0).color(), QColor(230, 255, 230));
    QCOMPARE(tree.topLevelItem(0)->child(0)->child(0)->background(0).color(),
             QColor(255, 207, 202));

    QVERIFY(enabled(panel, "btnNowy"));
    tree.setCurrentItem(all->child(0));
    QVERIFY(!enabled(panel, "btnPopraw"));
    QVERIFY(!enabled(panel, "btnSkasuj"));
    tree.setCurrentItem(all->child(0)->child(0));
    QVERIFY(enabled(panel, "btnPopraw"));
    QVERIFY(enabled(panel, "btnSkasuj"));
    // A selected phrase is not enough for applying: the button also waits for
    // setInsertEnabled(true), which a new panel starts without.
    QVERIFY(!enabled(panel, "btnZastosuj"));
    panel.setInsertEnabled(true);
    QVERIFY(enabled(panel, "btnZastosuj"));
  }

  void newCorrectAndDeleteGoThroughTheGroupFiles() {
    ScriptedPanel panel(*rozmowa_);
    // The line break in the answer shows as one space in the tree, so the phrase is looked up as
    // "Chętnie pomaga".
    panel.answers.push_back(PhraseInput{"zachowanie", "drugie", "1", "Chętnie\r\npomaga"});
    QTest::mouseClick(part<QPushButton>(panel, "btnNowy"), Qt::LeftButton);
    QVERIFY(phraseItem(panel.tree(), QStringLiteral("Chętnie pomaga")) != nullptr);

    panel.tree().setCurrentItem(phraseItem(panel.tree(), QStringLiteral("Chętnie pomaga")));
    // Changing the group while correcting moves the record: it leaves zachowanie and lands in
    // inne.
    panel.answers.push_back(PhraseInput{"inne", "drugie", "2", "Chętnie pomaga innym"});
    QTest::mouseClick(part<QPushButton>(panel, "btnPopraw"), Qt::LeftButton);
    QCOMPARE(panel.asked.back().group, std::string("zachowanie"));
    QCOMPARE(panel.asked.back().tone, std::string("1"));
    // The emptied group keeps its file until a deletion tidies the groups.
    QCOMPARE(listGroups(), (std::vector<std::string>{"inne", "zachowanie"}));
    QVERIFY(loadGroup("zachowanie").records.empty());

    panel.tree().setCurrentItem(phraseItem(panel.tree(), QStringLiteral("Chętnie pomaga innym")));
    // Answering No keeps the phrase, yet the emptied zachowanie group is gone afterwards: the
    // tidying does not depend on a confirmed deletion.
    rozmowa_->answers.push_back(Answer::No);
    QTest::mouseClick(part<QPushButton>(panel, "btnSkasuj"), Qt::LeftButton);
    QCOMPARE(listGroups(), std::vector<std::string>{"inne"});
    panel.tree().setCurrentItem(phraseItem(panel.tree(), QStringLiteral("Chętnie pomaga innym")));
    rozmowa_->answers.push_back(Answer::Yes);
    QTest::mouseClick(part<QPushButton>(panel, "btnSkasuj"), Qt::LeftButton);
    QCOMPARE(rozmowa_->questions.back().text,
             std::string("Czy na pewno chcesz usunąć zaznaczoną frazę?"));
    QCOMPARE(rozmowa_->questions.back().caption, std::string("Czy usunąć frazę?"));
    QVERIFY(listGroups().empty());
    QCOMPARE(panel.tree().topLevelItemCount(), 0);
  }

  void insertionRemovesUczenWhenTicked() {
    QVERIFY(addPhrase("a", "Uczeń chętnie pomaga kolegom.", "wszystkie", "2"));
    ScriptedPanel panel(*rozmowa_);
    QSignalSpy inserted(&panel, &PhrasePanel::insertPhrase);
    QTreeWidgetItem* item =
        phraseItem(panel.tree(), QStringLiteral("Uczeń chętnie pomaga kolegom."));
    panel.tree().setCurrentItem(item);

    QTest::mouseClick(part<QPushButton>(panel, "btnZastosuj"), Qt::LeftButton);
    QCOMPARE(inserted.count(), 0);

    panel.setInsertEnabled(true);
    part<QCheckBox>(panel, "cbUsunUczen")->setChecked(true);
    // Stands for a double click without needing the item's position on screen; it must insert just
    // as the button would.
    emit panel.tree().itemDoubleClicked(item, 0);
    QCOMPARE(inserted.count(), 1);
    // Dropping the leading "Uczeń " leaves "chętnie ...", whose first letter is then raised.
    // Signal and clipboard carry the same text.
    QCOMPARE(inserted.at(0).at(0).toString(), QStringLiteral("Chętnie pomaga kolegom."));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Chętnie pomaga kolegom."));
  }

  void phraseDialogRefusesAnEmptyPhrase() {
    QVERIFY(addPhrase("czytanie", "Czyta", "wszystkie", "2"));
    // Empty input gives the defaults of a new phrase. The group box holds one entry, wspólne, even
    // though a czytanie group is stored.
    TFoDodajFraze dialog(*rozmowa_, {});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dodawanie frazy"));
    QCOMPARE(part<QComboBox>(dialog, "cbGrupa")->currentText(), QStringLiteral("wspólne"));
    QCOMPARE(part<QComboBox>(dialog, "cbGrupa")->count(), 1);
    QCOMPARE(part<QComboBox>(dialog, "cbKlasy")->currentText(), QStringLiteral("wszystkie"));
    QCOMPARE(part<QComboBox>(dialog, "cbKolor")->currentText(), QStringLiteral("Dobra ocena"));

    // Shown first, so that isVisible() can tell a refusal from an accepted dialog, which would
    // hide itself.
    dialog.show();
    QTest::mouseClick(part<QPushButton>(dialog, "btnDalej"), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QCOMPARE(rozmowa_->messages.back().text, std::string("Nowa fraza nie może być pusta."));
    QCOMPARE(rozmowa_->messages.back().caption, std::string("Pusta fraza"));

    // The edit box breaks lines with a bare \n while input() returns \r\n, so the expected text is
    // one character longer.
    part<QPlainTextEdit>(dialog, "mFraza")->setPlainText(QStringLiteral("Dwa\nwiersze"));
    part<QComboBox>(dialog, "cbKolor")->setCurrentIndex(0);
    QTest::mouseClick(part<QPushButton>(dialog, "btnDalej"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.input().text, std::string("Dwa\r\nwiersze"));
    QCOMPARE(dialog.input().tone, std::string("0"));
  }

  void startUpBringsOldAndRestoredListsIn() {
    // First an old list: its entry has neither tone nor class, so it is stored with "2" and
    // wszystkie.
    root_->writeFile("frazy.ini", utf8ToCp1250("[zachowanie]\r\n1=Pomaga\r\n"));
    startupHousekeeping(*rozmowa_);
    // Then a restored list with text, tone and class split by semicolons. It joins the existing
    // group, so Pomaga must still be there.
    root_->writeFile("frazy/zachowanie.cs_", utf8ToCp1250("Śpiewa;1;drugie;\r\n"));
    startupHousekeeping(*rozmowa_);
    QCOMPARE(loadGroup("zachowanie").records,
             (std::vector<TFraza>{{"Pomaga", "2", "wszystkie"}, {"Śpiewa", "1", "drugie"}}));
    QVERIFY(rozmowa_->messages.empty());
  }

  void bulkDeclensionDialogGivesEditedRows() {
    TFoPodajOdmianeHurt dialog({{"Wrocław", "Wrocław"}, {"Szczecin", "Szczecinie"}});
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Podaj odmianę dla miejscowości"));
    auto* grid = part<QTableWidget>(dialog, "gridOdmiana");
    QVERIFY(!(grid->item(0, 0)->flags() & Qt::ItemIsEditable));
    // One row is edited and the other left alone, so rows() must return a typed and a proposed
    // form side by side.
    grid->item(0, 1)->setText(QStringLiteral("Wrocławiu"));
    QCOMPARE(dialog.rows(),
             (std::vector<DeclensionRow>{{"Wrocław", "Wrocławiu"}, {"Szczecin", "Szczecinie"}}));
  }

 private:
  std::unique_ptr<test::TempDataRoot> root_;
  std::unique_ptr<test::ScriptedRozmowa> rozmowa_;
};

}  // namespace cenzurka

QTEST_MAIN(cenzurka::PhrasePanelTest)
#include "phrase_panel_test.moc"
