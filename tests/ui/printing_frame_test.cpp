/*
 * Drives the printing frame through its real widgets on a temporary data folder and checks what
 * reaches the screen, the settings files and the finished PDF. PrintingFixture stores units,
 * students and the hand-over first and then opens the frame on them; its helpers tick items,
 * trigger actions and read rows back. PreviewedFrame steps in at showPreview(), when a job's PDF
 * exists but has not been cleaned up, and keeps what it sees for later checks. Two tests work on
 * PdfPreviewDialog itself, for copying to a file printer and for saving.
 */
#include "printing/ui/printing_frame.h"

#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QListWidget>
#include <QLocale>
#include <QPdfDocument>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <fstream>
#include <memory>

#include "printing/print_job.h"
#include "printing/ui/pdf_preview_dialog.h"
#include "store/paths.h"
#include "store/settings.h"
#include "store/student_paths.h"
#include "store/xml_parser.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"

namespace cenzurka::test {

namespace {

const std::string kSp = "Szkoła podstawowa";
const std::string kSp1 = "SP/1 świadectwo promocyjne";
const std::string kSp4 = "SP/4 arkusz ocen";

// Updates an existing student file. Grades are numbered from 1, so {"bardzo dobry", "dobry"} fills
// ocena1 and ocena2; an empty numer leaves the register number untouched.
void setDocument(const std::filesystem::path& file, const std::string& wzor,
                 const std::string& wzorArkusza, const std::vector<std::string>& grades,
                 const std::string& numer = {}) {
  TXMLParser document;
  QVERIFY(document.load(file));
  for (std::size_t i = 0; i < grades.size(); ++i)
    document.writeField("./uczen/oceny/ocena" + std::to_string(i + 1), grades[i]);
  if (!numer.empty())
    document.writeField(pola::sheetColumn(1, "numer_w_dzienniku"), numer);
  document.setCertificateTemplate(wzor);
  document.setSheetTemplate(wzorArkusza);
  QVERIFY(document.save(file).isOk());
}

// A unit of two classes; the preview is replaced by a look at the finished PDF.
class PreviewedFrame : public TFrmWydruki {
 public:
  using TFrmWydruki::TFrmWydruki;

  // Stays -1 when no preview was opened, which tells a refused job from a PDF without pages.
  int pages = -1;
  QString tabDuringPrint;
  std::string rootDuringPrint;

 protected:
  // The PDF and the printing tab are gone once the job ends, so both are looked at here, while it
  // is still running.
  void showPreview(const std::filesystem::path& pdf) override {
    QPdfDocument document;
    document.load(qs(utf8(pdf)));
    pages = document.pageCount();
    const auto* tabs = findChild<QTabBar*>(QStringLiteral("pcJednostki"));
    tabDuringPrint = tabs->tabText(tabs->currentIndex());
    rootDuringPrint = utf8(dataRoot());
  }
};

struct PrintingFixture {
  PrintingFixture() {
    root.makeUnit("SP 5", {kSp, true, false});
    root.makeUnit("Gimnazjum", {"Gimnazjum", true, false});
    setDocument(root.makeStudent("SP 5", "2a", "Nowak Jan"), kSp1, kSp4, {"bardzo dobry", "dobry"},
                "7");
    setDocument(root.makeStudent("SP 5", "2a", "Adamska Ewa"), kSp1, kSp4,
                {"celujący", "celujący", "bardzo dobry"});
    // Without a certificate template this student cannot be part of a certificate print, which
    // refusedJobsShowTheirMessages() relies on.
    setDocument(root.makeStudent("SP 5", "3b", "Wójcik Anna"), "", kSp4, {"dostateczny"});
    // Written before open(): the hand-over names the unit whose tab the new frame selects, here SP
    // 5 and not the first tab, Gimnazjum.
    QVERIFY(writeHandOver({"SP 5", "2a", "Nowak Jan"}).isOk());
    open();
  }

  // Reopening needs frame.reset() first. Without it the new frame would be built before the old
  // one is destroyed, and could miss settings stored on closing.
  void open() { frame = std::make_unique<PreviewedFrame>(services); }

  template <typename T>
  T* child(const char* name) const {
    return frame->findChild<T*>(QString::fromLatin1(name));
  }
  QTreeWidget* grid() const { return child<QTreeWidget>("tvUczniowie"); }
  // Column 1 holds the student's name, while class nodes carry their text in column 0. Null when
  // the name is not in the grid.
  QTreeWidgetItem* item(const QString& student) const {
    const QList<QTreeWidgetItem*> found =
        grid()->findItems(student, Qt::MatchExactly | Qt::MatchRecursive, 1);
    return found.isEmpty() ? nullptr : found.first();
  }
  void tick(const QString& student, bool ticked = true) const {
    item(student)->setCheckState(0, ticked ? Qt::Checked : Qt::Unchecked);
  }
  void tickClass(const QString& klasa, bool ticked = true) const {
    child<QListWidget>("clbKlasy")
        ->findItems(klasa, Qt::MatchExactly)
        .first()
        ->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
  // Reads the frame's own rows, not the check boxes, so a match also proves that the tick reached
  // the frame's data.
  QStringList ticked() const {
    QStringList names;
    for (const PrintGridRow& row : frame->rows()) {
      if (row.zaznaczony)
        names << qs(row.nazwiskoImie);
    }
    return names;
  }
  void trigger(const char* action) const { child<QAction>(action)->trigger(); }

  // Members are destroyed from the bottom up: the frame goes first, while the data folder and the
  // services it was given still exist. Keep this order.
  TempDataRoot root;
  TestServices services;
  std::unique_ptr<PreviewedFrame> frame;
};

}  // namespace

class PrintingFrameTest : public QObject {
  Q_OBJECT

 private slots:
  // The user's system speaks English: the view still writes numbers the Polish way.
  void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
  void gridShowsTheStoredUnitGroupedByClass();
  void tickingAClassOverwritesHandTicksAndReloadKeepsTicks();
  void settingsRoundTripThroughTheSettingsFile();
  void controlsFollowTheirRules();
  void certificatePrintMakesTheWholePdfAndCleansUp();
  void refusedJobsShowTheirMessages();
  void archiveRowsPrintUnderTheirOwnTab();
  void previewCopiesThePdfForAFilePrinter();
  void savedPdfIsAnOrdinaryFileOfTheDocumentsFolder();
  void screenshot();
};

void PrintingFrameTest::gridShowsTheStoredUnitGroupedByClass() {
  PrintingFixture f;
  auto* tabs = f.child<QTabBar>("pcJednostki");
  QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("SP 5"));
  QCOMPARE(f.grid()->topLevelItemCount(), 2);
  QCOMPARE(f.grid()->topLevelItem(0)->text(0), QStringLiteral("Klasa: 2a"));
  QTreeWidgetItem* nowak = f.item(QStringLiteral("Nowak Jan"));
  QVERIFY(nowak != nullptr);
  QCOMPARE(nowak->text(2), qs(kSp1));
  QCOMPARE(nowak->text(3), qs(kSp4));
  // Grades count as 6 for celujący, 5 for bardzo dobry and 4 for dobry: (5 + 4) / 2 = 4.5 and (6 +
  // 6 + 5) / 3 = 5.6667, written with a decimal comma.
  QCOMPARE(nowak->text(5), QStringLiteral("4,5"));
  QCOMPARE(f.item(QStringLiteral("Adamska Ewa"))->text(5), QStringLiteral("5,6667"));
  // Students of a class keep the order of the class's file list, not the grid's sort.
  QCOMPARE(f.grid()->topLevelItem(0)->childCount(), 2);
  const auto rows = f.frame->rows();
  QCOMPARE(rows.size(), std::size_t{3});
  QCOMPARE(rows[0].klasa, std::string("2a"));
  QCOMPARE(rows[2].klasa, std::string("3b"));
  const auto nowakRow = std::find_if(rows.begin(), rows.end(), [](const PrintGridRow& row) {
    return row.nazwiskoImie == "Nowak Jan";
  });
  QCOMPARE(nowakRow->numer, 7);
  QCOMPARE(f.child<QListWidget>("clbKlasy")->count(), 2);
}

void PrintingFrameTest::tickingAClassOverwritesHandTicksAndReloadKeepsTicks() {
  PrintingFixture f;
  // A tick in 3b, outside the class ticked next, shows that ticking a class sets the whole grid
  // and does not add to it.
  f.tick(QStringLiteral("Wójcik Anna"));
  QCOMPARE(f.ticked(), QStringList{QStringLiteral("Wójcik Anna")});
  f.tickClass(QStringLiteral("2a"));
  const QStringList klasa2a{QStringLiteral("Adamska Ewa"), QStringLiteral("Nowak Jan")};
  QCOMPARE(f.ticked(), klasa2a);
  f.frame->reloadFromDisk();
  QCOMPARE(f.ticked(), klasa2a);
  QCOMPARE(f.item(QStringLiteral("Nowak Jan"))->checkState(0), Qt::Checked);
  f.tickClass(QStringLiteral("2a"), false);
  QVERIFY(f.ticked().isEmpty());
}

void PrintingFrameTest::settingsRoundTripThroughTheSettingsFile() {
  PrintingFixture f;
  f.child<QRadioButton>("rbStronSwiadectwa")->setChecked(true);
  f.child<QDoubleSpinBox>("sePrzesuniecieTop")->setValue(-2.5);
  QVERIFY2(f.child<QDoubleSpinBox>("sePrzesuniecieTop")->text().contains(QStringLiteral("2,5")),
           qPrintable(f.child<QDoubleSpinBox>("sePrzesuniecieTop")->text()));
  f.child<QDoubleSpinBox>("sePrzesuniecieLeft")->setValue(3.0);
  f.child<QRadioButton>("rbA3")->setChecked(true);
  // The end page goes first: the start page is capped by it, so 3 might not be accepted before the
  // end is 4.
  f.child<QSpinBox>("seDoStrony")->setValue(4);
  f.child<QSpinBox>("seOdStrony")->setValue(3);
  f.child<QCheckBox>("cbDrukujGilosz")->setChecked(false);
  f.child<QCheckBox>("cbNieDrukujPodpisow")->setChecked(true);
  // No font is picked here; switching the option on brings Verdana, as the stored value below
  // shows.
  f.child<QCheckBox>("cbInnaCzcionka")->setChecked(true);
  f.child<QToolButton>("btnBold")->setChecked(true);
  f.child<QTabBar>("pcJednostki")->setCurrentIndex(0);  // Gimnazjum
  // Closed before reading, so the checks see the stored files and not live controls.
  f.frame.reset();

  const PrintOptions options = readPrintOptions();
  QVERIFY(options.drukujWedlugStron && !options.drukujWedlugUczniow);
  QCOMPARE(options.przesuniecieTop, -2.5);
  QCOMPARE(options.przesuniecieLeft, 3.0);
  QVERIFY(options.a3 && !options.a4 && options.drukWPoziomie);
  QCOMPARE(options.odStrony, 3);
  QCOMPARE(options.doStrony, 4);
  QVERIFY(!options.drukujGilosz && options.nieDrukujPodpisow);
  const PrintFont font = readPrintFont();
  QVERIFY(font.enabled && font.bold && !font.italic);
  QCOMPARE(font.czcionka, std::string("Verdana"));
  const HandOver handOver = readHandOver();
  // Changing the unit drops the class and student of the old hand-over, 2a and Nowak Jan, which
  // belong to SP 5.
  QCOMPARE(handOver.jednostka, std::string("Gimnazjum"));
  QVERIFY(handOver.klasa.empty() && handOver.uczen.empty());

  f.open();
  QVERIFY(f.child<QRadioButton>("rbA3")->isChecked());
  QCOMPARE(f.child<QSpinBox>("seOdStrony")->value(), 3);
  QCOMPARE(f.child<QFontComboBox>("cbCzcionka")->currentText(), QStringLiteral("Verdana"));
  const PrintJobSettings settings = f.frame->settings(PrintKind::Sheet);
  QCOMPARE(settings.options, options);
  QCOMPARE(settings.kind, PrintKind::Sheet);
}

void PrintingFrameTest::controlsFollowTheirRules() {
  PrintingFixture f;
  auto* landscape = f.child<QCheckBox>("cbDrukWPoziomie");
  // Cleared first, so the tick seen below must have come from choosing A3.
  landscape->setChecked(false);
  f.child<QRadioButton>("rbA3")->setChecked(true);
  QVERIFY(landscape->isChecked());

  f.child<QSpinBox>("seDoStrony")->setValue(2);
  f.child<QSpinBox>("seOdStrony")->setValue(5);
  // A start of 5 beyond an end of 2 is pulled back to 2, keeping the range in order.
  QCOMPARE(f.child<QSpinBox>("seOdStrony")->value(), 2);

  auto* font = f.child<QCheckBox>("cbInnaCzcionka");
  font->setChecked(true);
  QVERIFY(f.child<QFontComboBox>("cbCzcionka")->isEnabled());
  font->setChecked(false);
  QVERIFY(!f.child<QFontComboBox>("cbCzcionka")->isEnabled());
  QCOMPARE(f.child<QFontComboBox>("cbCzcionka")->currentText(), QString());
  QVERIFY(!f.frame->settings(PrintKind::Certificate).font.enabled);

  auto* column = f.child<QComboBox>("cbKolumna");
  column->setCurrentIndex(3);
  QCOMPARE(f.frame->settings(PrintKind::Sheet).column, 3);
  // Delete takes the choice back: column 3 becomes 0.
  QTest::keyClick(column, Qt::Key_Delete);
  QCOMPARE(f.frame->settings(PrintKind::Sheet).column, 0);
}

void PrintingFrameTest::certificatePrintMakesTheWholePdfAndCleansUp() {
  PrintingFixture f;
  f.child<QSpinBox>("seDoStrony")->setValue(2);
  f.child<QSpinBox>("seOdStrony")->setValue(1);
  f.child<QRadioButton>("rbA4")->setChecked(true);
  f.child<QCheckBox>("cbDrukWPoziomie")->setChecked(false);
  f.tick(QStringLiteral("Nowak Jan"));
  f.tick(QStringLiteral("Adamska Ewa"));
  f.trigger("ActDrukujSwiadectwo");
  QCOMPARE(shownMessages(f.services.scripted), QStringList());
  QCOMPARE(f.frame->findChild<QTabBar*>()->count(), 2);
  // Two ticked students with pages 1 to 2 make 2 * 2 = 4 pages, joined in one PDF.
  QCOMPARE(f.frame->pages, 4);
  QVERIFY(!onDisk(printDocumentPath()));
  QVERIFY(!onDisk(printDocumentPath().parent_path() / "wydruk.pdf"));
}

void PrintingFrameTest::refusedJobsShowTheirMessages() {
  PrintingFixture f;
  // Three refusals in turn: a ticked student without a certificate template, nobody ticked, and a
  // page range starting at 20, past the end of the certificate. The last two share one message.
  f.tick(QStringLiteral("Wójcik Anna"));
  f.trigger("ActDrukujSwiadectwo");
  f.tick(QStringLiteral("Wójcik Anna"), false);
  f.trigger("ActDrukujArkusz");
  f.tick(QStringLiteral("Nowak Jan"));
  f.child<QSpinBox>("seDoStrony")->setValue(20);
  f.child<QSpinBox>("seOdStrony")->setValue(20);
  f.trigger("ActDrukujSwiadectwo");
  QCOMPARE(shownMessages(f.services.scripted),
           (QStringList{
               QStringLiteral("Brak przypisanego wzoru. | Nie można wydrukować świadectw "
                              "zaznaczonym uczniom, ponieważ nie wszystkim z nich przypisano "
                              "wzór!"),
               QStringLiteral("Nie wybrano uczniów lub błędny zakres stron. | Należy zaznaczyć "
                              "przynajmniej jednego ucznia do wydruku. Być może zaznaczono zakres "
                              "stron do wydruku niemożliwy do wydrukowania dla zaznaczonych "
                              "uczniów."),
               QStringLiteral("Nie wybrano uczniów lub błędny zakres stron. | Należy zaznaczyć "
                              "przynajmniej jednego ucznia do wydruku. Być może zaznaczono zakres "
                              "stron do wydruku niemożliwy do wydrukowania dla zaznaczonych "
                              "uczniów.")}));
  QCOMPARE(f.frame->pages, -1);
}

void PrintingFrameTest::archiveRowsPrintUnderTheirOwnTab() {
  PrintingFixture f;
  f.child<QSpinBox>("seOdStrony")->setValue(1);
  f.child<QSpinBox>("seDoStrony")->setValue(1);
  // This tick must survive the archive print and stay out of it: one page for Nowak Jan is
  // expected, not two.
  f.tick(QStringLiteral("Wójcik Anna"));
  PrintGridRow row =
      printGridRow(classFolder("SP 5", "2a") / fsPath("Nowak Jan.xml"), "Wydruk", "Nowak Jan");
  row.zaznaczony = true;
  f.frame->printArchiveRows({row});
  // Noted from inside showPreview(); the tab lasts as long as the print and is gone below, with SP
  // 5 current again.
  QCOMPARE(f.frame->tabDuringPrint, QStringLiteral("Wydruk"));
  QCOMPARE(f.frame->pages, 1);
  auto* tabs = f.child<QTabBar>("pcJednostki");
  QCOMPARE(tabs->count(), 2);
  QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("SP 5"));
  QCOMPARE(f.ticked(), QStringList{QStringLiteral("Wójcik Anna")});
}

void PrintingFrameTest::previewCopiesThePdfForAFilePrinter() {
  PrintingFixture f;
  f.child<QSpinBox>("seOdStrony")->setValue(1);
  f.child<QSpinBox>("seDoStrony")->setValue(1);
  f.tick(QStringLiteral("Nowak Jan"));
  // Built directly instead of through the action, which would delete the PDF before this dialog
  // could open it.
  QVERIFY(buildPrintDocument(tickedPrintRows(f.frame->rows(), PrintKind::Certificate),
                             f.frame->settings(PrintKind::Certificate), f.services.scripted));
  QTemporaryDir folder;
  const std::filesystem::path pdf = fsPath(folder.filePath(QStringLiteral("a.pdf")).toStdString());
  QVERIFY(printDocumentToPdf(printDocumentPath(), pdf, {}).isOk());

  PdfPreviewDialog preview(pdf, {}, f.services.scripted);
  QCOMPARE(preview.pageCount(), 1);
  preview.resize(1024, 768);
  preview.show();
  QTest::qWait(1500);  // pages are drawn in the background
  QVERIFY(!test::screenshot(preview, QStringLiteral("print_preview.png")).isNull());
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  QVERIFY(!preview.printTo(printer).isOk());  // no file chosen
  printer.setOutputFileName(folder.filePath(QStringLiteral("kopia ż.pdf")));
  QVERIFY(preview.printTo(printer).isOk());
  QFile copy(folder.filePath(QStringLiteral("kopia ż.pdf")));
  QVERIFY(copy.open(QIODevice::ReadOnly));
  // A PDF file begins with the signature %PDF, so this tells a real copy from an empty or foreign
  // file.
  QVERIFY(copy.readAll().startsWith("%PDF"));
}

void PrintingFrameTest::savedPdfIsAnOrdinaryFileOfTheDocumentsFolder() {
  QTemporaryDir home;
  const QByteArray oldHome = qgetenv("HOME");
  const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
  // Qt takes the documents folder from HOME and from user-dirs.dirs in the configuration folder.
  // Pointing HOME at an empty folder and unsetting XDG_CONFIG_HOME keeps the tester's own folders
  // out and makes $HOME/Documents the default.
  qputenv("HOME", home.path().toUtf8());
  qunsetenv("XDG_CONFIG_HOME");
  // With mask 022 a new file gets 0666 & ~022 = 0644, which the check below expects instead of the
  // 0600 of the job's PDF.
  const mode_t oldMask = ::umask(022);
  // The job's PDF is private, as every file of the program is.
  const std::filesystem::path pdf = fsPath(home.filePath(QStringLiteral("job.pdf")).toStdString());
  {
    std::ofstream out(pdf, std::ios::binary);
    out << "%PDF-1.4\n";
  }
  std::filesystem::permissions(
      pdf, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

  ScriptedRozmowa rozmowa;
  PdfPreviewDialog preview(pdf, {}, rozmowa);
  QStringList proposed;
  // Replaces the file dialog: the proposed path is noted and a fixed one returned, so both clicks
  // save to the same file, the second over the first.
  preview.setFileChooser([&](QWidget*, const QString& path) {
    proposed << path;
    return home.filePath(QStringLiteral("świadectwa 4a.pdf"));
  });
  QPushButton* zapisz = nullptr;
  for (QPushButton* button : preview.findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("&Zapisz jako PDF...")) {
      zapisz = button;
    }
  }
  QVERIFY(zapisz != nullptr);
  QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Documents")));
  zapisz->click();
  // rmdir() needs an empty folder, and Documents is empty because the chosen file lies in the home
  // folder. With Documents gone, the second click must propose the home folder itself.
  QVERIFY(QDir(home.path()).rmdir(QStringLiteral("Documents")));
  zapisz->click();

  ::umask(oldMask);
  // Restored before the results are compared, since a failing QCOMPARE returns from the test at
  // once.
  qputenv("HOME", oldHome);
  // qgetenv() gives an empty value for an unset variable, which then stays unset instead of being
  // set to nothing.
  if (!oldConfig.isEmpty()) {
    qputenv("XDG_CONFIG_HOME", oldConfig);
  }
  QCOMPARE(proposed, QStringList({home.filePath(QStringLiteral("Documents/wydruk.pdf")),
                                  home.filePath(QStringLiteral("wydruk.pdf"))}));
  const std::filesystem::path saved =
      fsPath(home.filePath(QStringLiteral("świadectwa 4a.pdf")).toStdString());
  QCOMPARE(std::filesystem::status(saved).permissions(),
           std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
               std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  const RecordedMessage told{"Wydruk został zapisany w pliku:\r\n" + utf8(saved), "Zapisano wydruk",
                             Icon::Information};
  QVERIFY(rozmowa.messages == std::vector<RecordedMessage>({told, told}));
}

// There is no comparison with a stored picture: the test passes when the frame with a ticked class
// can be drawn at all.
void PrintingFrameTest::screenshot() {
  PrintingFixture f;
  f.tickClass(QStringLiteral("2a"));
  const QImage image = test::screenshot(*f.frame, QStringLiteral("printing_frame.png"));
  QVERIFY(!image.isNull());
}

}  // namespace cenzurka::test

QTEST_MAIN(cenzurka::test::PrintingFrameTest)
#include "printing_frame_test.moc"
