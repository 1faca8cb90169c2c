/*
 * Drives the dialogs for choosing a sheet column, and the yes/no question about grades, by
 * pressing their real buttons and reading their widgets by object name. The transfer tests hand a
 * student file to the dialog with setTransfer() and fillColumns(), then load the file again to see
 * what was written. Messages go to the scripted conversation, so a refusal is compared as recorded
 * text. Dialogs are opened with show() rather than exec(), so control returns to the test after a
 * click, and visibility or result() tells whether the dialog has closed.
 */
#include "filling/ui/term_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "filling/ui/grades_question_dialog.h"
#include "registry/students.h"
#include "store/xml_parser.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"

namespace cenzurka::test {

namespace {

// The fixture binds this template and the tests fill the column list from it, so both have to name
// the same sheet.
constexpr const char* kSheet = "SP/4 arkusz ocen";

QStringList items(const QDialog& dialog) {
  auto* list = dialog.findChild<QComboBox*>(QStringLiteral("cbSemestr"));
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) {
    texts << list->itemText(i);
  }
  return texts;
}

// QPushButton::click() runs directly connected slots before it returns, so the caller can check
// the outcome in its next statement.
void click(QDialog& dialog, const char* button) {
  dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

// A student with the delivered certificate and sheet, behaviour graded on the certificate.
struct StudentFixture {
  // The templates are bound before the document is loaded: a copy loaded earlier and saved
  // afterwards would put back the student as it was before the binding.
  StudentFixture() {
    file = root.makeStudent("Szkoła Podstawowa nr 5", "4a", "Kowalska Anna");
    if (!assignCertificateTemplate(file, "SP/1 świadectwo promocyjne", services.scripted) ||
        !assignSheetTemplate(file, kSheet, services.scripted)) {
      // QVERIFY would only leave the constructor and let the test go on with a half-built student;
      // qFatal ends the run.
      qFatal("cannot bind the templates");
    }
    TXMLParser document;
    if (!document.load(file)) {
      qFatal("cannot load the student");
    }
    document.writeField("./uczen/oceny/ocena_zachowanie", "bardzo dobre");
    if (!document.save(file)) {
      qFatal("cannot save the student");
    }
  }

  // Loads the file on each call, so the answer comes from disk and not from anything the dialog
  // holds. The text for a failed load keeps it apart from an empty field, which one test expects.
  std::string read(std::string_view path) const {
    TXMLParser document;
    return document.load(file) ? document.readField(path) : std::string("(not loaded)");
  }

  TempDataRoot root;
  TestServices services;
  std::filesystem::path file;
};

}  // namespace

class TermDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void listsTheSheetColumnsWithTheirPages();
  void confirmingWithoutAColumnKeepsTheDialogOpen();
  void confirmingCopiesToTheChosenColumn();
  void emptyColumnIsRefusedForTheCertificate();
  void questionVariantOnlyRemembersTheChoice();
  void gradesQuestionAnswers();
};

void TermDialogsTest::listsTheSheetColumnsWithTheirPages() {
  StudentFixture f;
  TFoWyborSemRoku dialog(f.services.scripted);
  dialog.fillColumns(kSheet);
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Wybór semestru/roku"));
  QCOMPARE(items(dialog),
           (QStringList{"1 (strona 2)", "2 (strona 2)", "3 (strona 3)", "4 (strona 3)",
                        "5 (strona 4)", "6 (strona 4)", "7 (strona 5)", "8 (strona 5)"}));
  // The list is filled but nothing is chosen yet, which chosenColumn() reports as a null pointer.
  QCOMPARE(dialog.chosenColumn(), nullptr);
  QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lPierwszy"))->text(),
           QStringLiteral("Wybierz numer kolumny arkusza,"));
  QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lDrugi"))->text(),
           QStringLiteral("do której przypisać oceny ucznia:"));
  dialog.setSecondLabel(QStringLiteral("z której pobrać oceny ucznia:"));
  QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lDrugi"))->text(),
           QStringLiteral("z której pobrać oceny ucznia:"));
}

void TermDialogsTest::confirmingWithoutAColumnKeepsTheDialogOpen() {
  StudentFixture f;
  TFoWyborSemRoku dialog(f.services.scripted);
  dialog.setTransfer(f.file, kSheet, TransferDirection::CertificateToSheet);
  dialog.fillColumns(kSheet);
  dialog.show();
  click(dialog, "btnZatwierdz");
  QVERIFY(dialog.isVisible());
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{QStringLiteral("Nie wybrano semestru/roku | Należy wybrać semestr/rok.")});
}

void TermDialogsTest::confirmingCopiesToTheChosenColumn() {
  StudentFixture f;
  TFoWyborSemRoku dialog(f.services.scripted);
  dialog.setTransfer(f.file, kSheet, TransferDirection::CertificateToSheet);
  dialog.fillColumns(kSheet);
  dialog.show();
  // The index counts from 0 and the document's fields from 1: index 1 is the entry "2 (strona 2)"
  // and is written to semestr2.
  dialog.chooseColumn(1);
  click(dialog, "btnZatwierdz");
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(f.read("./uczen/arkusz_ocen/semestr2/ocena_zachowanie"), std::string("bardzo dobre"));
  QVERIFY(f.services.scripted.messages.empty());
}

void TermDialogsTest::emptyColumnIsRefusedForTheCertificate() {
  StudentFixture f;
  TFoWyborSemRoku dialog(f.services.scripted);
  dialog.setTransfer(f.file, kSheet, TransferDirection::SheetToCertificate);
  dialog.fillColumns(kSheet);
  dialog.show();
  // The fixture graded only the certificate, so semestr1, behind index 0, has nothing to copy.
  dialog.chooseColumn(0);
  click(dialog, "btnZatwierdz");
  QVERIFY(dialog.isVisible());
  QCOMPARE(shownMessages(f.services.scripted),
           QStringList{QStringLiteral(
               "Wskazano niewypełniony semestr arkusza | Nie można przepisać ocen ucznia z "
               "arkusza na świadectwo, ponieważ semestr/rok 1 (strona 2) arkusza nie zawiera "
               "ocen.")});
  // The refusal must come before any write, or the empty column would wipe the grade already on
  // the certificate.
  QCOMPARE(f.read("./uczen/oceny/ocena_zachowanie"), std::string("bardzo dobre"));
}

void TermDialogsTest::questionVariantOnlyRemembersTheChoice() {
  StudentFixture f;
  // This variant is given no student file; after it is accepted the choice is read from
  // chosenIndex().
  TFoWyborSemRokuPytanie dialog(f.services.scripted);
  dialog.fillColumns(kSheet);
  QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lDrugi"))->text(),
           QStringLiteral("do której przypisać oceny uczniów:"));
  dialog.show();
  click(dialog, "btnZatwierdz");
  QVERIFY(dialog.isVisible());
  QCOMPARE(f.services.scripted.messages.size(), 1U);

  dialog.chooseColumn(4);
  click(dialog, "btnZatwierdz");
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.chosenIndex(), 4);
  // Index 4 stands for semestr5, and its field is still empty after the dialog was accepted.
  QCOMPARE(f.read("./uczen/arkusz_ocen/semestr5/ocena_zachowanie"), std::string());
}

void TermDialogsTest::gradesQuestionAnswers() {
  TFoKomunikatImpOceny dialog;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Pytanie"));
  QCOMPARE(dialog.question(), QStringLiteral("Czy chcesz importować oceny uczniów?"));
  QCOMPARE(dialog.findChild<QCheckBox*>(QStringLiteral("chcbPowtarzajAkcje"))->text(),
           QStringLiteral("Powtarzaj wybraną akcję"));
  dialog.setQuestion(QStringLiteral("Czy przepisać dane i oceny ucznia na świadectwo?"));
  QCOMPARE(dialog.question(), QStringLiteral("Czy przepisać dane i oceny ucznia na świadectwo?"));

  // Tak goes first because a new QDialog already has the result Rejected, so Accepted can only
  // come from the button.
  for (const auto& [button, result] :
       {std::pair{"btnTak", QDialog::Accepted}, std::pair{"btnNie", QDialog::Rejected}}) {
    dialog.show();
    click(dialog, button);
    QCOMPARE(dialog.result(), int(result));
  }
  dialog.show();
  QTest::keyClick(&dialog, Qt::Key_Escape);
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  // As the default button, Tak is what Enter presses.
  QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("btnTak"))->isDefault());
}

}  // namespace cenzurka::test

// The moc output is included below because the Q_OBJECT class is declared in this source and not
// in a header.
QTEST_MAIN(cenzurka::test::TermDialogsTest)
#include "term_dialogs_test.moc"
