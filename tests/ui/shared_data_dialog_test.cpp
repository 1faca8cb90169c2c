/*
 * Tests the editor for values shared by a whole unit or class, from the fields of a certificate
 * page to the values stored for them. EditorFixture makes a class in a temporary data root and
 * opens the dialog without blocking, so the tests can edit cells and press buttons directly. They
 * then compare the dialog's outcome with what readSharedValue finds in the unit's or the class's
 * file. The last test goes through editSharedData instead and expects no dialog at all.
 */
#include "filling/ui/shared_data_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "store/settings.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"

namespace cenzurka::test {

namespace {

constexpr const char* kUnit = "Szkoła Podstawowa nr 5";
constexpr const char* kKlasa = "4a";

// Builds a field from the parts that matter here. wspolne decides which editor lists it:
// "jednostka" the unit's, "klasa" the class's, and "nie" neither of them.
PageFieldInfo sharedField(const char* id, const char* wartosc, const char* wspolne,
                          const char* opis) {
  PageFieldInfo field;
  field.id = id;
  field.source = "xml";
  field.wartosc = wartosc;
  field.wspolne = wspolne;
  field.opis = opis;
  return field;
}

// A certificate page with two unit fields, a class field and a field of the student's own.
std::vector<PageFieldInfo> pageFields() {
  // The order is deliberately not alphabetical: the editor sorts by description, so in the unit
  // editor row 0 is the day and month and row 1 is the school name.
  return {sharedField("nazwaplacowki_1", "./jednostka/nazwa_placowki1", "jednostka",
                      "Nazwa szkoły (wiersz 1)"),
          sharedField("uczeszczaldoklasy_1", "./klasa/uczeszczal_do_klasy", "klasa",
                      "Klasa, do której uczęszczał"),
          sharedField("dzienmiesiacrady_1", "./jednostka/dzien_miesiac_rady", "jednostka",
                      "Dzień i miesiąc uchwały rady"),
          sharedField("pesel_1", "./uczen/pesel", "nie", "Numer PESEL")};
}

struct EditorFixture {
  EditorFixture() {
    root.makeClass(kUnit, kKlasa);
    context.unit = kUnit;
    context.klasa = kKlasa;
  }

  // The rows are gathered at this moment, so a value that should appear in the grid has to be
  // stored before the call. The caller owns the dialog and must let it go before the fixture,
  // whose services it uses.
  std::unique_ptr<TFoEdycjaDanychWspolnych> open(SharedKind kind) {
    auto dialog = std::make_unique<TFoEdycjaDanychWspolnych>(
        context, kind, sharedEditorRows(context, pageFields(), kind, services.scripted),
        services.scripted);
    dialog->show();
    return dialog;
  }

  TempDataRoot root;
  TestServices services;
  FillingContext context;
};

QStringList column(const QTableWidget& grid, int column) {
  QStringList cells;
  for (int row = 0; row < grid.rowCount(); ++row) {
    cells << grid.item(row, column)->text();
  }
  return cells;
}

// Opens the value cell of a row and returns its line edit, or null if no editor with that name
// appeared.
QLineEdit* editCell(QTableWidget& grid, int row) {
  grid.setCurrentCell(row, 1);
  grid.editItem(grid.item(row, 1));
  return grid.findChild<QLineEdit*>(QStringLiteral("eWartosc"));
}

}  // namespace

class SharedDataDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void showsThePageFieldsOfItsKindSortedWithLinesAsBars();
  void confirmingStoresTheValuesInTheirStoredForm();
  void typedDayAndMonthTurnIntoWordsAsTheKeyIsReleased();
  void outcomeFollowsTheButton_data();
  void outcomeFollowsTheButton();
  void pageWithoutSharedFieldsOpensNoEditor();
};

void SharedDataDialogTest::showsThePageFieldsOfItsKindSortedWithLinesAsBars() {
  EditorFixture f;
  // The stored line break <BR> is shown as two bars, and a field with no stored value as an empty
  // cell.
  QVERIFY(writeSharedValue(unitCommonIniPath(kUnit), "./jednostka/nazwa_placowki1",
                           "Szkoła Podstawowa<BR>nr 5"));
  auto dialog = f.open(SharedKind::Jednostka);
  QCOMPARE(dialog->windowTitle(), QStringLiteral("Edycja danych wspólnych dla jednostki"));
  QCOMPARE(column(dialog->grid(), 0), (QStringList{QStringLiteral("Dzień i miesiąc uchwały rady"),
                                                   QStringLiteral("Nazwa szkoły (wiersz 1)")}));
  QCOMPARE(column(dialog->grid(), 1),
           (QStringList{QString(), QStringLiteral("Szkoła Podstawowa||nr 5")}));
  // Only the value can be edited; the description in column 0 is fixed.
  QVERIFY(!(dialog->grid().item(0, 0)->flags() & Qt::ItemIsEditable));
  QVERIFY(dialog->grid().item(0, 1)->flags() & Qt::ItemIsEditable);

  auto classDialog = f.open(SharedKind::Klasa);
  QCOMPARE(classDialog->windowTitle(), QStringLiteral("Edycja danych wspólnych dla klasy"));
  QCOMPARE(column(classDialog->grid(), 0),
           QStringList{QStringLiteral("Klasa, do której uczęszczał")});
}

void SharedDataDialogTest::confirmingStoresTheValuesInTheirStoredForm() {
  EditorFixture f;
  auto dialog = f.open(SharedKind::Jednostka);
  dialog->grid().item(1, 1)->setText(QStringLiteral("Szkoła \"Pod Dębem\"||im. J. O'Neilla^*"));
  dialog->findChild<QPushButton*>(QStringLiteral("btnZatwierdz"))->click();

  QCOMPARE(dialog->outcome(), SharedEditorResult::Saved);
  QCOMPARE(dialog->result(), int(QDialog::Accepted));
  // Saving turns quotes and the apostrophe into entities and the two bars into <BR>, and drops the
  // characters ^ and *.
  const std::string stored = "Szkoła &quot;Pod Dębem&quot;<BR>im. J. O&apos;Neilla";
  QCOMPARE(readSharedValue(unitCommonIniPath(kUnit), "./jednostka/nazwa_placowki1"), stored);
  // The open grid takes over the stored form too, so the cell no longer holds the text as it was
  // typed.
  QCOMPARE(dialog->grid().item(1, 1)->text(), QString::fromStdString(stored));
  // The unit editor writes to the unit's file alone; the class's file stays without values.
  QCOMPARE(readSharedValues(classCommonIniPath(kUnit, kKlasa)).size(), 0U);
}

void SharedDataDialogTest::typedDayAndMonthTurnIntoWordsAsTheKeyIsReleased() {
  EditorFixture f;
  auto dialog = f.open(SharedKind::Jednostka);
  QLineEdit* cell = editCell(dialog->grid(), 0);
  QVERIFY(cell != nullptr);
  // "05 1" is left as typed, and the next digit completes month 12, which is replaced by its name:
  // "05 12" becomes "05 grudnia".
  QTest::keyClicks(cell, QStringLiteral("05 1"));
  QCOMPARE(cell->text(), QStringLiteral("05 1"));
  QTest::keyClick(cell, Qt::Key_2);
  QCOMPARE(cell->text(), QStringLiteral("05 grudnia"));

  // Confirmed while the cell is still being edited (by its key, not a click): the typed value is
  // taken.
  dialog->zatwierdz(false);
  QCOMPARE(dialog->outcome(), SharedEditorResult::Saved);
  QCOMPARE(readSharedValue(unitCommonIniPath(kUnit), "./jednostka/dzien_miesiac_rady"),
           std::string("05 grudnia"));
}

void SharedDataDialogTest::outcomeFollowsTheButton_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("outcome");
  QTest::addColumn<bool>("written");
  QTest::newRow("confirm") << "btnZatwierdz" << int(SharedEditorResult::Saved) << true;
  QTest::newRow("confirm and apply")
      << "btnZatwierdzIZastosuj" << int(SharedEditorResult::ApplyToAll) << true;
  // Cancelling is the one row that must write nothing, so the typed "czwartej" is lost and an
  // empty value is read back.
  QTest::newRow("cancel") << "btnAnuluj" << int(SharedEditorResult::Cancelled) << false;
}

void SharedDataDialogTest::outcomeFollowsTheButton() {
  QFETCH(QString, button);
  QFETCH(int, outcome);
  QFETCH(bool, written);
  EditorFixture f;
  auto dialog = f.open(SharedKind::Klasa);
  dialog->grid().item(0, 1)->setText(QStringLiteral("czwartej"));
  dialog->findChild<QPushButton*>(button)->click();
  QCOMPARE(int(dialog->outcome()), outcome);
  // The dialog hides itself whichever of the three buttons was pressed.
  QVERIFY(!dialog->isVisible());
  QCOMPARE(readSharedValue(classCommonIniPath(kUnit, kKlasa), "./klasa/uczeszczal_do_klasy"),
           std::string(written ? "czwartej" : ""));
}

void SharedDataDialogTest::pageWithoutSharedFieldsOpensNoEditor() {
  EditorFixture f;
  bool opened = false;
  // Guards against a hang: if an editor did open, this would run in its event loop, note the fact
  // and close it. If none opens, the lambda finds no modal widget whenever it runs and leaves
  // opened alone.
  QTimer::singleShot(0, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      opened = true;
      modal->close();
    }
  });
  const std::vector<PageFieldInfo> fields = {
      sharedField("pesel_1", "./uczen/pesel", "nie", "Numer PESEL")};
  // With no field of the class kind the caller gets the same result as from the cancel button, and
  // the reason is told in a message.
  QCOMPARE(editSharedData(nullptr, f.context, fields, SharedKind::Klasa, f.services.scripted),
           SharedEditorResult::Cancelled);
  QVERIFY(!opened);
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{QStringLiteral("Brak danych wspólnych. | W aktualnie wyświetlanym wzorze "
                                      "świadectwa nie ma danych wspólnych.")});
}

}  // namespace cenzurka::test

QTEST_MAIN(cenzurka::test::SharedDataDialogTest)
#include "shared_data_dialog_test.moc"
