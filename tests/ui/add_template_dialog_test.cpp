/*
 * Drives the window that adds a template, working its widgets the way a user would, then checks
 * the outcome through TWzoryFunctions and by comparing page files byte for byte. Each test first
 * builds a TempDataRoot, then the ScriptedRozmowa that records messages, then the dialog, so the
 * dialog is destroyed before the things it uses. The confirm button either adds the template and
 * closes with Accepted, or shows one message and stays open. Refusal and cancelling are both
 * checked against a snapshot of the catalogue file.
 */
#include "templates/ui/add_template_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <string>

#include "store/atomic_file.h"
#include "store/paths.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"
#include "templates/wzory_functions.h"
#include "ui/test_services.h"

namespace cenzurka::test {

namespace {

namespace fs = std::filesystem;

// An unreadable file gives a marker text instead of an empty string, so a page that was not
// written cannot pass for an empty one.
std::string fileBytes(const fs::path& file) {
  std::string bytes;
  return readWholeFile(file, bytes) ? bytes : std::string("(brak pliku)");
}

// Reads column 1 of the top-level rows in the order shown, so comparing the list checks the
// sorting too. The icon is in column 0.
QStringList gridNames(const QTreeWidget& grid) {
  QStringList names;
  for (int row = 0; row < grid.topLevelItemCount(); ++row) {
    names << grid.topLevelItem(row)->text(1);
  }
  return names;
}

}  // namespace

// There is no init or cleanup here: each slot makes its own root, recorder and dialog, so nothing
// carries over between tests.
class AddTemplateDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void blankTemplateWithTheDialogsDefaultsAndChoices();
  void copyOfAReadyTemplateTakesItsDataAndPages();
  void refusalsKeepTheDialogOpenAndCancelChangesNothing();
  void emptyCatalogueOffersBlankTemplatesOnly();
};

void AddTemplateDialogTest::blankTemplateWithTheDialogsDefaultsAndChoices() {
  TempDataRoot root;
  ScriptedRozmowa rozmowa;
  TFoDodajWzor dialog(rozmowa);
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Dodawanie nowego wzoru"));
  QCOMPARE(dialog.pageCountBox().count(), 16);
  QCOMPARE(dialog.pageCountBox().currentText(), QStringLiteral("2"));
  QCOMPARE(dialog.schoolTypeBox().currentText(), QStringLiteral("Szkoła podstawowa"));
  QCOMPARE(dialog.schoolTypeBox().count(), 15);
  QVERIFY(dialog.blankChoice().isChecked());
  QVERIFY(!dialog.a3Choice().isChecked());
  // The dialog is not shown yet, so isVisible() would be false for any child. isVisibleTo() tells
  // whether the group would appear once the dialog does.
  QVERIFY(!dialog.readyGroup().isVisibleTo(&dialog));

  dialog.show();
  // The name is typed one character at a time, so it goes through the key handling of the editor,
  // which setText() would bypass. The character travels as the text of the event, hence
  // Key_unknown for all of them.
  for (const QChar character : QString::fromUtf8("MEN-I/99/2 próbny")) {
    QTest::sendKeyEvent(QTest::Click, &dialog.nameEditor(), Qt::Key_unknown, QString(character),
                        Qt::NoModifier);
  }
  dialog.pageCountBox().setCurrentText(QStringLiteral("3"));
  dialog.schoolTypeBox().setCurrentText(QStringLiteral("Technikum"));
  dialog.a3Choice().setChecked(true);
  dialog.descriptiveBox().setChecked(true);
  dialog.commonBox().setChecked(true);
  dialog.descriptionEditor().setPlainText(QStringLiteral("Próbny wzór"));
  // The dialog was opened with show() and not exec(), and click() runs the connected slots before
  // it returns, so the result can be read on the next line.
  dialog.confirmButton().click();

  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.addedName(), QString::fromUtf8("MEN-I/99/2 próbny"));
  QCOMPARE(dialog.addedSchoolType(), QStringLiteral("Technikum"));
  const std::string name = "MEN-I/99/2 próbny";
  QVERIFY(TWzoryFunctions::IstniejeWzor(name));
  QCOMPARE(TWzoryFunctions::LiczbaStronWzoru(name), 3);
  QCOMPARE(TWzoryFunctions::RodzajSzkolyWzoru(name), std::string("Technikum"));
  QCOMPARE(TWzoryFunctions::FormatWzoru(name), std::string("A3"));
  QVERIFY(TWzoryFunctions::CzyOpisowyWzoru(name));
  QVERIFY(TWzoryFunctions::CzyWspolnyWzor(name));
  QVERIFY(!TWzoryFunctions::CzyArkuszWzoru(name));
  QCOMPARE(TWzoryFunctions::OpisWzoru(name), std::string("Próbny wzór"));
  // The A3 choice decides which blank page is used: all three pages must equal
  // pusty_szablonA3.tpl.
  const std::string blankA3 = fileBytes(root.path() / "szablony" / "pusty_szablonA3.tpl");
  for (int page = 1; page <= 3; ++page) {
    // Slashes in the name become underscores in the file name, and pages count from 1: page 1 of
    // "MEN-I/99/2 próbny" is "MEN-I_99_2 próbny_1.xsl".
    QCOMPARE(TWzoryFunctions::SciezkaStrony(name, page).filename(),
             fsPath("MEN-I_99_2 próbny_" + std::to_string(page) + ".xsl"));
    QCOMPARE(fileBytes(TWzoryFunctions::SciezkaStrony(name, page)), blankA3);
  }
  // A successful addition is silent; messages are for refusals.
  QVERIFY(rozmowa.messages.empty());
}

void AddTemplateDialogTest::copyOfAReadyTemplateTakesItsDataAndPages() {
  TempDataRoot root;
  ScriptedRozmowa rozmowa;
  TFoDodajWzor dialog(rozmowa);
  dialog.show();
  dialog.copyChoice().setChecked(true);
  QVERIFY(dialog.readyGroup().isVisible());
  // Certificates first, then record sheets, each by name.
  QCOMPARE(gridNames(dialog.readyGrid()),
           QStringList({"SP/1 świadectwo promocyjne", "SP/1-w świadectwo promocyjne",
                        "SP/2 świadectwo opisowe", "SP/3 świadectwo ukończenia A3",
                        "SP/4 arkusz ocen"}));
  QVERIFY(!dialog.readyGrid().topLevelItem(0)->icon(0).isNull());

  // Making a row current is enough to fill the fields. Row 4 is the record sheet, which brings its
  // name, 6 pages, its school type and the sheet mark.
  dialog.readyGrid().setCurrentItem(dialog.readyGrid().topLevelItem(4));
  QCOMPARE(dialog.nameEditor().text(), QStringLiteral("SP/4 arkusz ocen"));
  QCOMPARE(dialog.pageCountBox().currentText(), QStringLiteral("6"));
  QCOMPARE(dialog.schoolTypeBox().currentText(), QStringLiteral("Szkoła podstawowa"));
  QVERIFY(dialog.sheetBox().isChecked());
  QVERIFY(!dialog.descriptiveBox().isChecked());
  // These edits come after the row is chosen, because choosing a row writes the fields again.
  dialog.nameEditor().setText(QStringLiteral("SP/4 arkusz ocen kopia"));
  dialog.pageCountBox().setCurrentText(QStringLiteral("8"));
  QVERIFY(!screenshot(dialog, QStringLiteral("add_template_dialog.png")).isNull());
  dialog.nameEditor().setText(QStringLiteral("SP/4 arkusz ocen"));

  // The source's own name is taken.
  dialog.confirmButton().click();
  // The refusal keeps the chosen row and the page count of 8, so the second attempt below has to
  // correct nothing but the name.
  QCOMPARE(shownMessages(rozmowa), QStringList{"Istniejąca nazwa | Taki wzór już istnieje"});
  QVERIFY(dialog.isVisible());

  // Two pages more than the source: those start blank.
  dialog.nameEditor().setText(QStringLiteral("SP/4 arkusz ocen kopia"));
  dialog.confirmButton().click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  const std::string copy = "SP/4 arkusz ocen kopia";
  QVERIFY(TWzoryFunctions::CzyArkuszWzoru(copy));
  QCOMPARE(TWzoryFunctions::LiczbaStronWzoru(copy), 8);
  for (int page = 1; page <= 8; ++page) {
    // With 6 source pages and 8 requested, pages 1 to 6 equal the pages of the source, while 7 and
    // 8 equal pusty_szablon.tpl, the blank page without the A3 suffix.
    const fs::path expected = page <= 6 ? TWzoryFunctions::SciezkaStrony("SP/4 arkusz ocen", page)
                                        : root.path() / "szablony" / "pusty_szablon.tpl";
    QCOMPARE(fileBytes(TWzoryFunctions::SciezkaStrony(copy, page)), fileBytes(expected));
  }
  // The one message is still the refusal from the first attempt.
  QCOMPARE(rozmowa.messages.size(), std::size_t{1});
}

void AddTemplateDialogTest::refusalsKeepTheDialogOpenAndCancelChangesNothing() {
  TempDataRoot root;
  // Taken before the dialog exists, so any write to the catalogue, by a refused attempt or by the
  // cancelled one, shows up as a difference.
  const std::string catalogue = fileBytes(catalogueIniPath());
  ScriptedRozmowa rozmowa;
  TFoDodajWzor dialog(rozmowa);
  dialog.show();
  // Each case gives the name, whether copying is chosen, and the expected "caption | text". Three
  // spaces count as an empty name. The last name is acceptable in itself and fails because no row
  // of the ready list has been chosen.
  const struct {
    QString name;
    bool copy;
    QString shown;
  } cases[] = {
      {"", false, "Pusta nazwa | Nazwa wzoru nie może być pusta"},
      {"   ", false, "Pusta nazwa | Nazwa wzoru nie może być pusta"},
      {"SP/1 świadectwo promocyjne", false, "Istniejąca nazwa | Taki wzór już istnieje"},
      {"Nowy [1]", false,
       "Niepoprawna nazwa | Nazwa wzoru nie może zawierać znaków : * ? \" < > | [ ] ani podziału "
       "wiersza."},
      {"Nowa kopia", true,
       "Kopia gotowego wzoru | Wybierz z listy \"Gotowe wzory\" wzór do skopiowania."},
  };
  for (const auto& c : cases) {
    // The recorder adds up messages across the loop, so it is emptied to leave exactly one per
    // case.
    rozmowa.messages.clear();
    dialog.nameEditor().setText(c.name);
    (c.copy ? dialog.copyChoice() : dialog.blankChoice()).setChecked(true);
    dialog.confirmButton().click();
    QCOMPARE(shownMessages(rozmowa), QStringList{c.shown});
    QVERIFY(dialog.isVisible());
  }
  QCOMPARE(fileBytes(catalogueIniPath()), catalogue);

  dialog.nameEditor().setText(QStringLiteral("Porzucony"));
  dialog.blankChoice().setChecked(true);
  // The name is now a valid one, so cancelling is the one thing that keeps it out of the
  // catalogue. The button is found by its caption.
  for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("Anuluj")) {
      button->click();
    }
  }
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  // A dialog that has not been finished already has the result Rejected, so it is this check that
  // shows the button closed it.
  QVERIFY(!dialog.isVisible());
  QCOMPARE(fileBytes(catalogueIniPath()), catalogue);
  QVERIFY(!fs::exists(root.path() / "szablony" / "Porzucony_1.xsl"));
}

void AddTemplateDialogTest::emptyCatalogueOffersBlankTemplatesOnly() {
  TempDataRoot root;
  // The catalogue must go before the dialog is built, because the list and the choices are checked
  // straight after construction.
  fs::remove(catalogueIniPath());
  ScriptedRozmowa rozmowa;
  TFoDodajWzor dialog(rozmowa);
  QCOMPARE(dialog.readyGrid().topLevelItemCount(), 0);
  QVERIFY(!dialog.copyChoice().isEnabled());
  QVERIFY(dialog.blankChoice().isChecked());
  // Only the name is given, so the template takes the defaults: 2 pages in A4. This also shows
  // that a missing catalogue does not stop the first template from being added.
  dialog.nameEditor().setText(QStringLiteral("Pierwszy"));
  dialog.confirmButton().click();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(TWzoryFunctions::LiczbaStronWzoru("Pierwszy"), 2);
  QCOMPARE(TWzoryFunctions::FormatWzoru("Pierwszy"), std::string("A4"));
}

}  // namespace cenzurka::test

QTEST_MAIN(cenzurka::test::AddTemplateDialogTest)
#include "add_template_dialog_test.moc"
