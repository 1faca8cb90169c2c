/*
 * Lists the students of the unit whose tab is active, lets the user tick them and turns the ticked
 * ones into printed certificates, grade sheets or lists. rows_ holds the data and the ticks; the
 * tree is redrawn from it, and a tick made in the tree is written back by row index. A print job
 * runs from the ticked rows through a document and a PDF to the modal preview, and both files are
 * removed afterwards. The settings panel is filled from the stored options at the start, read
 * afresh for a job and stored again in the destructor.
 */
#include "printing/ui/printing_frame.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <set>
#include <system_error>

#include "store/rozmowa.h"
#include "store/ui/busy_cursor.h"
#include "store/ui/main_window_services.h"
#include "platform/ui/print_adapter.h"
#include "printing/grade_lists.h"
#include "printing/ui/archive_print_dialog.h"
#include "printing/ui/averages_print_dialog.h"
#include "printing/ui/pdf_preview_dialog.h"
#include "registry/classes.h"
#include "store/ui/frame_parts.h"
#include "registry/units.h"
#include "store/file_functions.h"
#include "store/paths.h"
#include "store/settings.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// The order matches the header labels set in buildWidgets(), and kColumnCount has to stay last
// because it gives the number of columns.
enum Column { kZazn, kNazwisko, kWzor, kArkusz, kGotowe, kSrednia, kColumnCount };

// Stored in the kZazn column of a student's item: the index of that student in rows_. Class
// headings carry no such value, which is how onItemChanged() tells them apart.
constexpr int kRowRole = Qt::UserRole + 1;
constexpr const char* kArchiveTab = "Wydruk";
constexpr const char* kDefaultFont = "Verdana";

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// The program speaks Polish whatever the system's locale: averages are written with a decimal
// comma, as the students view writes them.
constexpr char kDecimalComma = ',';

// The column box is emptied with the Delete key.
class ColumnBoxKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  // The cast relies on the filter being installed on a combo box, as buildSettingsPanel() does.
  // Entry 0 is the empty one, and returning true keeps the key from the box itself.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
      static_cast<QComboBox*>(watched)->setCurrentIndex(0);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

TFrmWydruki::TFrmWydruki(MainWindowServices& services, QWidget* parent)
    : TAbsFrame(services, parent) {
  setObjectName(QStringLiteral("FrmWydruki"));
  // The shift boxes too show their millimetres with a decimal comma.
  setLocale(QLocale(QLocale::Polish, QLocale::Poland));
  // The order matters: the title bar in buildWidgets() takes the commands made here, and
  // readSettings() fills the widgets, so it needs them to exist.
  buildCommands();
  buildWidgets();
  readSettings();
  buildTabs();
  this->services().setStatusText(QString());
  const std::vector<std::string> tabs = unitTabs();
  if (const std::optional<std::size_t> stored = storedUnitTab(tabs)) {
    // Selecting the stored tab would load the grid through currentChanged. The signal is held back
    // and onUnitChanged() is called once below, which also covers the case where the stored tab is
    // already current and no signal would come.
    const QSignalBlocker blocker(pcJednostki_);
    pcJednostki_->setCurrentIndex(static_cast<int>(*stored));
  }
  onUnitChanged();
}

TFrmWydruki::~TFrmWydruki() {
  // The child widgets are still alive here, as QObject deletes them after this body has run, so
  // the settings and the active tab can still be read.
  writeSettings();
  if (const Status written = handOverFromClasses(activeUnit()); !written)
    services().rozmowa().message(written.error(), "Zapis ustawień", Icon::Error);
}

void TFrmWydruki::buildCommands() {
  actSwiadectwo_ = makeCommand(this, "ActDrukujSwiadectwo", QStringLiteral("&Drukuj świadectwo"),
                               QStyle::SP_FileIcon);
  actArkusz_ = makeCommand(this, "ActDrukujArkusz", QStringLiteral("Drukuj &arkusz ocen"),
                           QStyle::SP_FileDialogDetailedView);
  actArchiwum_ = makeCommand(this, "ActDrukujZArchiwum", QStringLiteral("Drukuj &z archiwum"),
                             QStyle::SP_DirOpenIcon);
  actInne_ = makeCommand(this, "ActInneWydruki", QStringLiteral("&Inne wydruki"),
                         QStyle::SP_FileDialogListView);
  connect(actSwiadectwo_, &QAction::triggered, this, [this] { onPrint(PrintKind::Certificate); });
  connect(actArkusz_, &QAction::triggered, this, [this] { onPrint(PrintKind::Sheet); });
  connect(actArchiwum_, &QAction::triggered, this, &TFrmWydruki::onArchive);
}

void TFrmWydruki::buildWidgets() {
  auto* titleBar = new FrameTitleBar(QStringLiteral("Wydruki"), this);
  for (QAction* action : {actSwiadectwo_, actArkusz_, actArchiwum_})
    titleBar->addCommand(action);
  // This command has no triggered handler; its tool button carries a menu instead, and
  // InstantPopup opens it on a plain click.
  QToolButton* inne = titleBar->addCommand(actInne_);
  auto* menu = new QMenu(inne);
  menu->setObjectName(QStringLiteral("pmInneWydruki"));
  // The list order travels as an int and is cast back to StudentListOrder in onStudentList().
  menu->addAction(QStringLiteral("Wydruk listy uczniów według nazwiska"), this,
                  [this] { onStudentList(static_cast<int>(StudentListOrder::ByName)); });
  menu->addAction(QStringLiteral("Wydruk listy uczniów według średniej"), this,
                  [this] { onStudentList(static_cast<int>(StudentListOrder::ByAverage)); });
  menu->addAction(QStringLiteral("Wydruk listy uczniów według numeru w dzienniku"), this,
                  [this] { onStudentList(static_cast<int>(StudentListOrder::ByNumber)); });
  menu->addAction(QStringLiteral("Wydruk ocen końcowych ucznia"), this,
                  &TFrmWydruki::onStudentGrades);
  menu->addAction(QStringLiteral("Wydruk ocen końcowych uczniów klasy"), this,
                  &TFrmWydruki::onClassGrades);
  inne->setMenu(menu);
  inne->setPopupMode(QToolButton::InstantPopup);

  pcJednostki_ = new QTabBar(this);
  pcJednostki_->setObjectName(QStringLiteral("pcJednostki"));
  pcJednostki_->setExpanding(false);
  pcJednostki_->setUsesScrollButtons(true);
  pcJednostki_->setElideMode(Qt::ElideNone);
  // Connected while the bar is still empty, which is why buildTabs() has to block the signal when
  // it adds tabs.
  connect(pcJednostki_, &QTabBar::currentChanged, this, &TFrmWydruki::onUnitChanged);

  tvUczniowie_ = new QTreeWidget(this);
  tvUczniowie_->setObjectName(QStringLiteral("tvUczniowie"));
  tvUczniowie_->setColumnCount(kColumnCount);
  tvUczniowie_->setHeaderLabels({QStringLiteral("Zazn."), QStringLiteral("Nazwisko i imię"),
                                 QStringLiteral("Wzór świadectwa"), QStringLiteral("Arkusz ocen"),
                                 QStringLiteral("Gotowe?"), QStringLiteral("Średnia")});
  tvUczniowie_->setRootIsDecorated(true);
  // Lets the tree measure one row instead of all of them, which holds as long as the rows are
  // equally high.
  tvUczniowie_->setUniformRowHeights(true);
  tvUczniowie_->header()->setSectionResizeMode(kNazwisko, QHeaderView::Stretch);
  // The name column takes the spare width; without this the last column would stretch as well and
  // not keep its 80 pixels.
  tvUczniowie_->header()->setStretchLastSection(false);
  tvUczniowie_->setColumnWidth(kZazn, 70);
  tvUczniowie_->setColumnWidth(kWzor, 150);
  tvUczniowie_->setColumnWidth(kArkusz, 150);
  tvUczniowie_->setColumnWidth(kGotowe, 60);
  tvUczniowie_->setColumnWidth(kSrednia, 80);
  // The signal also comes for changes made by the code itself, so fillGrid() raises fillingGrid_
  // while it works.
  connect(tvUczniowie_, &QTreeWidget::itemChanged, this, &TFrmWydruki::onItemChanged);

  auto* middle = new QHBoxLayout;
  middle->setSpacing(4);
  middle->addWidget(tvUczniowie_, 1);
  middle->addWidget(buildSettingsPanel());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(titleBar);
  layout->addWidget(pcJednostki_);
  layout->addLayout(middle, 1);
}

QWidget* TFrmWydruki::buildSettingsPanel() {
  // Has no parent yet: the scroll area at the end takes ownership of it through setWidget().
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(2, 2, 2, 2);

  layout->addWidget(new QLabel(QStringLiteral("Zazn. klasę:"), panel));
  clbKlasy_ = new QListWidget(panel);
  clbKlasy_->setObjectName(QStringLiteral("clbKlasy"));
  clbKlasy_->setMaximumHeight(130);
  connect(clbKlasy_, &QListWidget::itemChanged, this, &TFrmWydruki::onClassTicked);
  layout->addWidget(clbKlasy_);

  auto* kolejnosc = new QGroupBox(QStringLiteral("Kolejność wydruku"), panel);
  auto* kolejnoscLayout = new QVBoxLayout(kolejnosc);
  rbKolejnychUczniow_ = new QRadioButton(QStringLiteral("Kolejnych uczniów"), kolejnosc);
  rbKolejnychUczniow_->setObjectName(QStringLiteral("rbKolejnychUczniow"));
  rbStronSwiadectwa_ = new QRadioButton(QStringLiteral("Stron świadectwa"), kolejnosc);
  rbStronSwiadectwa_->setObjectName(QStringLiteral("rbStronSwiadectwa"));
  kolejnoscLayout->addWidget(rbKolejnychUczniow_);
  kolejnoscLayout->addWidget(rbStronSwiadectwa_);
  layout->addWidget(kolejnosc);

  auto* przesuniecie = new QGroupBox(QStringLiteral("Przesunięcie całości (mm)"), panel);
  auto* przesuniecieLayout = new QGridLayout(przesuniecie);
  const auto shiftBox = [przesuniecie](const char* name) {
    auto* box = new QDoubleSpinBox(przesuniecie);
    box->setObjectName(QString::fromLatin1(name));
    // Values outside the range are clamped and further decimals rounded, so a stored shift of 150
    // shows as 100.0, and writeSettings() then stores 100.
    box->setRange(-100.0, 100.0);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    return box;
  };
  sePrzesuniecieTop_ = shiftBox("sePrzesuniecieTop");
  sePrzesuniecieLeft_ = shiftBox("sePrzesuniecieLeft");
  przesuniecieLayout->addWidget(new QLabel(QStringLiteral("w dół"), przesuniecie), 0, 0);
  przesuniecieLayout->addWidget(sePrzesuniecieTop_, 0, 1);
  przesuniecieLayout->addWidget(new QLabel(QStringLiteral("w prawo"), przesuniecie), 1, 0);
  przesuniecieLayout->addWidget(sePrzesuniecieLeft_, 1, 1);
  layout->addWidget(przesuniecie);

  auto* papier = new QGroupBox(QStringLiteral("Rozmiar papieru"), panel);
  auto* papierLayout = new QHBoxLayout(papier);
  rbA4_ = new QRadioButton(QStringLiteral("A4"), papier);
  rbA4_->setObjectName(QStringLiteral("rbA4"));
  rbA3_ = new QRadioButton(QStringLiteral("A3"), papier);
  rbA3_->setObjectName(QStringLiteral("rbA3"));
  cbDrukWPoziomie_ = new QCheckBox(QStringLiteral("druk w poziomie"), papier);
  cbDrukWPoziomie_->setObjectName(QStringLiteral("cbDrukWPoziomie"));
  papierLayout->addWidget(rbA4_);
  papierLayout->addWidget(rbA3_);
  papierLayout->addWidget(cbDrukWPoziomie_);
  // One button is enough to watch, since toggled comes both when A3 is chosen and when it is left.
  connect(rbA3_, &QRadioButton::toggled, this, &TFrmWydruki::onPaperChanged);
  layout->addWidget(papier);

  auto* zakres = new QGroupBox(QStringLiteral("Drukuj od strony do strony"), panel);
  auto* zakresLayout = new QHBoxLayout(zakres);
  seOdStrony_ = new QSpinBox(zakres);
  seOdStrony_->setObjectName(QStringLiteral("seOdStrony"));
  seDoStrony_ = new QSpinBox(zakres);
  seDoStrony_->setObjectName(QStringLiteral("seDoStrony"));
  for (QSpinBox* box : {seOdStrony_, seDoStrony_})
    box->setRange(1, 20);
  // A first page above the last one becomes the last one.
  connect(seOdStrony_, &QSpinBox::valueChanged, this, [this](int value) {
    // With 5 as the last page, entering 8 sets the box back to 5. That raises the signal again,
    // but 5 > 5 is false, so it ends there.
    if (value > seDoStrony_->value())
      seOdStrony_->setValue(seDoStrony_->value());
  });
  zakresLayout->addWidget(new QLabel(QStringLiteral("od"), zakres));
  zakresLayout->addWidget(seOdStrony_);
  zakresLayout->addWidget(new QLabel(QStringLiteral("do"), zakres));
  zakresLayout->addWidget(seDoStrony_);
  layout->addWidget(zakres);

  // Adds the box to the panel's layout straight away, so the order of the calls is the order on
  // screen.
  const auto checkBox = [panel, layout](const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, panel);
    box->setObjectName(QString::fromLatin1(name));
    layout->addWidget(box);
    return box;
  };
  cbDrukujGilosz_ = checkBox("cbDrukujGilosz", QStringLiteral("Druk na giloszu"));
  cbKropkiJasniejsze_ = checkBox("cbKropkiJasniejsze", QStringLiteral("Drukuj kropki jaśniejsze"));
  cbNieDrukujKropek_ = checkBox("cbNieDrukujKropek", QStringLiteral("Nie drukuj kropek"));
  cbNieDrukujKropek_->setToolTip(QStringLiteral("dotyczy tylko świadectw"));
  cbNieDrukujPodpisow_ = checkBox("cbNieDrukujPodpisow", QStringLiteral("Nie drukuj podpisów"));
  cbNieDrukujPodpisow_->setToolTip(QStringLiteral("dotyczy tylko świadectw"));
  cbKreskujPuste_ = checkBox("cbKreskujPuste", QStringLiteral("Kreskuj puste pola w arkuszu ocen"));

  auto* kolumna = new QHBoxLayout;
  auto* kolumnaLabel =
      new QLabel(QStringLiteral("drukuj tylko oceny na arkuszu ocen z kolumny nr"), panel);
  kolumnaLabel->setWordWrap(true);
  cbKolumna_ = new QComboBox(panel);
  cbKolumna_->setObjectName(QStringLiteral("cbKolumna"));
  // The empty entry comes first so that the index equals the column number: 0 means no column
  // chosen, 1 to 12 the column itself. settings() relies on this and passes the index on.
  cbKolumna_->addItem(QString());
  for (int column = 1; column <= 12; ++column)
    cbKolumna_->addItem(QString::number(column));
  // The box is the parent of its filter, so the two are deleted together.
  cbKolumna_->installEventFilter(new ColumnBoxKeys(cbKolumna_));
  kolumna->addWidget(kolumnaLabel, 1);
  kolumna->addWidget(cbKolumna_);
  layout->addLayout(kolumna);

  cbInnaCzcionka_ =
      checkBox("cbInnaCzcionka", QStringLiteral("Użyj innej czcionki dla pól wypełnianych"));
  auto* czcionka = new QHBoxLayout;
  cbCzcionka_ = new QFontComboBox(panel);
  cbCzcionka_->setObjectName(QStringLiteral("cbCzcionka"));
  cbCzcionka_->setEditable(true);
  btnBold_ = new QToolButton(panel);
  btnBold_->setObjectName(QStringLiteral("btnBold"));
  btnBold_->setText(QStringLiteral("B"));
  btnBold_->setCheckable(true);
  btnItalic_ = new QToolButton(panel);
  btnItalic_->setObjectName(QStringLiteral("btnItalic"));
  btnItalic_->setText(QStringLiteral("I"));
  btnItalic_->setCheckable(true);
  czcionka->addWidget(cbCzcionka_, 1);
  czcionka->addWidget(btnBold_);
  czcionka->addWidget(btnItalic_);
  layout->addLayout(czcionka);
  connect(cbInnaCzcionka_, &QCheckBox::toggled, this, &TFrmWydruki::onFontOptionChanged);
  layout->addStretch(1);

  auto* scroll = new QScrollArea(this);
  scroll->setWidget(panel);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFixedWidth(300);
  return scroll;
}

void TFrmWydruki::buildTabs() {
  // The first tab added to an empty bar becomes current and raises currentChanged, which would
  // load the grid before the stored tab has been selected.
  const QSignalBlocker blocker(pcJednostki_);
  for (const std::string& unit : unitTabs())
    pcJednostki_->addTab(qs(unit));
}

void TFrmWydruki::readSettings() {
  const PrintOptions options = readPrintOptions();
  // Neither button is on at first, so both are set from the one option: the false one changes
  // nothing and the true one switches on.
  rbStronSwiadectwa_->setChecked(options.drukujWedlugStron);
  rbKolejnychUczniow_->setChecked(!options.drukujWedlugStron);
  sePrzesuniecieTop_->setValue(options.przesuniecieTop);
  sePrzesuniecieLeft_->setValue(options.przesuniecieLeft);
  {
    // The stored landscape choice stands even when A3 is stored.
    const QSignalBlocker blocker(rbA3_);
    rbA3_->setChecked(options.a3);
    rbA4_->setChecked(!options.a3);
  }
  cbDrukWPoziomie_->setChecked(options.drukWPoziomie);
  // The last page has to be set first. For stored pages 3 to 7, setting 3 while the last page is
  // still at its minimum of 1 would cut the first page down to 1.
  seDoStrony_->setValue(options.doStrony);
  seOdStrony_->setValue(options.odStrony);
  cbDrukujGilosz_->setChecked(options.drukujGilosz);
  cbKropkiJasniejsze_->setChecked(options.kropkiJasniejsze);
  cbNieDrukujKropek_->setChecked(options.nieDrukujKropek);
  cbNieDrukujPodpisow_->setChecked(options.nieDrukujPodpisow);
  cbKreskujPuste_->setChecked(options.kreskujPuste);

  const PrintFont font = readPrintFont();
  {
    // The handler of this box puts in the default font; here the stored font and the enabled state
    // are set directly below.
    const QSignalBlocker blocker(cbInnaCzcionka_);
    cbInnaCzcionka_->setChecked(font.enabled);
  }
  // With the option off the name box is left empty, so settings() then returns an empty font name.
  cbCzcionka_->setEditText(font.enabled ? qs(font.czcionka) : QString());
  btnBold_->setChecked(font.bold);
  btnItalic_->setChecked(font.italic);
  // Done by hand even without the blocker in mind: a box that starts unticked and stays so raises
  // no signal, and the controls would remain enabled.
  for (QWidget* control : std::initializer_list<QWidget*>{cbCzcionka_, btnBold_, btnItalic_})
    control->setEnabled(font.enabled);
}

void TFrmWydruki::writeSettings() {
  // The kind has no effect here, because just the options and the font are stored. The chosen
  // column is not, so it starts empty in a new frame.
  const PrintJobSettings current = settings(PrintKind::Certificate);
  Status written = writePrintOptions(current.options);
  // The font is written only after the options went through, so the message names the first
  // failure.
  if (written)
    written = writePrintFont(current.font);
  if (!written)
    services().rozmowa().message(written.error(), "Zapis ustawień", Icon::Error);
}

// Takes a snapshot of the panel; later changes to the widgets do not reach it. Paired options such
// as a3 and a4 are derived from one button, so they are always opposites.
PrintJobSettings TFrmWydruki::settings(PrintKind kind) const {
  PrintJobSettings settings;
  PrintOptions& options = settings.options;
  options.drukujWedlugStron = rbStronSwiadectwa_->isChecked();
  options.drukujWedlugUczniow = !options.drukujWedlugStron;
  options.przesuniecieTop = sePrzesuniecieTop_->value();
  options.przesuniecieLeft = sePrzesuniecieLeft_->value();
  options.a3 = rbA3_->isChecked();
  options.a4 = !options.a3;
  options.drukWPoziomie = cbDrukWPoziomie_->isChecked();
  options.odStrony = seOdStrony_->value();
  options.doStrony = seDoStrony_->value();
  options.drukujGilosz = cbDrukujGilosz_->isChecked();
  options.kropkiJasniejsze = cbKropkiJasniejsze_->isChecked();
  options.nieDrukujKropek = cbNieDrukujKropek_->isChecked();
  options.nieDrukujPodpisow = cbNieDrukujPodpisow_->isChecked();
  options.kreskujPuste = cbKreskujPuste_->isChecked();
  settings.font.enabled = cbInnaCzcionka_->isChecked();
  settings.font.czcionka = cbCzcionka_->currentText().toStdString();
  settings.font.bold = btnBold_->isChecked();
  settings.font.italic = btnItalic_->isChecked();
  settings.column = cbKolumna_->currentIndex();
  settings.kind = kind;
  return settings;
}

void TFrmWydruki::afterPlacement() {
  tvUczniowie_->setFocus();
}

// Rereads the students and keeps their ticks; the class list and its ticks stay as they are.
void TFrmWydruki::reloadFromDisk() {
  reloadGrid();
}

// The tab's text serves as the unit's name, so captions have to stay exactly as unitTabs() gave
// them. An empty bar has index -1 and gives no unit.
std::optional<std::string> TFrmWydruki::activeUnit() const {
  const int tab = pcJednostki_->currentIndex();
  if (tab < 0)
    return std::nullopt;
  return pcJednostki_->tabText(tab).toStdString();
}

void TFrmWydruki::onUnitChanged() {
  fillClassList();
  reloadGrid();
}

void TFrmWydruki::reloadGrid() {
  // Ticks are remembered by file path, not by index, because the new rows may come in another
  // number or order. They have to be collected before rows_ is cleared.
  std::vector<fs::path> ticked;
  for (const PrintGridRow& row : rows_) {
    if (row.zaznaczony)
      ticked.push_back(row.plik);
  }
  rows_.clear();
  if (const std::optional<std::string> unit = activeUnit()) {
    const BusyCursor busy;
    rows_ = loadPrintGrid(*unit, ticked, services().rozmowa());
  }
  fillGrid();
}

void TFrmWydruki::fillGrid() {
  // Setting flags, texts and check states raises itemChanged, and onItemChanged() would take each
  // of those as a user's click.
  fillingGrid_ = true;
  tvUczniowie_->clear();
  QTreeWidgetItem* group = nullptr;
  for (std::size_t index = 0; index < rows_.size(); ++index) {
    const PrintGridRow& row = rows_[index];
    // A new heading starts whenever the class differs from the one before, so rows of a class have
    // to be adjacent. Classes 1a, 1a, 1b give two headings; 1a, 1b, 1a would give three.
    if (group == nullptr || group->text(kZazn) != QStringLiteral("Klasa: ") + qs(row.klasa)) {
      group = new QTreeWidgetItem(tvUczniowie_);
      group->setText(kZazn, QStringLiteral("Klasa: ") + qs(row.klasa));
      // Works only on an item that is already in a tree, which the constructor call above has seen
      // to.
      group->setFirstColumnSpanned(true);
      group->setFlags(Qt::ItemIsEnabled);
    }
    auto* item = new QTreeWidgetItem(group);
    // The index holds until rows_ is replaced, so each replacement has to be followed by a call of
    // this method.
    item->setData(kZazn, kRowRole, static_cast<int>(index));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(kZazn, row.zaznaczony ? Qt::Checked : Qt::Unchecked);
    item->setText(kNazwisko, qs(row.nazwiskoImie));
    item->setText(kWzor, qs(row.wzor));
    item->setText(kArkusz, qs(row.wzorArkusza));
    item->setText(kGotowe, row.gotowe ? QStringLiteral("tak") : QStringLiteral("nie"));
    item->setText(kSrednia, qs(averageCell(row.srednia, kDecimalComma)));
    item->setTextAlignment(kSrednia, Qt::AlignRight | Qt::AlignVCenter);
  }
  tvUczniowie_->expandAll();
  fillingGrid_ = false;
}

void TFrmWydruki::fillClassList() {
  // Adding an unticked item would call onClassTicked(), which finds no class ticked and clears the
  // ticks in rows_ before reloadGrid() can collect them.
  const QSignalBlocker blocker(clbKlasy_);
  clbKlasy_->clear();
  const std::optional<std::string> unit = activeUnit();
  if (!unit)
    return;
  for (const std::string& klasa : TFileFunctions::ListujKlasy(*unit)) {
    auto* item = new QListWidgetItem(qs(klasa), clbKlasy_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

void TFrmWydruki::onClassTicked() {
  std::set<std::string> ticked;
  // Reads the whole list again instead of the changed item alone, so a row is ticked exactly when
  // its class is. Unticking the last class clears every row.
  for (int index = 0; index < clbKlasy_->count(); ++index) {
    if (clbKlasy_->item(index)->checkState() == Qt::Checked)
      ticked.insert(clbKlasy_->item(index)->text().toStdString());
  }
  // Ticks made by hand in other classes are overwritten on purpose.
  for (PrintGridRow& row : rows_)
    row.zaznaczony = ticked.count(row.klasa) > 0;
  fillGrid();
}

void TFrmWydruki::onItemChanged(QTreeWidgetItem* item, int column) {
  if (fillingGrid_ || column != kZazn)
    return;
  // Headings have no index stored, so nothing is written for them.
  const QVariant index = item->data(kZazn, kRowRole);
  if (!index.isValid())
    return;
  rows_[static_cast<std::size_t>(index.toInt())].zaznaczony =
      item->checkState(kZazn) == Qt::Checked;
}

// Works one way: choosing A3 turns landscape on, while going back to A4 leaves it as it is. The
// user can still untick it for A3.
void TFrmWydruki::onPaperChanged() {
  if (rbA3_->isChecked())
    cbDrukWPoziomie_->setChecked(true);
}

void TFrmWydruki::onFontOptionChanged() {
  const bool enabled = cbInnaCzcionka_->isChecked();
  for (QWidget* control : std::initializer_list<QWidget*>{cbCzcionka_, btnBold_, btnItalic_})
    control->setEnabled(enabled);
  // Turning the option on starts from the default font, not from a name used earlier; turning it
  // off empties the box.
  cbCzcionka_->setEditText(enabled ? QString::fromLatin1(kDefaultFont) : QString());
}

void TFrmWydruki::onPrint(PrintKind kind) {
  runPrintJob(tickedPrintRows(rows_, kind), kind);
}

void TFrmWydruki::runPrintJob(const std::vector<PrintRow>& rows, PrintKind kind) {
  Rozmowa& rozmowa = services().rozmowa();
  // The settings are read once, so the document and the PDF are made with the same paper and
  // orientation.
  const PrintJobSettings job = settings(kind);
  if (!buildPrintDocument(rows, job, rozmowa))
    return;
  const fs::path document = printDocumentPath();
  // The PDF lies next to the document under a fixed name, so there is room for one job at a time.
  const fs::path pdf = document.parent_path() / "wydruk.pdf";
  const PdfPaper paper{job.options.a3, job.options.drukWPoziomie};
  Status made = Status::ok();
  {
    // This block ends the busy cursor and the wait window's guard before the preview or an error
    // message opens.
    WaitWindow& wait = rozmowa.waitWindow();
    WaitWindowGuard guard(wait);
    wait.ShowWaitWindow("Przygotowywanie wydruku", 1, 0, 0);
    const BusyCursor busy;
    made = printDocumentToPdf(document, pdf, paper);
  }
  std::error_code error;
  // The document has served its purpose once the conversion has ended, well or not. The error code
  // form does not throw when the file cannot be removed.
  fs::remove(document, error);
  if (made) {
    showPreview(pdf);
  } else {
    rozmowa.message(made.error(), "Błąd tworzenia wydruku", Icon::Error);
  }
  // Must stay after showPreview(), which returns when the preview is closed; until then printing
  // and saving read this file.
  fs::remove(pdf, error);
}

void TFrmWydruki::showPreview(const fs::path& pdf) {
  // Only the paper fields are used, so the kind given here makes no difference to archive or sheet
  // jobs.
  const PrintJobSettings job = settings(PrintKind::Certificate);
  PdfPreviewDialog preview(pdf, PdfPaper{job.options.a3, job.options.drukWPoziomie},
                           services().rozmowa(), this);
  preview.exec();
}

void TFrmWydruki::onArchive() {
  QString name;
  // The first ticked student is the one searched for. With no tick the name stays empty, and the
  // dialog starts with choosing a file.
  const auto first = std::find_if(rows_.begin(), rows_.end(),
                                  [](const PrintGridRow& row) { return row.zaznaczony; });
  if (first != rows_.end())
    name = qs(first->nazwiskoImie);
  TFoDrukujzArchiwum dialog(
      services().rozmowa(), name,
      [this](const std::vector<PrintGridRow>& rows) { printArchiveRows(rows); }, this);
  dialog.exec();
}

void TFrmWydruki::printArchiveRows(const std::vector<PrintGridRow>& rows) {
  const int previousTab = pcJednostki_->currentIndex();
  // The grid's rows are set aside with their ticks while the archive rows take their place, and
  // moved back at the end without reading the disk again.
  std::vector<PrintGridRow> shown = std::move(rows_);
  {
    // Without the blocker onUnitChanged() would run, take the caption of the temporary tab for a
    // unit and replace the rows.
    const QSignalBlocker blocker(pcJednostki_);
    pcJednostki_->setCurrentIndex(pcJednostki_->addTab(QString::fromLatin1(kArchiveTab)));
  }
  rows_ = rows;
  fillGrid();
  // Archive rows also need their ticks: the ones not ticked are filtered out here just as in an
  // ordinary job. The call returns after the preview is closed, so the rows can be put back.
  runPrintJob(tickedPrintRows(rows_, PrintKind::Certificate), PrintKind::Certificate);
  {
    const QSignalBlocker blocker(pcJednostki_);
    // The temporary tab was appended, so it is the last one. Removing it changes the current tab,
    // hence the blocker and the return to the earlier index.
    pcJednostki_->removeTab(pcJednostki_->count() - 1);
    pcJednostki_->setCurrentIndex(previousTab);
  }
  rows_ = std::move(shown);
  fillGrid();
}

void TFrmWydruki::onStudentList(int order) {
  // The list window opens only if the writer reports success; it is then given nothing, as it
  // loads the list from its fixed path.
  if (writeStudentList(rows_, static_cast<StudentListOrder>(order), kDecimalComma,
                       services().rozmowa())) {
    showAveragesList();
  }
}

void TFrmWydruki::onStudentGrades() {
  if (writeStudentGrades(rows_, kDecimalComma, services().rozmowa()))
    showAveragesList();
}

void TFrmWydruki::onClassGrades() {
  const std::optional<std::string> unit = activeUnit();
  bool anyClass = false;
  for (int index = 0; index < clbKlasy_->count(); ++index) {
    if (clbKlasy_->item(index)->checkState() != Qt::Checked)
      continue;
    // Set before the write, so a class whose list could not be written does not bring up the
    // request to tick a class.
    anyClass = true;
    if (writeClassGrades(rows_, clbKlasy_->item(index)->text().toStdString(),
                         unit.value_or(std::string()), kDecimalComma, services().rozmowa())) {
      // The window is modal and shows one fixed file, so each list is viewed and closed before the
      // next class is written. With 1a and 1c ticked, two windows follow one another; a failed
      // class is skipped and the loop goes on.
      showAveragesList();
    }
  }
  if (!anyClass) {
    services().rozmowa().message("Zaznacz klasę na liście „Zazn. klasę:”.",
                                 "Problem z wydrukiem ocen", Icon::Warning);
  }
}

void TFrmWydruki::showAveragesList() {
  TfoDrukujSrednie dialog(services().rozmowa(), this);
  dialog.exec();
}

}  // namespace cenzurka
