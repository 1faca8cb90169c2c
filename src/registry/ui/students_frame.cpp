/*
 * Builds the students work area and ties its parts together: a grid of students grouped by class,
 * a panel that edits one student, and a bulk panel that gives the ticked students one template. A
 * change of unit refills everything through onUnitChanged. In Browse mode the focused row drives
 * the editors, while in New and Edit the name and class editors drive the row editedRow_. A
 * certificate choice refills the matching sheet list, so certificates must be set before sheets.
 * Posting, cancelling, deleting and bulk assignment end in reloadGrid, which lists the students
 * again instead of patching the rows.
 */
#include "registry/ui/students_frame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "registry/bulk_assignment.h"
#include "registry/student_rows.h"
#include "registry/student_templates.h"
#include "registry/ui/regulation_pages.h"
#include "registry/ui/student_grid_model.h"
#include "registry/ui/unit_tabs.h"
#include "registry/units.h"
#include "store/file_functions.h"
#include "store/rozmowa.h"
#include "store/settings.h"
#include "store/student_document.h"
#include "store/ui/busy_cursor.h"
#include "store/ui/help_window.h"
#include "store/ui/main_window_services.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

constexpr int kBulkPanelWidth = 230;
constexpr int kMemoLines = 3;

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

QStringList qsList(const std::vector<std::string>& texts) {
  QStringList list;
  for (const std::string& text : texts) {
    list << qs(text);
  }
  return list;
}

// Gives an empty string both for the blank first item and for a box with no current item (index
// -1), so callers test only for emptiness.
std::string text(const QComboBox* box) {
  return box->currentText().toStdString();
}

// Template boxes offer an empty first item: no template chosen.
void fillTemplateBox(QComboBox* box, const QStringList& names) {
  // Clearing and refilling would otherwise emit currentIndexChanged for passing states. As the
  // final reset to the blank item is silent too, a caller that needs the change handler has to run
  // it itself.
  const QSignalBlocker blocker(box);
  box->clear();
  box->addItem(QString());
  box->addItems(names);
  box->setCurrentIndex(0);
}

// A document may name a template the list does not offer (an older one); it is shown all the
// same.
void showTemplate(QComboBox* box, const std::string& name) {
  // An empty name matches the blank first item, so nothing is added for it. An added name stays in
  // the box until the next fillTemplateBox. Signals are not blocked here: if the index changes,
  // the box's change handler runs.
  int item = box->findText(qs(name));
  if (item < 0) {
    box->addItem(qs(name));
    item = box->count() - 1;
  }
  box->setCurrentIndex(item);
}

}  // namespace

TFrmUczniowie::TFrmUczniowie(MainWindowServices& services, QWidget* parent)
    : EditModeFrame(services, kPolishCommandNames, parent) {
  setObjectName(QStringLiteral("FrmUczniowie"));
  buildWidgets();
  // The tab bar is already connected to onUnitChanged, which uses the grid, the boxes and the
  // memos, so the tabs may be filled only after buildWidgets.
  pcJednostki_->reloadUnits();
  switchMode(FrameMode::Browse);
  this->services().setStatusText(QString());
  {
    // With the signal blocked, the explicit onUnitChanged below does the filling, and it does so
    // even if the stored unit is already the current tab, when no signal would come.
    const QSignalBlocker blocker(pcJednostki_);
    pcJednostki_->activateStoredUnit();
  }
  onUnitChanged();

  // Back on the student the last work area was left on.
  const HandOver handOver = readHandOver();
  // Class and name identify the student only within a unit, so the search is skipped when another
  // unit is active. Without a match no row is focused.
  if (activeUnit() == handOver.jednostka) {
    const auto& rows = model_->rows();
    const auto student = std::find_if(rows.begin(), rows.end(), [&](const StudentRow& row) {
      return row.klasa == handOver.klasa && row.nazwiskoImie == handOver.uczen;
    });
    if (student != rows.end()) {
      focusRow(static_cast<int>(student - rows.begin()));
    }
  }
}

// The child widgets are still alive in this body, because Qt deletes them in the base class
// destructor; the grid and tabs can therefore still be read.
TFrmUczniowie::~TFrmUczniowie() {
  std::optional<FocusedStudent> focused;
  // In Edit mode the typed name and class are not saved yet, so the values from before the edit
  // are handed over. In New mode the student does not exist yet and focused stays empty. In Browse
  // mode a group row yields its class with an empty name.
  if (mode() == FrameMode::Edit) {
    focused = FocusedStudent{origin_.klasa, origin_.nazwiskoImie};
  } else if (mode() == FrameMode::Browse) {
    const QModelIndex current = viewUczniowie_->currentIndex();
    if (current.isValid()) {
      const int row = model_->rowAt(current);
      focused = FocusedStudent{model_->classAt(current),
                               row < 0 ? std::string() : model_->rows()[row].nazwiskoImie};
    }
  }
  if (const Status written = handOverFromStudents(activeUnit(), focused); !written) {
    services().rozmowa().message(written.error(), "Zapis ustawień", Icon::Error);
  }
}

// The bulk actions are created first because buildBulkPanel attaches them to its buttons, and the
// widgets are registered with the base frame only after all builders have assigned their members.
void TFrmUczniowie::buildWidgets() {
  actPomoc_ = makeCommand(this, "ActPomoc", QStringLiteral("P&omoc"), QStyle::SP_DialogHelpButton);
  connect(actPomoc_, &QAction::triggered, this,
          [this] { showHelpPage(this, kDefaultRegulationPage, services().rozmowa()); });
  actHurtWzory_ =
      makeCommand(this, "ActHurtWzory", QStringLiteral("Przypisz"), QStyle::SP_ArrowDown);
  actHurtWzory_->setToolTip(QStringLiteral("Przypisz wzór świadectwa zaznaczonym uczniom"));
  connect(actHurtWzory_, &QAction::triggered, this, &TFrmUczniowie::onBulkCertificate);
  actHurtArkusze_ =
      makeCommand(this, "ActHurtArkusze", QStringLiteral("Przypisz"), QStyle::SP_ArrowDown);
  actHurtArkusze_->setToolTip(QStringLiteral("Przypisz wzór arkusza zaznaczonym uczniom"));
  connect(actHurtArkusze_, &QAction::triggered, this, &TFrmUczniowie::onBulkSheet);

  auto* titleBar = new FrameTitleBar(QStringLiteral("Uczniowie"), this);
  QToolButton* pomoc = titleBar->addCommand(actPomoc_);
  pomoc->setMenu(makeRegulationMenu(this, services().rozmowa()));
  pomoc->setPopupMode(QToolButton::MenuButtonPopup);
  addEditCommands(titleBar);

  pcJednostki_ = new UnitTabs(this);
  connect(pcJednostki_, &QTabBar::currentChanged, this, &TFrmUczniowie::onUnitChanged);

  auto* middle = new QHBoxLayout;
  middle->setSpacing(4);
  middle->addWidget(buildGrid(), 1);
  middle->addWidget(buildBulkPanel());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(titleBar);
  layout->addWidget(pcJednostki_);
  layout->addLayout(middle, 1);
  layout->addWidget(buildEditGroup());

  setBrowseWidgets({pcJednostki_, viewUczniowie_, bulkPanel_});
  setEditors({gbDaneUcznia_}, {eNazwiskoImie_, cbKlasa_, cbWzor_, cbWzorArkusza_}, eNazwiskoImie_);
  setFieldLabels({lNazwiskoImie_, lKlasa_});
}

QWidget* TFrmUczniowie::buildGrid() {
  auto* holder = new QWidget(this);
  model_ = new StudentGridModel(this);
  viewUczniowie_ = new QTreeView(holder);
  viewUczniowie_->setObjectName(QStringLiteral("viewUczniowie"));
  viewUczniowie_->setModel(model_);
  // The callback reads the lists when the drop-down asks for them, not when the delegate is made.
  // sheets_ follows the certificate last set in cbWzor_, so the sheet column offers the sheets of
  // that certificate.
  viewUczniowie_->setItemDelegate(new StudentGridDelegate(viewUczniowie_, [this](int column) {
    return column == StudentGridModel::colWzor ? certificates_ : sheets_;
  }));
  viewUczniowie_->setSelectionBehavior(QAbstractItemView::SelectRows);
  viewUczniowie_->setSelectionMode(QAbstractItemView::SingleSelection);
  viewUczniowie_->setEditTriggers(QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::SelectedClicked |
                                  QAbstractItemView::EditKeyPressed);
  viewUczniowie_->setIndentation(14);
  viewUczniowie_->setUniformRowHeights(true);
  viewUczniowie_->setSortingEnabled(false);
  // The selection is hidden while the grid has no focus: the delegate leaves the rows alone and
  // the branch area takes the grid's own colour.
  QPalette palette = viewUczniowie_->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Base));
  viewUczniowie_->setPalette(palette);
  // Column settings from here on need the header sections, which exist only once setModel has
  // given the view its columns.
  viewUczniowie_->setColumnHidden(StudentGridModel::colKlasa, true);
  viewUczniowie_->setColumnHidden(StudentGridModel::colFileName, true);
  QHeaderView* header = viewUczniowie_->header();
  header->setSectionsMovable(false);
  header->setSectionsClickable(false);
  header->setStretchLastSection(false);
  // With the last section not stretching, the name column alone takes up the spare width; the
  // others keep the widths set below.
  header->setSectionResizeMode(StudentGridModel::colNazwiskoImie, QHeaderView::Stretch);
  header->resizeSection(StudentGridModel::colLP, 58);
  header->resizeSection(StudentGridModel::colZaznaczenie, 84);
  header->resizeSection(StudentGridModel::colWzor, 190);
  header->resizeSection(StudentGridModel::colArkuszOcen, 150);
  header->resizeSection(StudentGridModel::colSrednia, 86);
  // setModel gives the view a new selection model, so this connection has to come after it and
  // would be lost if the model were set again.
  connect(viewUczniowie_->selectionModel(), &QItemSelectionModel::currentChanged, this,
          &TFrmUczniowie::onRowFocused);
  connect(model_, &StudentGridModel::templateChosen, this, &TFrmUczniowie::onTemplateChosen);

  footer_ = new QWidget(holder);
  lIloscUczniow_ = new QLabel(footer_);
  lIloscUczniow_->setObjectName(QStringLiteral("lIloscUczniow"));
  footer_->setFixedHeight(lIloscUczniow_->sizeHint().height() + 4);
  // The label sits in no layout, so it must be moved by hand whenever columns are resized or the
  // grid scrolls sideways. The connections are made only now because placeFooter needs footer_ and
  // its label.
  connect(header, &QHeaderView::sectionResized, this, &TFrmUczniowie::placeFooter);
  connect(header, &QHeaderView::geometriesChanged, this, &TFrmUczniowie::placeFooter);
  connect(viewUczniowie_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
          &TFrmUczniowie::placeFooter);

  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(viewUczniowie_, 1);
  layout->addWidget(footer_);
  return holder;
}

QWidget* TFrmUczniowie::buildBulkPanel() {
  bulkPanel_ = new QFrame(this);
  bulkPanel_->setObjectName(QStringLiteral("panHurt"));
  static_cast<QFrame*>(bulkPanel_)->setFrameShape(QFrame::StyledPanel);
  bulkPanel_->setFixedWidth(kBulkPanelWidth);

  auto* title = new QLabel(QStringLiteral("Zazn. klasę"), bulkPanel_);
  clbKlasy_ = new QListWidget(bulkPanel_);
  clbKlasy_->setObjectName(QStringLiteral("clbKlasy"));
  clbKlasy_->setContextMenuPolicy(Qt::ActionsContextMenu);
  auto* tickAll = new QAction(QStringLiteral("Zaznacz &wszystkie"), clbKlasy_);
  tickAll->setObjectName(QStringLiteral("miZaznaczWszystkie"));
  auto* untickAll = new QAction(QStringLiteral("O&dznacz wszystkie"), clbKlasy_);
  untickAll->setObjectName(QStringLiteral("miOdznaczWszystkie"));
  clbKlasy_->addAction(tickAll);
  clbKlasy_->addAction(untickAll);
  connect(tickAll, &QAction::triggered, this, [this] { tickAllClasses(true); });
  connect(untickAll, &QAction::triggered, this, [this] { tickAllClasses(false); });
  // Emitted once for each item whose state changes, by a click or from code, hence the blocker in
  // onUnitChanged.
  connect(clbKlasy_, &QListWidget::itemChanged, this, &TFrmUczniowie::onClassTicked);

  auto* assign = new QLabel(QStringLiteral("Przypisz wszystkim zazn.:"), bulkPanel_);
  auto* certificateLabel = new QLabel(QStringLiteral(" Świadectwo"), bulkPanel_);
  cbWzoryHurt_ = new QComboBox(bulkPanel_);
  cbWzoryHurt_->setObjectName(QStringLiteral("cbWzoryHurt"));
  auto* sheetLabel = new QLabel(QStringLiteral(" Arkusz"), bulkPanel_);
  cbWzoryArkuszyHurt_ = new QComboBox(bulkPanel_);
  cbWzoryArkuszyHurt_->setObjectName(QStringLiteral("cbWzoryArkuszyHurt"));
  for (QComboBox* box : {cbWzoryHurt_, cbWzoryArkuszyHurt_}) {
    // The box takes its width from the minimum contents length, so a long template name cannot
    // widen the fixed panel.
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    // Lets eventFilter treat Return in either box like a press of the button beside it.
    box->installEventFilter(this);
  }
  connect(cbWzoryHurt_, &QComboBox::currentIndexChanged, this,
          &TFrmUczniowie::onBulkCertificateChanged);
  connect(cbWzoryArkuszyHurt_, &QComboBox::currentIndexChanged, this,
          &TFrmUczniowie::onBulkSheetChanged);
  auto* certificateButton = new QToolButton(bulkPanel_);
  // The button mirrors its action, so enabling or disabling actHurtWzory_ does the same to the
  // button.
  certificateButton->setDefaultAction(actHurtWzory_);
  certificateButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
  auto* sheetButton = new QToolButton(bulkPanel_);
  sheetButton->setDefaultAction(actHurtArkusze_);
  sheetButton->setToolButtonStyle(Qt::ToolButtonTextOnly);

  auto* layout = new QGridLayout(bulkPanel_);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(title, 0, 0, 1, 2);
  layout->addWidget(clbKlasy_, 1, 0, 1, 2);
  layout->addWidget(assign, 2, 0, 1, 2);
  layout->addWidget(certificateLabel, 3, 0, 1, 2);
  layout->addWidget(cbWzoryHurt_, 4, 0);
  layout->addWidget(certificateButton, 4, 1);
  layout->addWidget(sheetLabel, 5, 0, 1, 2);
  layout->addWidget(cbWzoryArkuszyHurt_, 6, 0);
  layout->addWidget(sheetButton, 6, 1);
  layout->setRowStretch(1, 1);
  layout->setColumnStretch(0, 1);
  return bulkPanel_;
}

QWidget* TFrmUczniowie::buildEditGroup() {
  gbDaneUcznia_ = new QGroupBox(QStringLiteral("Dane ucznia"), this);
  gbDaneUcznia_->setObjectName(QStringLiteral("gbDaneUcznia"));

  eNazwiskoImie_ =
      makeLineEditor(gbDaneUcznia_, QStringLiteral("eNazwiskoImie"), kMaxStudentNameLength);
  lNazwiskoImie_ = makeFieldLabel(QStringLiteral("Nazwisko i imię (imiona)"),
                                  QStringLiteral("lNazwiskoImie"), eNazwiskoImie_);
  cbKlasa_ = new QComboBox(gbDaneUcznia_);
  cbKlasa_->setObjectName(QStringLiteral("cbKlasa"));
  lKlasa_ = makeFieldLabel(QStringLiteral("Klasa ucznia"), QStringLiteral("lKlasa"), cbKlasa_);
  auto* wzorLabel = new QLabel(QStringLiteral("Wzór świadectwa"), gbDaneUcznia_);
  cbWzor_ = new QComboBox(gbDaneUcznia_);
  cbWzor_->setObjectName(QStringLiteral("cbWzor"));
  wzorLabel->setBuddy(cbWzor_);
  auto* arkuszLabel = new QLabel(QStringLiteral("Wzór arkusza"), gbDaneUcznia_);
  cbWzorArkusza_ = new QComboBox(gbDaneUcznia_);
  cbWzorArkusza_->setObjectName(QStringLiteral("cbWzorArkusza"));
  arkuszLabel->setBuddy(cbWzorArkusza_);
  for (QComboBox* box : {cbKlasa_, cbWzor_, cbWzorArkusza_}) {
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(10);
  }

  auto* opisWzoruLabel = new QLabel(QStringLiteral("Opis wzoru świadectwa"), gbDaneUcznia_);
  mOpisWzoru_ = new QPlainTextEdit(gbDaneUcznia_);
  mOpisWzoru_->setObjectName(QStringLiteral("mOpisWzoru"));
  auto* opisArkuszaLabel = new QLabel(QStringLiteral("Opis wzoru arkusza"), gbDaneUcznia_);
  mOpisArkusza_ = new QPlainTextEdit(gbDaneUcznia_);
  mOpisArkusza_->setObjectName(QStringLiteral("mOpisArkusza"));
  for (QPlainTextEdit* memo : {mOpisWzoru_, mOpisArkusza_}) {
    memo->setReadOnly(true);
    // Room for kMemoLines lines plus 10 pixels for frame and margins: with a line spacing of 16
    // that is 3 * 16 + 10 = 58.
    memo->setFixedHeight(memo->fontMetrics().lineSpacing() * kMemoLines + 10);
  }

  // These signals also fire when code fills the editors. onNameEdited and onClassChanged therefore
  // check the mode and editedRow_ before they touch the grid.
  connect(eNazwiskoImie_, &QLineEdit::textChanged, this, &TFrmUczniowie::onNameEdited);
  connect(cbKlasa_, &QComboBox::currentIndexChanged, this, &TFrmUczniowie::onClassChanged);
  connect(cbWzor_, &QComboBox::currentIndexChanged, this, &TFrmUczniowie::onCertificateChanged);
  connect(cbWzorArkusza_, &QComboBox::currentIndexChanged, this, &TFrmUczniowie::onSheetChanged);

  auto* layout = new QGridLayout(gbDaneUcznia_);
  layout->addWidget(lNazwiskoImie_, 0, 0);
  layout->addWidget(eNazwiskoImie_, 0, 1);
  layout->addWidget(lKlasa_, 0, 2);
  layout->addWidget(cbKlasa_, 0, 3);
  layout->addWidget(wzorLabel, 1, 0);
  layout->addWidget(cbWzor_, 1, 1);
  layout->addWidget(arkuszLabel, 1, 2);
  layout->addWidget(cbWzorArkusza_, 1, 3);
  layout->addWidget(opisWzoruLabel, 2, 0, Qt::AlignTop);
  layout->addWidget(mOpisWzoru_, 2, 1);
  layout->addWidget(opisArkuszaLabel, 2, 2, Qt::AlignTop);
  layout->addWidget(mOpisArkusza_, 2, 3);
  layout->setColumnStretch(1, 1);
  layout->setColumnStretch(3, 1);
  return gbDaneUcznia_;
}

std::optional<std::string> TFrmUczniowie::activeUnit() const {
  return pcJednostki_->activeUnit();
}

void TFrmUczniowie::afterPlacement() {
  viewUczniowie_->setFocus();
}

void TFrmUczniowie::reloadFromDisk() {
  // Data changed under the frame: what was being typed refers to the old state.
  resetLabels();
  // Must be read before the mode and rows change. While editing, the current row may be the
  // unsaved one, so the file focused before editing began is used instead.
  const fs::path keep = mode() == FrameMode::Browse ? focusedFile() : fileBeforeEditing_;
  // onUnitChanged closes all groups, so the open ones are noted here and opened again afterwards
  // by name.
  const std::set<std::string> expanded = expandedClasses();
  // Resetting the row number and the mode before the refill keeps the editors' change handlers
  // from writing into the grid.
  editedRow_ = -1;
  origin_ = {};
  switchMode(FrameMode::Browse);
  pcJednostki_->reloadUnits();
  onUnitChanged();
  setExpandedClasses(expanded);
  focusRow(model_->rowOfFile(keep));
}

// Open groups and ticks are read from the old rows before setRows replaces them. Without an active
// unit the grid becomes empty.
void TFrmUczniowie::reloadGrid(const fs::path& focus) {
  const std::optional<std::string> unit = activeUnit();
  const std::set<std::string> expanded = expandedClasses();
  std::vector<StudentRow> rows;
  if (unit) {
    rows = listStudentRows(*unit, tickedFiles(model_->rows()), services().rozmowa());
  }
  model_->setRows(std::move(rows));
  setExpandedClasses(expanded);
  lIloscUczniow_->setText(qs(studentCountText(model_->rows().size())));
  // Runs after the count text is set, because the label's width depends on it.
  placeFooter();
  focusRow(model_->rowOfFile(focus));
  updateCommands();
}

// A negative row, as for a file no longer listed, leaves the current row as it is.
void TFrmUczniowie::focusRow(int row) {
  if (row < 0) {
    return;
  }
  const QModelIndex index = model_->indexOfRow(row, StudentGridModel::colNazwiskoImie);
  viewUczniowie_->expand(index.parent());
  // Moving the current index emits currentChanged, so in Browse mode this also loads the student
  // into the editors through onRowFocused.
  viewUczniowie_->setCurrentIndex(index);
  viewUczniowie_->scrollTo(index);
}

// Groups are remembered by class name because their positions can shift when the rows are listed
// again.
std::set<std::string> TFrmUczniowie::expandedClasses() const {
  std::set<std::string> klasy;
  for (int group = 0; group < model_->groupCount(); ++group) {
    const QModelIndex index = model_->groupIndex(group);
    if (viewUczniowie_->isExpanded(index)) {
      klasy.insert(model_->classAt(index));
    }
  }
  return klasy;
}

// Opens exactly the groups named in klasy and closes the others; names without a group are
// ignored. The spanning of the group title is set again each time, as the group rows may have been
// rebuilt since the last call.
void TFrmUczniowie::setExpandedClasses(const std::set<std::string>& klasy) {
  for (int group = 0; group < model_->groupCount(); ++group) {
    const QModelIndex index = model_->groupIndex(group);
    viewUczniowie_->setFirstColumnSpanned(group, QModelIndex(), true);
    viewUczniowie_->setExpanded(index, klasy.count(model_->classAt(index)) > 0);
  }
}

void TFrmUczniowie::showOnlyGroup(const std::string& klasa) {
  setExpandedClasses({klasa});
}

// A group row or no current row gives an empty path, which callers read as "no student".
fs::path TFrmUczniowie::focusedFile() const {
  const int row = model_->rowAt(viewUczniowie_->currentIndex());
  return row < 0 ? fs::path() : model_->rows()[row].file;
}

void TFrmUczniowie::placeFooter() {
  // The count stands under the selection column, as in a grid footer.
  const QHeaderView* header = viewUczniowie_->header();
  // sectionViewportPosition already allows for horizontal scrolling, and adding the viewport's x
  // converts it to the footer's coordinates. The result can be negative when the column is
  // scrolled out to the left.
  const int x = viewUczniowie_->viewport()->x() +
                header->sectionViewportPosition(StudentGridModel::colZaznaczenie);
  // The count may be wider than its column: for a text of 120 pixels in a column of 84 the label
  // gets 120 and runs on to the right.
  const int width = std::max(lIloscUczniow_->sizeHint().width(),
                             header->sectionSize(StudentGridModel::colZaznaczenie));
  lIloscUczniow_->setGeometry(x + 2, 2, width, footer_->height() - 4);
}

// certificates_ serves both boxes and the grid's drop-down. The boxes are filled silently, so
// onUnitChanged follows with fillSheetList and fillBulkSheetList to bring the sheets in line.
void TFrmUczniowie::fillCertificateLists() {
  const std::optional<std::string> unit = activeUnit();
  certificates_ = unit ? qsList(certificateTemplatesForUnit(*unit)) : QStringList();
  fillTemplateBox(cbWzor_, certificates_);
  fillTemplateBox(cbWzoryHurt_, certificates_);
}

void TFrmUczniowie::fillSheetList(const std::string& certificate) {
  const std::optional<std::string> unit = activeUnit();
  sheets_ = unit ? qsList(sheetTemplatesForCertificate(*unit, certificate)) : QStringList();
  fillTemplateBox(cbWzorArkusza_, sheets_);
  // The refill was silent, so the description is brought in line with the now blank sheet box
  // here.
  onSheetChanged();
}

void TFrmUczniowie::fillBulkSheetList(const std::string& certificate) {
  const std::optional<std::string> unit = activeUnit();
  fillTemplateBox(cbWzoryArkuszyHurt_,
                  unit ? qsList(sheetTemplatesForCertificate(*unit, certificate)) : QStringList());
  // The bulk sheet box is blank again, so this clears the sheet description and disables the sheet
  // action.
  onBulkSheetChanged();
}

// Signals are blocked so that the reset leaves the descriptions alone, which the bulk boxes share
// with the editors. The handlers that would disable the two actions do not run either, so that is
// done by hand.
void TFrmUczniowie::clearBulkBoxes() {
  for (QComboBox* box : {cbWzoryHurt_, cbWzoryArkuszyHurt_}) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(0);
  }
  actHurtWzory_->setEnabled(false);
  actHurtArkusze_->setEnabled(false);
}

// The mode changes before the reload because onRowFocused ignores the grid outside Browse; in the
// opposite order the editors would keep the typed values. The reload also drops an added row that
// was not saved.
void TFrmUczniowie::enterBrowseMode(const fs::path& focus) {
  editedRow_ = -1;
  origin_ = {};
  switchMode(FrameMode::Browse);
  viewUczniowie_->setFocus();
  reloadGrid(focus);
}

void TFrmUczniowie::clearEditors() {
  // onRowFocused may have raised the limit for a long stored name, so the normal one is restored.
  eNazwiskoImie_->setMaxLength(kMaxStudentNameLength);
  eNazwiskoImie_->clear();
  cbKlasa_->setCurrentIndex(-1);
  // If this changes the index, onCertificateChanged refills the sheet box, so the certificate is
  // reset before the sheet.
  cbWzor_->setCurrentIndex(0);
  cbWzorArkusza_->setCurrentIndex(0);
}

bool TFrmUczniowie::hasFocusedEntry() const {
  return !focusedFile().empty();
}

void TFrmUczniowie::onUnitChanged() {
  // Keeps another unit from being chosen during the fill; at the end the tabs are enabled again
  // only in Browse mode.
  pcJednostki_->setEnabled(false);
  {
    const BusyCursor busy;
    clearBulkBoxes();
    reloadGrid();
    // reloadGrid opens groups again by class name, so a class with the same name in the previous
    // unit would stay open here. Closing all gives the new unit a clean start.
    setExpandedClasses({});
    const std::optional<std::string> unit = activeUnit();
    const QStringList klasy = unit ? qsList(TFileFunctions::ListujKlasy(*unit)) : QStringList();
    {
      const QSignalBlocker blocker(cbKlasa_);
      cbKlasa_->clear();
      cbKlasa_->addItems(klasy);
      cbKlasa_->setCurrentIndex(-1);
    }
    {
      // Without the blocker, setting up each item would run onClassTicked on a half-filled list.
      const QSignalBlocker blocker(clbKlasy_);
      clbKlasy_->clear();
      for (const QString& klasa : klasy) {
        auto* item = new QListWidgetItem(klasa, clbKlasy_);
        // Items are not selectable, only tickable. The check state must be set explicitly, since
        // an item without one shows no check box.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
      }
    }
    fillCertificateLists();
    fillSheetList({});
    fillBulkSheetList({});
    clearEditors();
    // Comes last because the fills above write into these memos through their handlers.
    mOpisWzoru_->clear();
    mOpisArkusza_->clear();
    updateCommands();
  }
  pcJednostki_->setEnabled(mode() == FrameMode::Browse);
}

void TFrmUczniowie::onRowFocused() {
  // In New and Edit the editors hold what is being typed, so a focus change in the grid must not
  // overwrite it.
  if (mode() != FrameMode::Browse) {
    return;
  }
  const QModelIndex current = viewUczniowie_->currentIndex();
  const int row = model_->rowAt(current);
  if (row >= 0) {
    const StudentRow& student = model_->rows()[row];
    // QLineEdit cuts text beyond its maximum length. A stored name 5 characters over the limit
    // raises it by 5 and is shown whole.
    eNazwiskoImie_->setMaxLength(
        std::max<int>(kMaxStudentNameLength, qs(student.nazwiskoImie).size()));
    eNazwiskoImie_->setText(qs(student.nazwiskoImie));
    cbKlasa_->setCurrentIndex(cbKlasa_->findText(qs(student.klasa)));
    // Certificate first: going from a student with A and S1 to one with B and S2, the change to B
    // refills the sheet box and blanks it, and only then can S2 be selected.
    showTemplate(cbWzor_, student.wzor);
    showTemplate(cbWzorArkusza_, student.wzorArkusza);
  } else {
    clearEditors();
    if (current.isValid()) {
      cbKlasa_->setCurrentIndex(cbKlasa_->findText(qs(model_->classAt(current))));
    }
  }
  updateCommands();
}

// Both the open groups and the ticks are recomputed from the whole list, so ticks set on single
// students of unticked classes are lost.
void TFrmUczniowie::onClassTicked() {
  std::vector<std::string> ticked;
  for (int item = 0; item < clbKlasy_->count(); ++item) {
    if (clbKlasy_->item(item)->checkState() == Qt::Checked) {
      ticked.push_back(clbKlasy_->item(item)->text().toStdString());
    }
  }
  setExpandedClasses({ticked.begin(), ticked.end()});
  model_->tickClasses(ticked);
  clearBulkBoxes();
}

void TFrmUczniowie::tickAllClasses(bool ticked) {
  for (int item = 0; item < clbKlasy_->count(); ++item) {
    // Each item that really changes runs onClassTicked; the last such call sees the final state of
    // the list.
    clbKlasy_->item(item)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  }
}

void TFrmUczniowie::onTemplateChosen(int row, int column, const QString& name) {
  const fs::path file = model_->rows()[row].file;
  Rozmowa& rozmowa = services().rozmowa();
  if (column == StudentGridModel::colWzor) {
    assignCertificateTemplate(file, name.toStdString(), rozmowa);
  } else {
    assignSheetTemplate(file, name.toStdString(), rozmowa);
  }
  // What the file holds now: a locked document keeps its certificate template.
  const std::string wzor = readWzorFast(file);
  // Both templates are read back whichever column was edited, so the row shows the file's contents
  // and not the requested name.
  const std::string wzorArkusza = readWzorArkuszaFast(file);
  model_->setRowTemplates(row, wzor, wzorArkusza);
  if (column == StudentGridModel::colWzor) {
    showTemplate(cbWzor_, wzor);
  }
  // Set after the certificate, whose change would have refilled and blanked this box.
  showTemplate(cbWzorArkusza_, wzorArkusza);
}

// The refill puts the sheet box back to its blank item, so a sheet chosen earlier does not survive
// a change of certificate.
void TFrmUczniowie::onCertificateChanged() {
  const std::string wzor = text(cbWzor_);
  mOpisWzoru_->setPlainText(qs(templateDescription(wzor)));
  fillSheetList(wzor);
}

void TFrmUczniowie::onSheetChanged() {
  mOpisArkusza_->setPlainText(qs(templateDescription(text(cbWzorArkusza_))));
}

void TFrmUczniowie::onClassChanged() {
  // In Browse the class box merely follows the focused row. During newEntry the mode is already
  // New before the row exists, which the second check covers.
  if (mode() == FrameMode::Browse || editedRow_ < 0) {
    return;
  }
  const std::string klasa = text(cbKlasa_);
  model_->setRowClass(editedRow_, klasa);
  showOnlyGroup(klasa);
  // Moving to another group changes the row's model index but not its number editedRow_, so the
  // current index is looked up again. onRowFocused ignores this change outside Browse.
  viewUczniowie_->setCurrentIndex(
      model_->indexOfRow(editedRow_, StudentGridModel::colNazwiskoImie));
}

void TFrmUczniowie::onNameEdited() {
  if (mode() == FrameMode::Browse || editedRow_ < 0) {
    return;
  }
  model_->setRowName(editedRow_, eNazwiskoImie_->text().toStdString());
}

void TFrmUczniowie::onBulkCertificateChanged() {
  const std::string wzor = text(cbWzoryHurt_);
  mOpisWzoru_->setPlainText(qs(templateDescription(wzor)));
  actHurtWzory_->setEnabled(!wzor.empty());
  fillBulkSheetList(wzor);
}

void TFrmUczniowie::onBulkSheetChanged() {
  const std::string arkusz = text(cbWzoryArkuszyHurt_);
  mOpisArkusza_->setPlainText(qs(templateDescription(arkusz)));
  actHurtArkusze_->setEnabled(!arkusz.empty());
}

void TFrmUczniowie::onBulkCertificate() {
  const std::string wzor = text(cbWzoryHurt_);
  // The disabled action stops the button but not the Return key, which reaches this method
  // directly through eventFilter.
  if (wzor.empty()) {
    return;
  }
  assignBulk(model_->rows(), BulkTemplate::Certificate, wzor, services().rozmowa());
  // The focused file is returned by value before the reload starts, so it outlives the rows it
  // came from.
  reloadGrid(focusedFile());
}

void TFrmUczniowie::onBulkSheet() {
  const std::string arkusz = text(cbWzoryArkuszyHurt_);
  if (arkusz.empty()) {
    return;
  }
  assignBulk(model_->rows(), BulkTemplate::Sheet, arkusz, services().rozmowa());
  reloadGrid(focusedFile());
}

bool TFrmUczniowie::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress &&
      (watched == cbWzoryHurt_ || watched == cbWzoryArkuszyHurt_)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
        key->modifiers() == Qt::NoModifier) {
      if (watched == cbWzoryHurt_) {
        onBulkCertificate();
      } else {
        onBulkSheet();
      }
      // The key is consumed, so neither the combo box nor its parents act on it as well.
      return true;
    }
  }
  return TAbsFrame::eventFilter(watched, event);
}

void TFrmUczniowie::newEntry() {
  if (!canAddStudent(activeUnit().value_or(std::string()), services().rozmowa())) {
    return;
  }
  // Noted while the old row is still current, so that cancelEntry can return to it.
  fileBeforeEditing_ = focusedFile();
  // Done while editedRow_ is still -1, so emptying the name and class boxes changes no row.
  clearEditors();
  std::set<std::string> expanded = expandedClasses();
  // Set before the row is appended, so that any focus change this causes leaves the editors alone.
  setMode(FrameMode::New);
  editedRow_ = model_->appendEmptyRow();
  // The new row has no class yet: its group is the one without a name.
  expanded.insert(std::string());
  setExpandedClasses(expanded);
  viewUczniowie_->scrollTo(model_->indexOfRow(editedRow_));
  switchMode(FrameMode::New);
}

void TFrmUczniowie::editEntry() {
  const int row = model_->rowAt(viewUczniowie_->currentIndex());
  if (row < 0) {
    return;
  }
  const StudentRow& student = model_->rows()[row];
  // Name and class as listed, kept before typing changes the row; postStudent receives them, and
  // the destructor hands them over.
  origin_ = {student.nazwiskoImie, student.klasa};
  fileBeforeEditing_ = student.file;
  editedRow_ = row;
  switchMode(FrameMode::Edit);
}

void TFrmUczniowie::postEntry() {
  resetLabels();
  const std::optional<std::string> unit = activeUnit();
  if (!unit) {
    return;
  }
  const StudentForm form{eNazwiskoImie_->text().toStdString(), text(cbKlasa_), text(cbWzor_),
                         text(cbWzorArkusza_)};
  const StudentPostResult result =
      postStudent(*unit, mode() == FrameMode::New ? EditMode::New : EditMode::Edit, form, origin_,
                  services().rozmowa());
  // Still in New or Edit mode, so the returned name also reaches the grid row through
  // onNameEdited.
  eNazwiskoImie_->setText(qs(result.nazwiskoImie));
  setLabelRed(lNazwiskoImie_, result.nameInvalid);
  setLabelRed(lKlasa_, result.classInvalid);
  // Otherwise the mode and the typed values stay, with the invalid fields marked red. The group is
  // opened after enterBrowseMode, whose reload restores the earlier open groups, and its name
  // comes from form because the reload may refill the class box.
  if (result.posted) {
    enterBrowseMode(result.file);
    showOnlyGroup(form.klasa);
  }
}

void TFrmUczniowie::cancelEntry() {
  resetLabels();
  // Listing the students again undoes the name and class shown in the grid while typing.
  enterBrowseMode(fileBeforeEditing_);
}

void TFrmUczniowie::deleteEntry() {
  const fs::path file = focusedFile();
  if (file.empty()) {
    return;
  }
  // After any outcome but Declined the list is read again, so the grid shows what is there now. No
  // file is passed on, as the focused one was to be deleted.
  if (deleteStudent(file, services().rozmowa()) == DeleteOutcome::Declined) {
    return;
  }
  clearEditors();
  reloadGrid();
}

}  // namespace cenzurka
