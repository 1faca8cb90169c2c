/*
 * Checks the window that shows a written student list in a web view and prints it. The list must
 * be written under the temporary data root before the dialog is built, and the page must have
 * finished loading before printing starts. Printing ends later than the call that starts it and
 * reports through the printed signal, whose argument tells success from failure. The user learns
 * the outcome from a recorded message in both cases.
 */
#include "printing/ui/averages_print_dialog.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <vector>

#include "printing/grade_lists.h"
#include "store/file_functions.h"
#include "support/run_process.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"
#include "ui/web_test_support.h"

namespace cenzurka::test {

namespace {

// The name is full of Polish letters to test the encoding on screen and in the PDF. With a single
// student the average of the whole table is the student's own: 4.75, written as "4,75" with the
// comma separator.
std::vector<PrintGridRow> oneStudent() {
  PrintGridRow row;
  row.klasa = "4a";
  row.nazwiskoImie = "Żółkiewska Łucja";
  row.srednia = 4.75;
  row.numer = 7;
  row.zaznaczony = true;
  return {row};
}

// Tells that loading has ended, not that the expected text is there, so the first test also waits
// for the text.
bool loaded(TfoDrukujSrednie& dialog) {
  return waitUntil([&] { return !dialog.view().isLoading(); });
}

}  // namespace

class AveragesPrintDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void showsTheWrittenListWithItsPolishLetters() {
    TempDataRoot root;
    ScriptedRozmowa rozmowa;
    QVERIFY(writeStudentList(oneStudent(), StudentListOrder::ByName, ',', rozmowa));
    TfoDrukujSrednie dialog(rozmowa);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Drukowanie"));
    QVERIFY(loaded(dialog));
    // The text is asked for again until all three fragments are present: the heading, the name and
    // the table average.
    QVERIFY(waitUntil([&] {
      const QString text =
          pageValue(dialog.view(), QStringLiteral("document.body.innerText")).toString();
      return text.contains(QStringLiteral("Wydruk listy uczniów według nazwiska")) &&
             text.contains(QStringLiteral("Żółkiewska Łucja")) &&
             text.contains(QStringLiteral("Średnia dla całej tabeli: 4,75"));
    }));
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("btnDrukuj")) != nullptr);
    QVERIFY(rozmowa.messages.empty());
    QVERIFY(!screenshot(dialog, QStringLiteral("averages_print_dialog.png")).isNull());
  }

  void printsToAPdfFileWithTheListMargins() {
    TempDataRoot root;
    ScriptedRozmowa rozmowa;
    QVERIFY(writeStudentList(oneStudent(), StudentListOrder::ByName, ',', rozmowa));
    // 0.19685 inches times 25.4 is 4.99999 mm, which is why the margins are compared with 5.0
    // within a tolerance of 0.01.
    QVERIFY(TFileFunctions::UstawStronyIE("0.19685"));
    TfoDrukujSrednie dialog(rozmowa);
    dialog.show();
    QVERIFY(loaded(dialog));

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("lista.pdf"));
    // printTo() takes a printer that is already set up, so no print dialog is involved and the
    // output goes straight to a file.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // The spy has to exist before printTo(), or a signal sent early would be missed.
    QSignalSpy printed(&dialog, &TfoDrukujSrednie::printed);
    dialog.printTo(printer);
    QVERIFY(printed.wait(60000));
    QCOMPARE(printed.first().first().toBool(), true);
    // The list saved as PDF is reported with its place.
    QCOMPARE(shownMessages(rozmowa),
             QStringList{QStringLiteral("Zapisano wydruk | Wydruk został zapisany w pliku:\r\n") +
                         pdf});

    // The margins are read back from the printer, since the dialog sets them there while printing.
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    QVERIFY(qAbs(margins.left() - 5.0) < 0.01 && qAbs(margins.top() - 5.0) < 0.01);
    // Vector pages: the text is in the PDF, not a picture of it.
    const ProcessResult text = runProcess("/usr/bin/pdftotext", {pdf.toStdString(), "-"});
    // The test needs pdftotext at this path. The "-" argument sends the text to standard output,
    // which is then searched.
    QCOMPARE(text.exitCode, 0);
    QVERIFY(qs(text.out).contains(QStringLiteral("Żółkiewska Łucja")));
    QVERIFY(qs(text.out).contains(QStringLiteral("Średnia dla całej tabeli: 4,75")));
  }

  void aPdfFileThatCannotBeWrittenIsReported() {
    TempDataRoot root;
    ScriptedRozmowa rozmowa;
    QVERIFY(writeStudentList(oneStudent(), StudentListOrder::ByName, ',', rozmowa));
    TfoDrukujSrednie dialog(rozmowa);
    dialog.show();
    QVERIFY(loaded(dialog));
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The folder "brak" is never created, so the file cannot be opened for writing.
    printer.setOutputFileName(folder.filePath(QStringLiteral("brak/lista.pdf")));
    QSignalSpy printed(&dialog, &TfoDrukujSrednie::printed);
    dialog.printTo(printer);
    QVERIFY(printed.wait(60000));
    // Failure comes through the same signal as success, with false, so a caller waiting for the
    // end is not left hanging.
    QCOMPARE(printed.first().first().toBool(), false);
    QCOMPARE(rozmowa.messages.size(), std::size_t{1});
    QVERIFY(
        qs(rozmowa.messages.front().text).startsWith(QStringLiteral("Nie można zapisać pliku")));
    QCOMPARE(qs(rozmowa.messages.front().caption), QStringLiteral("Błąd wydruku"));
    // The button must be usable again after a failure so that the user can try another place.
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("btnDrukuj"))->isEnabled());
  }
};

}  // namespace cenzurka::test

CENZURKA_WEB_TEST_MAIN(cenzurka::test::AveragesPrintDialogTest)
#include "averages_print_dialog_test.moc"
