/*
 * Tests the window that prints certificates out of backup archives, found either by student on one
 * tab or by archive file on the other. Tests create students in a temporary data root, archive
 * them, then click real rows and buttons. Printing itself is a callback handed to the dialog, so a
 * test receives the rows that would be printed. While that callback runs the data root points at a
 * temporary folder, and the tests check that the former root is back afterwards, whether printing
 * succeeded, failed or had nothing to do.
 */
#include "printing/ui/archive_print_dialog.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/backup.h"
#include "printing/archive_reprint.h"
#include "store/paths.h"
#include "store/student_document.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"
#include "ui/test_services.h"

namespace cenzurka {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUnit = "Szkoła nr 1";
// The template bound to each student made here. It comes back as the wzor of the printed rows, and
// its first page is the file "SP_1 świadectwo promocyjne_1.xsl", with the slash replaced.
constexpr const char* kCertificate = "SP/1 świadectwo promocyjne";

// Looks through all descendants by object name. A missing widget ends the whole program with both
// names in the message, so callers may use the result without a null check.
template <typename T>
T* part(const QWidget& window, const char* name) {
  T* child = window.findChild<T*>(QString::fromLatin1(name));
  if (child == nullptr) {
    qFatal("%s has no %s", qPrintable(window.objectName()), name);
  }
  return child;
}

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// Every row must hold an item in this column, since item() returns null for a cell that was never
// filled.
QStringList column(const QTableWidget& grid, int c) {
  QStringList texts;
  for (int r = 0; r < grid.rowCount(); ++r) {
    texts << grid.item(r, c)->text();
  }
  return texts;
}

QList<bool> marks(const QTableWidget& grid, int c) {
  QList<bool> marked;
  for (int r = 0; r < grid.rowCount(); ++r) {
    marked << (grid.item(r, c)->checkState() == Qt::Checked);
  }
  return marked;
}

// Cells are drawn on the viewport and visualItemRect() uses its coordinates, so the click goes
// there and not to the grid. It lands in column 0, while the marks are in another column: a click
// elsewhere in the row is enough to toggle them.
void clickRow(QTableWidget& grid, int row) {
  QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                    grid.visualItemRect(grid.item(row, 0)).center());
}

// Binary mode keeps line ends as they are, so page files can be compared byte for byte. A file
// that cannot be opened reads as empty.
std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Columns of the two grids.
constexpr int kDatyData = 1;
constexpr int kDatyZaznaczenie = 2;
constexpr int kDatyArchiwum = 4;
// The kUczen columns belong to gridUczniowie, the kDaty columns above to gridDaty. The mark sits
// in a different column in each.
constexpr int kUczenNazwisko = 2;
constexpr int kUczenZaznaczenie = 3;

}  // namespace

// QtTest calls init and cleanup around each test function and around each data row, so every run
// has its own root, recorder and empty printed_.
class ArchivePrintDialogTest : public QObject {
  Q_OBJECT

 private:
  // Returns the path of the new document. QVERIFY expands to a plain return, which does not
  // compile in a function with a result, so it sits in a lambda. A failed binding still marks the
  // test as failed, but the path is returned all the same.
  fs::path student(const char* klasa, const char* name) const {
    const fs::path file = root_->makeStudent(kUnit, klasa, name);
    [&] { QVERIFY(bindCertificateTemplate(file, kCertificate).isOk()); }();
    return file;
  }

  // The automatic archive of `label` under another name in the same folder.
  fs::path archiveAs(std::string_view label, const char* name) const {
    // Renaming lets one test hold several archives with dates of its own choosing, because the
    // date shown in the grid matches the one in the file name. The returned path is the new one.
    const fs::path made = AutoArchiwum(label);
    const fs::path renamed = made.parent_path() / fsPath(name);
    fs::rename(made, renamed);
    return renamed;
  }

  std::unique_ptr<test::TempDataRoot> root_;
  std::unique_ptr<test::ScriptedRozmowa> rozmowa_;
  // One entry for each call of the print callback, so the outer size counts print runs and the
  // inner vector holds the rows of one run.
  std::vector<std::vector<PrintGridRow>> printed_;
  // The default callback, which just records. It captures the fixture, which outlives the dialogs
  // because they are local to the tests.
  TFoDrukujzArchiwum::ArchivePrint print_ = [this](const std::vector<PrintGridRow>& rows) {
    printed_.push_back(rows);
  };

 private slots:
  void init() {
    root_ = std::make_unique<test::TempDataRoot>();
    rozmowa_ = std::make_unique<test::ScriptedRozmowa>();
    printed_.clear();
  }

  // Runs after a failed test as well. The recorder goes first and the root last, the reverse of
  // init.
  void cleanup() {
    rozmowa_.reset();
    root_.reset();
  }

  void searchFillsTheGridAndOneRowIsMarked() {
    student("4a", "Kowalski Jan");
    archiveAs(kPromocja, "Promocja z dnia 2011-06-24.CZK");
    archiveAs(kPromocja, "Promocja z dnia 2012-06-22.CZK");

    // A name given to the constructor selects the student tab and starts the search by itself: the
    // rows are there without a click on btnSzukaj.
    TFoDrukujzArchiwum dialog(*rozmowa_, QStringLiteral("Kowalski Jan"), print_);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Wydruk z archiwum"));
    const auto* tabs = part<QTabWidget>(dialog, "pcWyszukiwanie");
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Wyszukiwanie wg ucznia"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Wyszukiwanie wg pliku"));
    QCOMPARE(part<QLineEdit>(dialog, "edNazwisko")->text(), QStringLiteral("Kowalski Jan"));
    QCOMPARE(part<QCheckBox>(dialog, "cbDuplikatUczen")->text(),
             QStringLiteral("Czy drukować napis DUPLIKAT?"));

    auto* grid = part<QTableWidget>(dialog, "gridDaty");
    // One student found in two archives gives two rows. The expected date text starts with a
    // space.
    QCOMPARE(column(*grid, kDatyData), (QStringList{" 2011-06-24", " 2012-06-22"}));
    QCOMPARE(column(*grid, kDatyArchiwum),
             (QStringList{"Promocja z dnia 2011-06-24.CZK", "Promocja z dnia 2012-06-22.CZK"}));
    QCOMPARE(marks(*grid, kDatyZaznaczenie), (QList<bool>{false, false}));
    // At most one archive can be marked here. Row 0 gives true, false; row 1 moves the mark to
    // false, true; a second click on row 1 clears it and leaves none.
    clickRow(*grid, 0);
    QCOMPARE(marks(*grid, kDatyZaznaczenie), (QList<bool>{true, false}));
    QVERIFY(!test::screenshot(dialog, QStringLiteral("archive_print_dialog.png")).isNull());
    clickRow(*grid, 1);
    QCOMPARE(marks(*grid, kDatyZaznaczenie), (QList<bool>{false, true}));
    clickRow(*grid, 1);
    QCOMPARE(marks(*grid, kDatyZaznaczenie), (QList<bool>{false, false}));

    // A new search starts from an empty grid.
    part<QLineEdit>(dialog, "edNazwisko")->setText(QStringLiteral("Nowak Anna"));
    QTest::mouseClick(part<QPushButton>(dialog, "btnSzukaj"), Qt::LeftButton);
    QCOMPARE(grid->rowCount(), 0);
    QVERIFY(rozmowa_->messages.empty());
  }

  void choosingASecondArchiveReplacesTheRows() {
    student("4a", "Kowalski Jan");
    student("4b", "Nowak Anna");
    // The three archives differ on purpose. The first holds both students, the second is made
    // after Nowak Anna's document is deleted and so holds one, and the third, made under the label
    // kImportZSOU, is refused.
    const fs::path first = archiveAs(kPromocja, "Promocja z dnia 2011-06-24.CZK");
    fs::remove(classFolder(kUnit, "4b") / "Nowak Anna.xml");
    const fs::path second = archiveAs(kPromocja, "Promocja z dnia 2012-06-22.CZK");
    const fs::path without = archiveAs(kImportZSOU, "Import.CZK");

    TFoDrukujzArchiwum dialog(*rozmowa_, QString(), print_);
    QString offeredFolder;
    // Without a student name the dialog opens on the file tab and asks for an archive by itself,
    // so the chooser has to be in place before show().
    dialog.setFileChooser([&](QWidget*, const QString& folder) {
      offeredFolder = folder;
      return qs(utf8(first));
    });
    dialog.show();
    QCOMPARE(part<QTabWidget>(dialog, "pcWyszukiwanie")->currentIndex(), 1);
    auto* grid = part<QTableWidget>(dialog, "gridUczniowie");
    // The check is repeated while events are processed, so the rows need not be there when show()
    // returns.
    QTRY_COMPARE(grid->rowCount(), 2);
    QCOMPARE(offeredFolder, qs(utf8(root_->path() / "archiwum" / "auto")));
    QCOMPARE(part<QLineEdit>(dialog, "edPlik")->text(), qs(utf8(first)));
    QCOMPARE(column(*grid, kUczenNazwisko), (QStringList{"Kowalski Jan", "Nowak Anna"}));
    QVERIFY(grid->isColumnHidden(4));
    // Unlike the grid of dates, this one lets several rows be marked: both stay marked after two
    // clicks.
    clickRow(*grid, 0);
    clickRow(*grid, 1);
    QCOMPARE(marks(*grid, kUczenZaznaczenie), (QList<bool>{true, true}));

    // Kowalski Jan was marked in the first archive and is unmarked here, so marks do not carry
    // over to the rows of another archive.
    dialog.chooseArchive(second);
    QCOMPARE(column(*grid, kUczenNazwisko), QStringList{"Kowalski Jan"});
    QCOMPARE(marks(*grid, kUczenZaznaczenie), QList<bool>{false});

    // A refused archive also empties the grid, so rows of the previous archive cannot be printed
    // under the new choice. The message appears once.
    dialog.chooseArchive(without);
    QCOMPARE(grid->rowCount(), 0);
    QCOMPARE(rozmowa_->messages.size(), std::size_t{1});
    QCOMPARE(qs(rozmowa_->messages[0].caption), QStringLiteral("Niewłaściwa wersja archiwum"));
    QCOMPARE(qs(rozmowa_->messages[0].text),
             QStringLiteral("Upewnij się, że archiwum zostało wykonane w wersji programu 6.3000 "
                            "lub nowszym z opcją \"Załącz wzory świadectw\""));
  }

  void printsFromTheTemporaryRootAndComesBack() {
    student("4a", "Kowalski Jan");
    archiveAs(kPromocja, "Promocja z dnia 2011-06-24.CZK");
    archiveAs(kPromocja, "Promocja z dnia 2012-06-22.CZK");
    // The live document is gone: only the archive can give it.
    fs::rename(classFolder(kUnit, "4a") / "Kowalski Jan.xml",
               classFolder(kUnit, "4a") / "Kowalski Janusz.xml");
    // The live page is kept as bytes to show later that DUPLIKAT was written into the temporary
    // copy and not into the template in use.
    const fs::path livePage = root_->path() / "szablony" / "SP_1 świadectwo promocyjne_1.xsl";
    const std::string livePageBytes = readAll(livePage);
    const fs::path temp = root_->path() / "projektowanie" / "Temp";

    // These checks have to run inside the callback, because the temporary root exists only during
    // printing. A failed check returns from the lambda before push_back, so printed_ stays empty
    // and the test also fails on its size.
    TFoDrukujzArchiwum::ArchivePrint print = [&](const std::vector<PrintGridRow>& rows) {
      QCOMPARE(dataRoot(), temp);
      // The wait window must be gone by the time printing starts.
      QVERIFY(!rozmowa_->wait.isShown());
      QVERIFY(fs::exists(rows.at(0).plik));
      QVERIFY(readAll(temp / "szablony" / "SP_1 świadectwo promocyjne_1.xsl").find("\nDUPLIKAT") !=
              std::string::npos);
      printed_.push_back(rows);
    };
    TFoDrukujzArchiwum dialog(*rozmowa_, QStringLiteral("Kowalski Jan"), print);
    dialog.show();
    auto* grid = part<QTableWidget>(dialog, "gridDaty");
    QCOMPARE(grid->rowCount(), 2);
    // Row 1 is the archive of 2012-06-22.
    clickRow(*grid, 1);
    part<QCheckBox>(dialog, "cbDuplikatUczen")->setChecked(true);
    QTest::mouseClick(part<QPushButton>(dialog, "btnDrukujUczen"), Qt::LeftButton);

    QCOMPARE(printed_.size(), std::size_t{1});
    const std::vector<PrintGridRow>& rows = printed_[0];
    QCOMPARE(rows.size(), std::size_t{1});
    // The path lies under the temporary root and keeps the real class folder 4a, while the klasa
    // field of the row says "Wydruk".
    QCOMPARE(qs(utf8(rows[0].plik)),
             qs(utf8(temp / "świadectwa" / kUnit / "4a" / "Kowalski Jan.xml")));
    QCOMPARE(qs(rows[0].klasa), QStringLiteral("Wydruk"));
    QCOMPARE(qs(rows[0].nazwiskoImie), QStringLiteral("Kowalski Jan"));
    QCOMPARE(qs(rows[0].wzor), qs(kCertificate));
    QCOMPARE(rows[0].numer, 0);
    QVERIFY(rows[0].zaznaczony);
    // The wait window is hidden again by now, but the recorder keeps what was shown.
    QCOMPARE(rozmowa_->wait.shown.at(0).message,
             std::string("Przygotowywanie archiwum do wydruku"));

    // After printing the former root is back, the temporary folder is deleted, the live page is
    // unchanged and the dialog has closed itself.
    QCOMPARE(dataRoot(), root_->path());
    QVERIFY(!fs::exists(temp));
    QVERIFY(readAll(livePage) == livePageBytes);
    QVERIFY(!dialog.isVisible());
    QVERIFY(rozmowa_->messages.empty());
  }

  void printsEveryMarkedRowOfTheFileTab() {
    student("4a", "Kowalski Jan");
    student("4a", "Lis Ewa");
    student("4b", "Nowak Anna");
    const fs::path archive = archiveAs(kPromocja, "Promocja z dnia 2011-06-24.CZK");
    TFoDrukujzArchiwum dialog(*rozmowa_, QString(), print_);
    // An empty answer stands for a cancelled choice. It keeps the automatic question of the file
    // tab from opening a real file dialog; the archive is then given directly.
    dialog.setFileChooser([](QWidget*, const QString&) { return QString(); });
    dialog.show();
    dialog.chooseArchive(archive);
    auto* grid = part<QTableWidget>(dialog, "gridUczniowie");
    // Rows are marked in the order 2, 0 but come out in grid order: Kowalski Jan, then Nowak Anna.
    // Lis Ewa in row 1 is unmarked and left out.
    clickRow(*grid, 2);
    clickRow(*grid, 0);
    QTest::mouseClick(part<QPushButton>(dialog, "btnDrukujPlik"), Qt::LeftButton);
    QCOMPARE(printed_.size(), std::size_t{1});
    QStringList names;
    for (const PrintGridRow& row : printed_[0]) {
      names << qs(row.nazwiskoImie);
      QCOMPARE(qs(row.wzor), qs(kCertificate));
    }
    QCOMPARE(names, (QStringList{"Kowalski Jan", "Nowak Anna"}));
    QCOMPARE(dataRoot(), root_->path());
  }

  // Both tabs are tried with nothing marked and with a damaged archive. An empty message means
  // that no message at all is expected.
  void unreadableArchiveOrNothingMarkedPrintsNothing_data() {
    QTest::addColumn<bool>("studentTab");
    QTest::addColumn<bool>("mark");
    QTest::addColumn<QString>("message");
    QTest::newRow("uczeń, nic") << true << false << QString();
    QTest::newRow("plik, nic") << false << false << QString();
    QTest::newRow("uczeń, uszkodzony")
        << true << true
        << QStringLiteral(
               "Błąd wydruku: Wystąpił problem z odczytem archiwum. Plik może być "
               "uszkodzony.");
    QTest::newRow("plik, uzkodzony")
        << false << true
        << QStringLiteral(
               "Błąd wydruku: Wystąpił problem z odczytem archiwum. Plik może być "
               "uzkodzony.");
  }

  void unreadableArchiveOrNothingMarkedPrintsNothing() {
    QFETCH(bool, studentTab);
    QFETCH(bool, mark);
    QFETCH(QString, message);
    student("4a", "Kowalski Jan");
    const fs::path archive = archiveAs(kPromocja, "Promocja z dnia 2011-06-24.CZK");
    // The name decides the tab: with one the dialog searches by student, with an empty one it asks
    // the chooser below for the archive.
    TFoDrukujzArchiwum dialog(*rozmowa_, studentTab ? QStringLiteral("Kowalski Jan") : QString(),
                              print_);
    dialog.setFileChooser([&](QWidget*, const QString&) { return qs(utf8(archive)); });
    dialog.show();
    auto* grid = part<QTableWidget>(dialog, studentTab ? "gridDaty" : "gridUczniowie");
    QTRY_COMPARE(grid->rowCount(), 1);
    // The row is marked while the archive is still whole. It is then cut down to the two bytes
    // "PK", so the failure has to come from reading it again at print time.
    if (mark) {
      clickRow(*grid, 0);
      // Damaged between the choice and the print.
      std::ofstream(archive, std::ios::trunc) << "PK";
    }
    QTest::mouseClick(part<QPushButton>(dialog, studentTab ? "btnDrukujUczen" : "btnDrukujPlik"),
                      Qt::LeftButton);
    // In all four cases the callback is not called, the dialog closes, and neither the wait window
    // nor the temporary folder is left behind.
    QVERIFY(printed_.empty());
    QStringList messages;
    for (const test::RecordedMessage& recorded : rozmowa_->messages) {
      messages << qs(recorded.caption + ": " + recorded.text);
    }
    QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(!rozmowa_->wait.isShown());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dataRoot(), root_->path());
    QVERIFY(!fs::exists(root_->path() / "projektowanie" / "Temp"));
  }
};

}  // namespace cenzurka

QTEST_MAIN(cenzurka::ArchivePrintDialogTest)
#include "archive_print_dialog_test.moc"
