// The dash runs of the print document are cut to what each field can show: the pages must come
// out exactly as with the full 3000-dash line.
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>
#include <QTest>
#include <regex>
#include <string>

#include "platform/ui/print_adapter.h"
#include "printing/print_grid.h"
#include "printing/print_job.h"
#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/xml_parser.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"

namespace cenzurka::test {

namespace {

namespace fs = std::filesystem;

// Rewrites the student file in place with a long descriptive text, a short grade and a birthplace.
// Both templates are set, so the same file can be printed as a certificate or as a record sheet.
void fill(const fs::path& file, const std::string& wzor, const std::string& wzorArkusza) {
  TXMLParser document;
  QVERIFY(document.load(file));
  document.writeField("./uczen/oceny/jezyk_polski_opisowe",
                      "Uczennica pięknie czyta i pisze, chętnie opowiada o przeczytanych "
                      "książkach, bierze udział w konkursach i pomaga kolegom w nauce.");
  document.writeField("./uczen/oceny/ocena1", "bardzo dobry");
  document.writeField("./uczen/miejsce_urodzenia", "Wrocław");
  document.setCertificateTemplate(wzor);
  document.setSheetTemplate(wzorArkusza);
  QVERIFY(document.save(file).isOk());
}

std::vector<QImage> pages(const fs::path& pdf) {
  QPdfDocument document;
  document.load(qs(utf8(pdf)));
  std::vector<QImage> images;
  for (int page = 0; page < document.pageCount(); ++page) {
    // Page sizes come in points of 1/72 inch: an A4 width of 595 becomes 595 * 150 / 72, about
    // 1240 pixels.
    const QSizeF points = document.pagePointSize(page);
    // 150 dpi: a dash is several pixels wide, so a missing one shows.
    images.push_back(document.render(page, (points * 150.0 / 72.0).toSize()));
  }
  return images;
}

}  // namespace

class PrintDashesTest : public QObject {
  Q_OBJECT

 private slots:
  void cutDashRunsPrintAsTheFullLine_data();
  void cutDashRunsPrintAsTheFullLine();
};

// The a3 column also drives landscape and the PDF paper. The record sheet row still names a
// certificate template, but its print uses the sheet template passed to fill().
void PrintDashesTest::cutDashRunsPrintAsTheFullLine_data() {
  QTest::addColumn<QString>("wzor");
  QTest::addColumn<bool>("sheet");
  QTest::addColumn<bool>("a3");
  QTest::newRow("certificate") << QStringLiteral("SP/1 świadectwo promocyjne") << false << false;
  QTest::newRow("descriptive") << QStringLiteral("SP/2 świadectwo opisowe") << false << false;
  QTest::newRow("A3 certificate") << QStringLiteral("SP/3 świadectwo ukończenia A3") << false
                                  << true;
  QTest::newRow("record sheet") << QStringLiteral("SP/1 świadectwo promocyjne") << true << false;
}

void PrintDashesTest::cutDashRunsPrintAsTheFullLine() {
  QFETCH(QString, wzor);
  QFETCH(bool, sheet);
  QFETCH(bool, a3);
  TempDataRoot root;
  root.makeUnit("SP 5", {"Szkoła podstawowa", true, false});
  const fs::path file = root.makeStudent("SP 5", "1a", "Nowak Ewa");
  fill(file, wzor.toStdString(), "SP/4 arkusz ocen");
  TestServices services;
  PrintJobSettings settings;
  settings.kind = sheet ? PrintKind::Sheet : PrintKind::Certificate;
  settings.options.odStrony = 1;
  settings.options.doStrony = 4;
  settings.options.a3 = a3;
  settings.options.a4 = !a3;
  settings.options.drukWPoziomie = a3;
  PrintGridRow row = printGridRow(file, "1a", "Nowak Ewa");
  // Set by hand, as there is no grid here to tick the row in.
  row.zaznaczony = true;
  QVERIFY(buildPrintDocument(tickedPrintRows({row}, settings.kind), settings, services.scripted));

  const fs::path cut = printDocumentPath();
  std::string text;
  QVERIFY(readWholeFile(cut, text));
  // Runs of 20 or more dashes grow to 3000; a run of 19 stays as it is.
  const std::string full = std::regex_replace(text, std::regex("-{20,}"), std::string(3000, '-'));
  // Proves that at least one run was lengthened; otherwise the test would compare a document with
  // itself.
  QVERIFY(full.size() > text.size());
  // Placed beside the cut document, so that a relative path inside would resolve alike for both.
  const fs::path whole = cut.parent_path() / "pelne.html";
  QVERIFY(writeFileAtomically(whole, full).isOk());

  QTemporaryDir folder;
  const fs::path cutPdf = fsPath(folder.filePath(QStringLiteral("cut.pdf")).toStdString());
  const fs::path fullPdf = fsPath(folder.filePath(QStringLiteral("full.pdf")).toStdString());
  // One paper serves both PDFs, so the dashes are the sole difference between them.
  const PdfPaper paper{a3, a3};
  QVERIFY(printDocumentToPdf(cut, cutPdf, paper).isOk());
  QVERIFY(printDocumentToPdf(whole, fullPdf, paper).isOk());
  const std::vector<QImage> cutPages = pages(cutPdf);
  const std::vector<QImage> fullPages = pages(fullPdf);
  // Two unreadable PDFs would both give no pages and so match; an empty result must fail first.
  QVERIFY(!cutPages.empty());
  QCOMPARE(cutPages.size(), fullPages.size());
  // Images are equal when size and pixels agree; the message counts pages from 1.
  for (std::size_t page = 0; page < cutPages.size(); ++page)
    QVERIFY2(cutPages[page] == fullPages[page],
             qPrintable(QStringLiteral("page %1").arg(page + 1)));
}

}  // namespace cenzurka::test

QTEST_MAIN(cenzurka::test::PrintDashesTest)
#include "print_dashes_test.moc"
