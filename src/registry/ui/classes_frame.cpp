#include "registry/ui/classes_frame.h"

#include <QAction>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "store/rozmowa.h"
#include "app/ui/main_window_services.h"
#include "registry/classes.h"
#include "registry/ui/qt_trash.h"
#include "registry/units.h"
#include "store/file_functions.h"

namespace cenzurka {

namespace {

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

QStandardItem* classItem(const QString& name) {
  auto* item = new QStandardItem(name);
  item->setEditable(false);
  return item;
}

}  // namespace

TFrmKlasy::TFrmKlasy(MainWindowServices& services, QWidget* parent)
    : TFrmKlasy(services, std::make_unique<QtTrash>(), parent) {}

TFrmKlasy::TFrmKlasy(MainWindowServices& services, std::unique_ptr<Trash> trash, QWidget* parent)
    : TAbsFrame(services, parent), trash_(std::move(trash)) {
  setObjectName(QStringLiteral("FrmKlasy"));
  buildCommands();
  buildWidgets();
  buildTabs();
  enterBrowseMode();
  this->services().setStatusText(QString());
  const std::vector<std::string> tabs = unitTabs();
  if (const std::optional<std::size_t> stored = storedUnitTab(tabs)) {
    pcJednostki_->setCurrentIndex(static_cast<int>(*stored));
  }
}

TFrmKlasy::~TFrmKlasy() {
  if (const Status written = handOverFromClasses(activeUnit()); !written) {
    services().rozmowa().message(written.error(), "Zapis ustawień", Icon::Error);
  }
}

void TFrmKlasy::buildCommands() {
  actNew_ = makeCommand(this, "ActNew", QStringLiteral("&Nowy"), QStyle::SP_FileIcon,
                        {QKeySequence(Qt::CTRL | Qt::Key_Insert)});
  actEdit_ =
      makeCommand(this, "ActEdit", QStringLiteral("&Popraw"), QStyle::SP_FileDialogDetailedView);
  actDelete_ = makeCommand(this, "ActDelete", QStringLiteral("&Skasuj"), QStyle::SP_TrashIcon,
                           {QKeySequence(Qt::CTRL | Qt::Key_Delete)});
  actPost_ =
      makeCommand(this, "ActPost", QStringLiteral("&Zatwierdź"), QStyle::SP_DialogApplyButton);
  actCancel_ = makeCommand(this, "ActCancel", QStringLiteral("&Anuluj"),
                           QStyle::SP_DialogCancelButton, {QKeySequence(Qt::Key_Escape)});
  actEnter_ = makeCommand(this, "ActEnter", QString(), QStyle::SP_ArrowRight, ctrlEnterKeys());

  connect(actNew_, &QAction::triggered, this, &TFrmKlasy::onNew);
  connect(actEdit_, &QAction::triggered, this, &TFrmKlasy::onEdit);
  connect(actDelete_, &QAction::triggered, this, &TFrmKlasy::onDelete);
  connect(actPost_, &QAction::triggered, this, &TFrmKlasy::onPost);
  connect(actCancel_, &QAction::triggered, this, &TFrmKlasy::onCancel);
  connect(actEnter_, &QAction::triggered, this, &TFrmKlasy::onEnter);
}

void TFrmKlasy::buildWidgets() {
  auto* titleBar = new FrameTitleBar(QStringLiteral("Klasy"), this);
  for (QAction* action : {actNew_, actEdit_, actDelete_, actPost_, actCancel_}) {
    titleBar->addCommand(action);
  }

  pcJednostki_ = new QTabBar(this);
  pcJednostki_->setObjectName(QStringLiteral("pcJednostki"));
  pcJednostki_->setExpanding(false);
  pcJednostki_->setUsesScrollButtons(true);
  pcJednostki_->setElideMode(Qt::ElideNone);
  connect(pcJednostki_, &QTabBar::currentChanged, this, &TFrmKlasy::onUnitChanged);

  model_ = new QStandardItemModel(0, 1, this);
  model_->setHorizontalHeaderLabels({QStringLiteral("Nazwa klasy")});
  viewKlasy_ = new QTableView(this);
  viewKlasy_->setObjectName(QStringLiteral("viewKlasy"));
  viewKlasy_->setModel(model_);
  viewKlasy_->setSelectionBehavior(QAbstractItemView::SelectRows);
  viewKlasy_->setSelectionMode(QAbstractItemView::SingleSelection);
  viewKlasy_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  useCompactRows(viewKlasy_);
  viewKlasy_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  viewKlasy_->horizontalHeader()->setSectionsClickable(false);
  keepSelectionVisible(viewKlasy_);
  connect(viewKlasy_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TFrmKlasy::showFocusedRow);

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* form = new QGridLayout(panel);
  lNazwaKlasy_ = new QLabel(QStringLiteral("Nazwa klasy"), panel);
  lNazwaKlasy_->setObjectName(QStringLiteral("lNazwaKlasy"));
  eNazwaKlasy_ = new QLineEdit(panel);
  eNazwaKlasy_->setObjectName(QStringLiteral("eNazwaKlasy"));
  eNazwaKlasy_->setMaxLength(kMaxClassNameLength);
  lNazwaKlasy_->setBuddy(eNazwaKlasy_);
  form->addWidget(lNazwaKlasy_, 0, 0);
  form->addWidget(eNazwaKlasy_, 0, 1);
  form->setColumnStretch(2, 1);
  connect(eNazwaKlasy_, &QLineEdit::textChanged, this, &TFrmKlasy::copyIntoEditedRow);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(titleBar);
  layout->addWidget(pcJednostki_);
  layout->addWidget(viewKlasy_, 1);
  layout->addWidget(panel);
}

void TFrmKlasy::buildTabs() {
  const std::optional<std::string> active = activeUnit();
  const QSignalBlocker blockTabs(pcJednostki_);
  while (pcJednostki_->count() > 0) {
    pcJednostki_->removeTab(0);
  }
  int activeTab = 0;
  for (const std::string& unit : unitTabs()) {
    if (unit == active) {
      activeTab = pcJednostki_->count();
    }
    pcJednostki_->addTab(qs(unit));
  }
  pcJednostki_->setCurrentIndex(pcJednostki_->count() > 0 ? activeTab : -1);
}

std::optional<std::string> TFrmKlasy::activeUnit() const {
  const int tab = pcJednostki_->currentIndex();
  if (tab < 0) {
    return std::nullopt;
  }
  return pcJednostki_->tabText(tab).toStdString();
}

void TFrmKlasy::reloadFromDisk() {
  // Data changed under the frame: what was being typed refers to the old state.
  const QString keep = rowToKeep();
  setLabelRed(lNazwaKlasy_, false);
  buildTabs();
  enterBrowseMode(keep);
}

void TFrmKlasy::reload(const QString& focus) {
  model_->removeRows(0, model_->rowCount());
  const std::optional<std::string> unit = activeUnit();
  if (!unit) {
    return;
  }
  int focusRow = 0;
  for (const std::string& klasa : TFileFunctions::ListujKlasy(*unit)) {
    const QString name = qs(klasa);
    if (name == focus) {
      focusRow = model_->rowCount();
    }
    model_->appendRow(classItem(name));
  }
  if (mode_ == FrameMode::Browse && model_->rowCount() > 0) {
    viewKlasy_->setCurrentIndex(model_->index(focusRow, 0));
  }
}

void TFrmKlasy::enterBrowseMode(const QString& focus) {
  mode_ = FrameMode::Browse;
  editedRow_ = -1;
  oldName_.clear();
  pcJednostki_->setEnabled(true);
  viewKlasy_->setEnabled(true);
  eNazwaKlasy_->setEnabled(false);
  setEditorColour(eNazwaKlasy_, kBrowseColour);
  reload(focus);
  if (!viewKlasy_->currentIndex().isValid()) {
    eNazwaKlasy_->clear();
  }
  updateCommands();
}

void TFrmKlasy::enterEditing(FrameMode mode) {
  mode_ = mode;
  pcJednostki_->setEnabled(false);
  viewKlasy_->setEnabled(false);
  eNazwaKlasy_->setEnabled(true);
  setEditorColour(eNazwaKlasy_, editorColour(mode));
  updateCommands();
  eNazwaKlasy_->setFocus();
}

void TFrmKlasy::updateCommands() {
  const bool browsing = mode_ == FrameMode::Browse;
  const bool hasRow = browsing && activeUnit() && !focusedName().isEmpty();
  actNew_->setEnabled(browsing);
  actEdit_->setEnabled(hasRow);
  actDelete_->setEnabled(hasRow);
  actPost_->setEnabled(!browsing);
  actCancel_->setEnabled(!browsing);
}

QString TFrmKlasy::focusedName() const {
  const QModelIndex current = viewKlasy_->currentIndex();
  return current.isValid() ? model_->item(current.row(), 0)->text() : QString();
}

QString TFrmKlasy::rowToKeep() const {
  // The edited row shows the typed name; the class still has its old one.
  return mode_ == FrameMode::Edit ? qs(oldName_) : focusedName();
}

void TFrmKlasy::showFocusedRow() {
  if (mode_ != FrameMode::Browse) {
    return;
  }
  eNazwaKlasy_->setMaxLength(std::max<int>(kMaxClassNameLength, focusedName().size()));
  eNazwaKlasy_->setText(focusedName());
  updateCommands();
}

void TFrmKlasy::copyIntoEditedRow() {
  if (mode_ == FrameMode::Browse || editedRow_ < 0) {
    return;
  }
  model_->item(editedRow_, 0)->setText(eNazwaKlasy_->text());
}

void TFrmKlasy::onUnitChanged() {
  reload();
  if (!viewKlasy_->currentIndex().isValid()) {
    eNazwaKlasy_->clear();
  }
  updateCommands();
}

void TFrmKlasy::onNew() {
  if (!actNew_->isEnabled() || !canAddClass(services().rozmowa())) {
    return;
  }
  // The units may have been listed before the first one was made.
  if (!activeUnit()) {
    buildTabs();
    onUnitChanged();
  }
  oldName_.clear();
  model_->appendRow(classItem(QString()));
  editedRow_ = model_->rowCount() - 1;
  eNazwaKlasy_->setMaxLength(kMaxClassNameLength);
  eNazwaKlasy_->clear();
  enterEditing(FrameMode::New);
  viewKlasy_->scrollTo(model_->index(editedRow_, 0));
}

void TFrmKlasy::onEdit() {
  if (!actEdit_->isEnabled()) {
    return;
  }
  editedRow_ = viewKlasy_->currentIndex().row();
  oldName_ = eNazwaKlasy_->text().toStdString();
  enterEditing(FrameMode::Edit);
}

void TFrmKlasy::onPost() {
  if (!actPost_->isEnabled()) {
    return;
  }
  setLabelRed(lNazwaKlasy_, false);
  const std::optional<std::string> unit = activeUnit();
  if (!unit) {
    return;
  }
  const ClassPostResult result =
      postClass(*unit, mode_ == FrameMode::New ? EditMode::New : EditMode::Edit,
                eNazwaKlasy_->text().toStdString(), oldName_, services().rozmowa());
  eNazwaKlasy_->setText(qs(result.nazwa));
  setLabelRed(lNazwaKlasy_, result.nameInvalid);
  if (result.posted) {
    enterBrowseMode(qs(result.nazwa));
    viewKlasy_->setFocus();
  }
}

void TFrmKlasy::onCancel() {
  if (!actCancel_->isEnabled()) {
    return;
  }
  setLabelRed(lNazwaKlasy_, false);
  enterBrowseMode(rowToKeep());
  viewKlasy_->setFocus();
}

void TFrmKlasy::onDelete() {
  const std::optional<std::string> unit = activeUnit();
  if (!actDelete_->isEnabled() || !unit) {
    return;
  }
  const QString keep = focusedName();
  deleteClass(*unit, eNazwaKlasy_->text().toStdString(), *trash_, services().rozmowa());
  enterBrowseMode(keep);
}

void TFrmKlasy::onEnter() {
  if (actPost_->isEnabled()) {
    onPost();
  } else if (actEdit_->isEnabled()) {
    onEdit();
  }
}

}  // namespace cenzurka
