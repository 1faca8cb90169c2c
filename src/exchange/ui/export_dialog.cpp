/*
 * Builds one dialog with two uses and runs an export from it. In class mode the tree groups
 * classes under unit rows, the file fields start from the preset of the export kind, and dalej()
 * has the target checked before it passes the ticked classes to the matching exporter. In picker
 * mode the tree is flat, there are no file fields, and the caller reads zaznaczone() afterwards. A
 * null rozmowa_ marks picker mode. In both constructors build() must run before rows are added,
 * because it creates the tree.
 */
#include "exchange/ui/export_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "exchange/class_archive_export.h"
#include "exchange/edu_export.h"
#include "exchange/export_target.h"
#include "exchange/sou_export.h"
#include "exchange/ui/answers_dialog.h"
#include "store/paths.h"
#include "store/ui/busy_cursor.h"
#include "store/ui/dialog_buttons.h"
#include "store/ui/main_window_services.h"

namespace cenzurka {

namespace {

// The tick sits in its own second column, so each read or write of a check state has to name
// kZaznaczenie, not column 0.
enum Column { kNazwa, kZaznaczenie };

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

struct Preset {
  QString name;
  QString filter;
  QString suffix;
  QString heading;
};

// The constructor takes the heading and proposed file name from here, szukaj() the filter and
// suffix. Klasy breaks out of the switch to the final return, which also gives the function a
// result on every path.
Preset presetOf(RodzajEksportu rodzaj) {
  switch (rodzaj) {
    case RodzajEksportu::Sou:
      return {QStringLiteral("Eksport.SOU"), QStringLiteral("Pliki eksportu SOU (*.sou *.SOU)"),
              QStringLiteral("SOU"),
              QStringLiteral("Wybierz klasy, które mają być eksportowane do Rejestru Uczniów "
                             "Optivum:")};
    case RodzajEksportu::Edu:
      return {QStringLiteral("Eksport.EDU"), QStringLiteral("Pliki eksportu EDU (*.edu *.EDU)"),
              QStringLiteral("EDU"),
              QStringLiteral("Wybierz klasy, które mają być eksportowane do pliku EDU:")};
    case RodzajEksportu::Klasy:
      break;
  }
  return {QStringLiteral("Eksport.EXP"), QStringLiteral("Pliki eksportu EXP (*.exp *.EXP)"),
          QStringLiteral("EXP"), QStringLiteral("Wybierz klasy, które mają być eksportowane:")};
}

// The drive root of the Windows program is the file system's root here.
QString startFolder() {
  QString folder = QDir::toNativeSeparators(QDir::rootPath());
  // A root such as "/" already ends with the separator; the check avoids doubling it.
  if (!folder.endsWith(QDir::separator())) {
    folder += QDir::separator();
  }
  return folder;
}

QTreeWidgetItem* tickRow(QTreeWidgetItem* parent, const QString& name) {
  auto* row = new QTreeWidgetItem(parent, {name});
  row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  // Setting a state, even Unchecked, is what makes the item show a check box in this column.
  row->setCheckState(kZaznaczenie, Qt::Unchecked);
  return row;
}

}  // namespace

QString chooseExportFile(QWidget* parent, const QString& filter, const QString& suffix,
                         const QString& folder, const QString& name) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // Without this option the user would be asked about an existing file twice, here and by the
  // export.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilter(filter);
  // Added when the typed name has no extension: "Eksport" with suffix "SOU" becomes "Eksport.SOU".
  dialog.setDefaultSuffix(suffix);
  dialog.setDirectory(folder);
  dialog.selectFile(name);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return {};
  }
  return dialog.selectedFiles().constFirst();
}

TFoEksport::TFoEksport(RodzajEksportu rodzaj, Rozmowa& rozmowa, ExportFileChooser chooser,
                       QWidget* parent)
    : QDialog(parent), rodzaj_(rodzaj), rozmowa_(&rozmowa), chooser_(std::move(chooser)) {
  const Preset preset = presetOf(rodzaj);
  build(preset.heading, QStringLiteral("Klasa"), true);
  eExpNazwaPliku_->setText(preset.name);
  QTreeWidgetItem* unit = nullptr;
  for (const KlasaEksportu& klasa : klasyDoEksportu()) {
    // A new group starts whenever the unit differs from the previous class's unit, so grouping
    // depends on classes of one unit being adjacent. Units A, A, B give two groups; A, B, A would
    // give three.
    if (unit == nullptr || unit->data(kNazwa, Qt::UserRole).toString() != qs(klasa.jednostka)) {
      unit =
          new QTreeWidgetItem(viewKlasy_, {QStringLiteral("Jednostka : ") + qs(klasa.jednostka)});
      // The bare unit name is kept beside the prefixed caption, for the comparison above and for
      // zaznaczoneKlasy().
      unit->setData(kNazwa, Qt::UserRole, qs(klasa.jednostka));
      // Spanning takes effect only for an item already in a tree, which the parent argument of its
      // constructor ensures.
      unit->setFirstColumnSpanned(true);
      // No selectable or checkable flag: a unit row is only a caption and cannot be ticked.
      unit->setFlags(Qt::ItemIsEnabled);
    }
    tickRow(unit, qs(klasa.klasa));
  }
  viewKlasy_->expandAll();
}

TFoEksport::TFoEksport(const QString& heading, const std::vector<std::string>& przedmioty,
                       QWidget* parent)
    : QDialog(parent) {
  // rozmowa_ and both file fields stay null in this mode, so dalej() must return before it touches
  // them.
  build(heading, QStringLiteral("Przedmioty"), false);
  for (const std::string& przedmiot : przedmioty) {
    tickRow(viewKlasy_->invisibleRootItem(), qs(przedmiot));
  }
  if (viewKlasy_->topLevelItemCount() > 0) {
    viewKlasy_->setCurrentItem(viewKlasy_->topLevelItem(0));
  }
}

void TFoEksport::build(const QString& heading, const QString& column, bool withFile) {
  setObjectName("TFoEksport");
  setWindowTitle(QStringLiteral("Eksportuj"));
  viewKlasy_ = new QTreeWidget(this);
  viewKlasy_->setObjectName("viewKlasy");
  viewKlasy_->setColumnCount(2);
  viewKlasy_->setHeaderLabels({column, QStringLiteral("Zaznaczenie")});
  viewKlasy_->header()->setSectionResizeMode(kNazwa, QHeaderView::Stretch);
  // The last section stretches by default; turning that off leaves the spare width to the name
  // column.
  viewKlasy_->header()->setStretchLastSection(false);
  viewKlasy_->setRootIsDecorated(withFile);
  viewKlasy_->installEventFilter(this);

  auto* buttons = confirmCancelRow(this, QStringLiteral("&Dalej"), "btnDalej", [this] { dalej(); });

  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(heading, this);
  label->setObjectName("lNaglowek");
  label->setWordWrap(true);
  layout->addWidget(label);
  layout->addWidget(viewKlasy_);
  if (withFile) {
    eExpSciezkaPliku_ = new QLineEdit(startFolder(), this);
    eExpSciezkaPliku_->setObjectName("eExpSciezkaPliku");
    eExpSciezkaPliku_->setReadOnly(true);
    eExpNazwaPliku_ = new QLineEdit(this);
    eExpNazwaPliku_->setObjectName("eExpNazwaPliku");
    eExpNazwaPliku_->setReadOnly(true);
    auto* btnSzukaj = new QPushButton(QStringLiteral("..."), this);
    btnSzukaj->setObjectName("BtnExpSearch");
    // A push button in a dialog is auto-default unless told otherwise, and would take Enter from
    // "&Dalej" while focused.
    btnSzukaj->setAutoDefault(false);
    connect(btnSzukaj, &QPushButton::clicked, this, &TFoEksport::szukaj);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(eExpSciezkaPliku_);
    folderRow->addWidget(btnSzukaj);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Ścieżka katalogu docelowego"), folderRow);
    fields->addRow(QStringLiteral("Nazwa pliku eksportu"), eExpNazwaPliku_);
    layout->addLayout(fields);
  }
  layout->addLayout(buttons);
  resize(480, 460);
}

bool TFoEksport::eventFilter(QObject* watched, QEvent* event) {
  // Space ticks the current row, as a click in its box does.
  if (watched == viewKlasy_ && event->type() == QEvent::KeyPress &&
      static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Space) {
    QTreeWidgetItem* item = viewKlasy_->currentItem();
    if (item != nullptr && (item->flags() & Qt::ItemIsUserCheckable) != 0) {
      item->setCheckState(kZaznaczenie, item->checkState(kZaznaczenie) == Qt::Checked
                                            ? Qt::Unchecked
                                            : Qt::Checked);
    }
    // Space is consumed even on a unit row. Passing it on could let the tree toggle the same box
    // again when the tick column is current, undoing the change.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TFoEksport::szukaj() {
  const Preset preset = presetOf(rodzaj_);
  const QString chosen = chooser_(this, preset.filter, preset.suffix, eExpSciezkaPliku_->text(),
                                  eExpNazwaPliku_->text());
  // An empty result means the user cancelled, so both fields keep their earlier values.
  if (chosen.isEmpty()) {
    return;
  }
  const QFileInfo file(chosen);
  // The choice is split over the two fields, the folder with a trailing separator:
  // "/tmp/Eksport.EDU" becomes "/tmp/" and "Eksport.EDU".
  QString folder = QDir::toNativeSeparators(file.absolutePath());
  if (!folder.endsWith(QDir::separator())) {
    folder += QDir::separator();
  }
  eExpSciezkaPliku_->setText(folder);
  eExpNazwaPliku_->setText(file.fileName());
}

// Expects the two-level tree of class mode. In the picker's flat tree the rows have no children,
// so the result would be empty.
std::vector<KlasaEksportu> TFoEksport::zaznaczoneKlasy() const {
  std::vector<KlasaEksportu> klasy;
  for (int u = 0; u < viewKlasy_->topLevelItemCount(); ++u) {
    const QTreeWidgetItem* unit = viewKlasy_->topLevelItem(u);
    for (int c = 0; c < unit->childCount(); ++c) {
      if (unit->child(c)->checkState(kZaznaczenie) == Qt::Checked) {
        klasy.push_back({unit->data(kNazwa, Qt::UserRole).toString().toStdString(),
                         unit->child(c)->text(kNazwa).toStdString()});
      }
    }
  }
  return klasy;
}

// Looks at top-level rows only, which are the subjects in picker mode; in class mode they are unit
// captions without a tick.
std::vector<std::string> TFoEksport::zaznaczone() const {
  std::vector<std::string> ticked;
  for (int i = 0; i < viewKlasy_->topLevelItemCount(); ++i) {
    if (viewKlasy_->topLevelItem(i)->checkState(kZaznaczenie) == Qt::Checked) {
      ticked.push_back(viewKlasy_->topLevelItem(i)->text(kNazwa).toStdString());
    }
  }
  return ticked;
}

void TFoEksport::dalej() {
  // In picker mode there is nothing to check or write, so the dialog just closes, even when no row
  // is ticked.
  if (rozmowa_ == nullptr) {
    accept();
    return;
  }
  const std::vector<KlasaEksportu> klasy = zaznaczoneKlasy();
  CelEksportu cel{eExpSciezkaPliku_->text().toStdString(), eExpNazwaPliku_->text().toStdString()};
  const bool checked = sprawdzCelEksportu(cel, !klasy.empty(), *rozmowa_);
  // The folder is written back before the result is examined, so the field shows what the check
  // left in cel.folder even if it failed.
  eExpSciezkaPliku_->setText(qs(cel.folder));
  if (!checked) {
    return;
  }
  ExportOutcome outcome = ExportOutcome::Failed;
  switch (rodzaj_) {
    case RodzajEksportu::Klasy: {
      // The braces bound the cursor object's lifetime: it is destroyed when the case ends, before
      // the dialog may close.
      BusyCursor hourglass;
      outcome = eksportujKlasy(klasy, cel.plik(), *rozmowa_);
      break;
    }
    case RodzajEksportu::Sou: {
      QtSouPytania pytania(*rozmowa_, this);
      outcome = eksportujSou(plikiKlas(klasy, *rozmowa_), cel.plik(), pytania, *rozmowa_);
      if (outcome == ExportOutcome::Cancelled) {
        pokazNiepowodzenieSou(*rozmowa_);
      }
      break;
    }
    case RodzajEksportu::Edu:
      outcome = eksportujEdu(plikiKlas(klasy, *rozmowa_), cel.plik(), *rozmowa_);
      break;
  }
  // Failed and Cancelled leave the dialog open with its ticks and file fields intact, so the user
  // can change them and try again.
  if (outcome == ExportOutcome::Done || outcome == ExportOutcome::Abandoned) {
    accept();
  }
}

bool runExport(MainWindowServices& services, QWidget* parent, RodzajEksportu rodzaj,
               const ExportFileChooser& chooser) {
  TFoEksport dialog(rodzaj, services.rozmowa(), chooser, parent);
  // The result follows accept() in dalej(), so an Abandoned export gives true just as a Done one
  // does.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace cenzurka
