/*
 * Lets the user reprint documents from promotion archives, either by searching for a student or by
 * opening one archive and marking students in it. Both tabs fill a grid, and drukuj reads the
 * marked rows back out of its cells, so the cell texts are working data as well as display. The
 * marked entries are then prepared under a temporary data root and handed to the print callback
 * while that root is still in force.
 */
#include "printing/ui/archive_print_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <string>

#include "store/ui/screen_fit.h"
#include "printing/archive_reprint.h"
#include "store/paths.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// Columns of the student tab's grid.
enum StudentColumn { kDatyKlasa, kDatyData, kDatyZaznaczenie, kDatyPlik, kDatyArchiwum };
// Columns of the file tab's grid.
enum FileColumn { kUczenJednostka, kUczenKlasa, kUczenNazwisko, kUczenZaznaczenie, kUczenPlik };

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string str(const QString& text) {
  return text.toStdString();
}

// The default for chooseFile_, which browse calls through the member. Cancelling gives an empty
// string, which browse takes as no choice.
QString chooseWithDialog(QWidget* parent, const QString& folder) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // Windows names the files in either case; this file system does not.
  dialog.setNameFilter(QStringLiteral("Pliki archiwum promocji (*.czk *.CZK)"));
  dialog.setDefaultSuffix(QStringLiteral("CZK"));
  dialog.setDirectory(folder);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return {};
  }
  return dialog.selectedFiles().constFirst();
}

// Buttons in a dialog are auto-default unless told otherwise, and Enter in the name field would
// then press one of them. With that off, Enter there only starts the search through returnPressed.
QPushButton* button(QWidget* parent, const QString& caption, const char* name) {
  auto* result = new QPushButton(caption, parent);
  result->setObjectName(name);
  result->setAutoDefault(false);
  return result;
}

// The order of `columns` must match the enum of the tab, since rows are filled and read by those
// indexes. Editing is off because drukuj takes archive and entry names from the cells.
QTableWidget* grid(QWidget* parent, const char* name, const QStringList& columns) {
  auto* table = new QTableWidget(0, static_cast<int>(columns.size()), parent);
  table->setObjectName(name);
  table->setHorizontalHeaderLabels(columns);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

QTableWidgetItem* cell(const std::string& text) {
  auto* item = new QTableWidgetItem(qs(text));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

// The mark is shown as a check box but changes only through a click on the row, so that a
// click on the box itself does not toggle it twice.
QTableWidgetItem* markCell() {
  auto* item = new QTableWidgetItem;
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setCheckState(Qt::Unchecked);
  return item;
}

// The cell must already hold an item, as QTableWidget returns null for an empty one. Both fill
// loops therefore put a markCell into each row they insert.
bool isMarked(const QTableWidget& table, int row, int column) {
  return table.item(row, column)->checkState() == Qt::Checked;
}

QCheckBox* duplicateBox(QWidget* parent, const char* name) {
  auto* box = new QCheckBox(QStringLiteral("Czy drukować napis DUPLIKAT?"), parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

// The two pages are built first because the code at the end uses their widgets. With a student
// name the search runs right here, so warnings about unreadable archives can appear before the
// dialog itself is shown. Without a name the file tab is selected and the file dialog waits for
// showEvent.
TFoDrukujzArchiwum::TFoDrukujzArchiwum(Rozmowa& rozmowa, const QString& studentName,
                                       ArchivePrint print, QWidget* parent)
    : QDialog(parent), rozmowa_(rozmowa), print_(std::move(print)), chooseFile_(chooseWithDialog) {
  setObjectName("TFoDrukujzArchiwum");
  setWindowTitle(QStringLiteral("Wydruk z archiwum"));

  strony_ = new QTabWidget(this);
  strony_->setObjectName("pcWyszukiwanie");
  strony_->addTab(buildStudentPage(), QStringLiteral("Wyszukiwanie wg ucznia"));
  strony_->addTab(buildFilePage(), QStringLiteral("Wyszukiwanie wg pliku"));

  auto* btnZamknij = button(this, QStringLiteral("&Zamknij"), "btnZamknij");
  connect(btnZamknij, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnZamknij);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(strony_);
  layout->addLayout(buttons);
  resizeWithinScreen(*this, QSize(640, 420));

  if (studentName.isEmpty()) {
    strony_->setCurrentIndex(1);
    chooseOnShow_ = true;
  } else {
    edNazwisko_->setText(studentName);
    strony_->setCurrentIndex(0);
    search();
  }
}

QWidget* TFoDrukujzArchiwum::buildStudentPage() {
  auto* page = new QWidget(strony_);
  page->setObjectName("tsUczen");
  edNazwisko_ = new QLineEdit(page);
  edNazwisko_->setObjectName("edNazwisko");
  auto* nameLabel = new QLabel(QStringLiteral("Nazwisko i imię ucznia"), page);
  nameLabel->setBuddy(edNazwisko_);
  auto* btnSzukaj = button(page, QStringLiteral("Szukaj"), "btnSzukaj");
  connect(btnSzukaj, &QPushButton::clicked, this, &TFoDrukujzArchiwum::search);
  connect(edNazwisko_, &QLineEdit::returnPressed, this, &TFoDrukujzArchiwum::search);

  gridDaty_ =
      grid(page, "gridDaty",
           {QStringLiteral("Klasa"), QStringLiteral("Data promocji"), QStringLiteral("Zaznaczenie"),
            QStringLiteral("Nazwa pliku"), QStringLiteral("Nazwa archiwum")});
  // The entry path is the longest text of a row.
  gridDaty_->setColumnWidth(3, 320);
  // A click anywhere in the row changes its mark, whichever column was hit. Marking here is
  // exclusive, because this tab prints one document at a time.
  connect(gridDaty_, &QTableWidget::cellClicked, this,
          [this](int row, int) { toggleMark(gridDaty_, row, true); });
  cbDuplikatUczen_ = duplicateBox(page, "cbDuplikatUczen");
  auto* btnDrukuj = button(page, QStringLiteral("Drukuj"), "btnDrukujUczen");
  connect(btnDrukuj, &QPushButton::clicked, this, [this] { drukuj(true); });

  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(nameLabel);
  nameRow->addWidget(edNazwisko_, 1);
  nameRow->addWidget(btnSzukaj);
  auto* printRow = new QHBoxLayout;
  printRow->addWidget(cbDuplikatUczen_);
  printRow->addStretch();
  printRow->addWidget(btnDrukuj);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(nameRow);
  layout->addWidget(new QLabel(QStringLiteral("Wybor daty promocji"), page));
  layout->addWidget(gridDaty_, 1);
  layout->addLayout(printRow);
  return page;
}

QWidget* TFoDrukujzArchiwum::buildFilePage() {
  auto* page = new QWidget(strony_);
  page->setObjectName("tsPlik");
  edPlik_ = new QLineEdit(page);
  edPlik_->setObjectName("edPlik");
  edPlik_->setReadOnly(true);
  auto* fileLabel = new QLabel(QStringLiteral("Ścieżka pliku archiwum"), page);
  fileLabel->setBuddy(edPlik_);
  auto* btnWybierz = button(page, QStringLiteral("..."), "btnWybierzPlik");
  connect(btnWybierz, &QPushButton::clicked, this, &TFoDrukujzArchiwum::browse);

  gridUczniowie_ =
      grid(page, "gridUczniowie",
           {QStringLiteral("Jednostka"), QStringLiteral("Klasa"), QStringLiteral("Imię i nazwisko"),
            QStringLiteral("Zaznaczenie"), QStringLiteral("Plik")});
  // The entry path stays in the table for drukuj to read, but the user does not see it. As this is
  // the last column, the stretching that grid() sets for the last section is turned off as well.
  gridUczniowie_->setColumnHidden(kUczenPlik, true);
  gridUczniowie_->horizontalHeader()->setStretchLastSection(false);
  // Unlike the student tab, this one lets several rows be marked and printed together.
  connect(gridUczniowie_, &QTableWidget::cellClicked, this,
          [this](int row, int) { toggleMark(gridUczniowie_, row, false); });
  cbDuplikatPlik_ = duplicateBox(page, "cbDuplikatPlik");
  auto* btnDrukuj = button(page, QStringLiteral("Drukuj"), "btnDrukujPlik");
  connect(btnDrukuj, &QPushButton::clicked, this, [this] { drukuj(false); });

  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(fileLabel);
  fileRow->addWidget(edPlik_, 1);
  fileRow->addWidget(btnWybierz);
  auto* printRow = new QHBoxLayout;
  printRow->addWidget(cbDuplikatPlik_);
  printRow->addStretch();
  printRow->addWidget(btnDrukuj);
  auto* layout = new QVBoxLayout(page);
  layout->addLayout(fileRow);
  layout->addWidget(new QLabel(QStringLiteral("Wybor ucznia"), page));
  layout->addWidget(gridUczniowie_, 1);
  layout->addLayout(printRow);
  return page;
}

void TFoDrukujzArchiwum::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Cleared before the timer is set, so showing the dialog again does not open the file dialog a
  // second time.
  if (chooseOnShow_) {
    chooseOnShow_ = false;
    // The file dialog opens over this one, once it is on screen.
    QTimer::singleShot(0, this, &TFoDrukujzArchiwum::browse);
  }
}

// Each search starts from an empty grid, so earlier marks are lost. Matches from the readable
// archives are filled in first, then each unreadable archive gets its own warning; one damaged
// archive does not hide the results of the others.
void TFoDrukujzArchiwum::search() {
  gridDaty_->setRowCount(0);
  const StudentSearch found = findStudentInPromotionArchives(str(edNazwisko_->text()));
  for (const ArchiveStudentRow& row : found.rows) {
    const int r = gridDaty_->rowCount();
    gridDaty_->insertRow(r);
    gridDaty_->setItem(r, kDatyKlasa, cell(row.klasa));
    gridDaty_->setItem(r, kDatyData, cell(row.dataPromocji));
    gridDaty_->setItem(r, kDatyZaznaczenie, markCell());
    gridDaty_->setItem(r, kDatyPlik, cell(row.plik));
    gridDaty_->setItem(r, kDatyArchiwum, cell(row.archiwum));
  }
  for (const std::string& archive : found.unreadable) {
    rozmowa_.message("Nie można odczytać archiwum " + archive +
                         "; uczeń nie był w nim wyszukiwany. Plik może być uszkodzony.",
                     "Błąd odczytu archiwum", Icon::Warning);
  }
}

// Cancelling leaves the current archive, its rows and their marks as they were.
void TFoDrukujzArchiwum::browse() {
  const QString chosen = chooseFile_(this, qs(utf8(reprintArchiveFolder())));
  if (!chosen.isEmpty()) {
    chooseArchive(fsPath(str(chosen)));
  }
}

void TFoDrukujzArchiwum::chooseArchive(const fs::path& archive) {
  // Set before the archive is read, so the path field names the chosen file even when reading
  // fails. The grid is empty in that case, and drukuj then finds nothing to print.
  archive_ = archive;
  edPlik_->setText(qs(utf8(archive)));
  // Rows of another archive must never be printed from this one.
  gridUczniowie_->setRowCount(0);
  ArchiveListing listing;
  if (Status listed = listArchiveStudents(archive, listing); !listed) {
    rozmowa_.message(std::string(kArchiveReadProblemFileTab),
                     std::string(kArchiveReadProblemCaption), Icon::Error);
    return;
  }
  // An archive without templates is refused before its students are listed, so none of them can be
  // marked.
  if (!listing.hasTemplates) {
    rozmowa_.message(std::string(kWrongArchiveVersion), std::string(kWrongArchiveVersionCaption),
                     Icon::Warning);
    return;
  }
  for (const ArchiveFileRow& row : listing.rows) {
    const int r = gridUczniowie_->rowCount();
    gridUczniowie_->insertRow(r);
    gridUczniowie_->setItem(r, kUczenJednostka, cell(row.jednostka));
    gridUczniowie_->setItem(r, kUczenKlasa, cell(row.klasa));
    gridUczniowie_->setItem(r, kUczenNazwisko, cell(row.imieNazwisko));
    gridUczniowie_->setItem(r, kUczenZaznaczenie, markCell());
    gridUczniowie_->setItem(r, kUczenPlik, cell(row.plik));
  }
}

// With `single` set, marking a row clears the others: if row 0 is marked and row 2 is clicked,
// only row 2 stays marked. Clicking row 2 again leaves no row marked, which is allowed. Without it
// each row changes independently.
void TFoDrukujzArchiwum::toggleMark(QTableWidget* table, int row, bool single) {
  const int column = single ? static_cast<int>(kDatyZaznaczenie) : kUczenZaznaczenie;
  const bool marked = !isMarked(*table, row, column);
  table->item(row, column)->setCheckState(marked ? Qt::Checked : Qt::Unchecked);
  if (single && marked) {
    for (int other = 0; other < table->rowCount(); ++other) {
      if (other != row)
        table->item(other, column)->setCheckState(Qt::Unchecked);
    }
  }
}

// Collects the marked rows, prepares their files and passes them to the print callback. `entries`
// and `names` grow together, one of each per marked row, because reprintRows receives the names
// separately from the files. Past the collecting step, both tabs share the same path and differ
// only in the error text and the duplicate box they use.
void TFoDrukujzArchiwum::drukuj(bool studentTab) {
  fs::path archive;
  std::vector<std::string> entries;
  std::vector<std::string> names;
  if (studentTab) {
    for (int r = 0; r < gridDaty_->rowCount(); ++r) {
      if (isMarked(*gridDaty_, r, kDatyZaznaczenie)) {
        // The grid holds just the archive's name, so the folder is added here. This has to use the
        // normal data root and therefore comes before root.enter.
        archive = dataRoot() / "archiwum" / "auto" /
                  fsPath(str(gridDaty_->item(r, kDatyArchiwum)->text()));
        entries.push_back(str(gridDaty_->item(r, kDatyPlik)->text()));
        names.push_back(str(edNazwisko_->text()));
        break;
      }
    }
  } else {
    archive = archive_;
    for (int r = 0; r < gridUczniowie_->rowCount(); ++r) {
      if (isMarked(*gridUczniowie_, r, kUczenZaznaczenie)) {
        entries.push_back(str(gridUczniowie_->item(r, kUczenPlik)->text()));
        names.push_back(str(gridUczniowie_->item(r, kUczenNazwisko)->text()));
      }
    }
  }
  // With nothing marked the dialog simply closes, without a message and without calling print_.
  if (entries.empty()) {
    accept();
    return;
  }

  // The previous data root comes back and the temporary one goes when this ends.
  ReprintRoot root;
  std::vector<PrintGridRow> rows;
  std::string problem;
  {
    // The wait window belongs to this inner block, so it is gone before an error message or the
    // print callback comes up. `rows` and `problem` are declared outside because they are needed
    // afterwards.
    WaitWindow& wait = rozmowa_.waitWindow();
    wait.ShowWaitWindow("Przygotowywanie archiwum do wydruku", 0, 0, 0);
    WaitWindowGuard closing(wait);
    std::vector<fs::path> files;
    // The root is entered only once its files are ready; when preparing fails, the normal data
    // root stays in use and just the message follows.
    if (Status prepared = root.prepare(archive, entries, files); !prepared) {
      problem = studentTab ? kArchiveReadProblemStudentTab : kArchiveReadProblemFileTab;
    } else {
      root.enter();
      rows = reprintRows(files, names);
      const QCheckBox* duplikat = studentTab ? cbDuplikatUczen_ : cbDuplikatPlik_;
      // A failure to mark the duplicates fills `problem` and so cancels the whole print. Documents
      // requested as duplicates are not passed on after such an error.
      if (duplikat->isChecked()) {
        if (Status marked = root.markDuplicates(rows); !marked)
          problem = marked.error();
      }
    }
  }
  if (!problem.empty()) {
    rozmowa_.message(problem, std::string(kArchiveReadProblemCaption), Icon::Error);
    accept();
    return;
  }
  // Called while `root` is still alive, since the row paths lead to files that go away with it.
  // The callback must finish with those files before it returns.
  print_(rows);
  accept();
}

}  // namespace cenzurka
