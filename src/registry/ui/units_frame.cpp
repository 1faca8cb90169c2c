#include "registry/ui/units_frame.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>

#include "app/ui/main_window_services.h"
#include "registry/ui/qt_trash.h"
#include "registry/units.h"
#include "store/school_kinds.h"

namespace cenzurka {

namespace {

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

QList<QStandardItem*> unitItems(const QString& name, const QString& kind) {
  QList<QStandardItem*> items{new QStandardItem(name), new QStandardItem(kind)};
  for (QStandardItem* item : items) {
    item->setEditable(false);
  }
  return items;
}

}  // namespace

Tfrmjednostki::Tfrmjednostki(MainWindowServices& services, QWidget* parent)
    : Tfrmjednostki(services, std::make_unique<QtTrash>(), parent) {}

Tfrmjednostki::Tfrmjednostki(MainWindowServices& services, std::unique_ptr<Trash> trash,
                             QWidget* parent)
    : TAbsFrame(services, parent), trash_(std::move(trash)) {
  setObjectName(QStringLiteral("frmjednostki"));
  buildCommands();
  buildWidgets();
  enterBrowseMode();
  this->services().setStatusText(QString());
}

void Tfrmjednostki::buildCommands() {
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

  connect(actNew_, &QAction::triggered, this, &Tfrmjednostki::onNew);
  connect(actEdit_, &QAction::triggered, this, &Tfrmjednostki::onEdit);
  connect(actDelete_, &QAction::triggered, this, &Tfrmjednostki::onDelete);
  connect(actPost_, &QAction::triggered, this, &Tfrmjednostki::onPost);
  connect(actCancel_, &QAction::triggered, this, &Tfrmjednostki::onCancel);
  connect(actEnter_, &QAction::triggered, this, &Tfrmjednostki::onEnter);
}

void Tfrmjednostki::buildWidgets() {
  auto* titleBar = new FrameTitleBar(QStringLiteral("Jednostki"), this);
  for (QAction* action : {actNew_, actEdit_, actDelete_, actPost_, actCancel_}) {
    titleBar->addCommand(action);
  }

  model_ = new QStandardItemModel(0, 2, this);
  model_->setHorizontalHeaderLabels(
      {QStringLiteral("Nazwa jednostki"), QStringLiteral("Rodzaj szkoły")});
  grid_ = new QTableView(this);
  grid_->setObjectName(QStringLiteral("viewJednostki"));
  grid_->setModel(model_);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setAlternatingRowColors(false);
  useCompactRows(grid_);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  grid_->horizontalHeader()->setSectionsMovable(false);
  grid_->horizontalHeader()->setSectionsClickable(false);
  keepSelectionVisible(grid_);
  connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &Tfrmjednostki::showFocusedRow);

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::StyledPanel);
  auto* form = new QGridLayout(panel);
  lNazwaJednostki_ = new QLabel(QStringLiteral("Nazwa jednostki"), panel);
  lNazwaJednostki_->setObjectName(QStringLiteral("lNazwaJednostki"));
  eNazwaJednostki_ = new QLineEdit(panel);
  eNazwaJednostki_->setObjectName(QStringLiteral("eNazwaJednostki"));
  eNazwaJednostki_->setMaxLength(kMaxUnitNameLength);
  lNazwaJednostki_->setBuddy(eNazwaJednostki_);
  lRodzajSzkoly_ = new QLabel(QStringLiteral("Rodzaj jednostki"), panel);
  lRodzajSzkoly_->setObjectName(QStringLiteral("lRodzajSzkoly"));
  cbRodzajSzkoly_ = new QComboBox(panel);
  cbRodzajSzkoly_->setObjectName(QStringLiteral("cbRodzajSzkoly"));
  for (const std::string_view kind : kSchoolKinds) {
    cbRodzajSzkoly_->addItem(qs(std::string(kind)));
  }
  lRodzajSzkoly_->setBuddy(cbRodzajSzkoly_);
  cbAutoPromocja_ =
      new QCheckBox(QStringLiteral("Stosuj automatyczną promocję dla tej jednostki"), panel);
  cbAutoPromocja_->setObjectName(QStringLiteral("cbAutoPromocja"));
  cbNoweWzory_ = new QCheckBox(
      QStringLiteral("Stosuj tylko nowe wzory, zgodne z rozporządzeniem MEN z 28.05.2010 r. i "
                     "05.03.2013 r."),
      panel);
  cbNoweWzory_->setObjectName(QStringLiteral("cbNoweWzory"));
  form->addWidget(lNazwaJednostki_, 0, 0);
  form->addWidget(eNazwaJednostki_, 0, 1);
  form->addWidget(lRodzajSzkoly_, 1, 0);
  form->addWidget(cbRodzajSzkoly_, 1, 1);
  form->addWidget(cbAutoPromocja_, 2, 1);
  form->addWidget(cbNoweWzory_, 3, 1);
  form->setColumnStretch(1, 1);

  connect(eNazwaJednostki_, &QLineEdit::textChanged, this, &Tfrmjednostki::copyIntoEditedRow);
  connect(cbRodzajSzkoly_, &QComboBox::currentIndexChanged, this,
          &Tfrmjednostki::copyIntoEditedRow);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(titleBar);
  layout->addWidget(grid_, 1);
  layout->addWidget(panel);
}

void Tfrmjednostki::reloadFromDisk() {
  // Data changed under the frame: what was being typed refers to the old state.
  resetLabels();
  enterBrowseMode(rowToKeep());
}

void Tfrmjednostki::reload(const QString& focus) {
  model_->removeRows(0, model_->rowCount());
  int focusRow = 0;
  for (const UnitRow& row : listUnits()) {
    const QString name = qs(row.nazwa);
    if (name == focus) {
      focusRow = model_->rowCount();
    }
    model_->appendRow(unitItems(name, qs(row.rodzajSzkoly)));
  }
  if (mode_ == FrameMode::Browse && model_->rowCount() > 0) {
    grid_->setCurrentIndex(model_->index(focusRow, 0));
  }
}

void Tfrmjednostki::enterBrowseMode(const QString& focus) {
  mode_ = FrameMode::Browse;
  editedRow_ = -1;
  oldName_.clear();
  grid_->setEnabled(true);
  for (QWidget* editor : std::initializer_list<QWidget*>{eNazwaJednostki_, cbRodzajSzkoly_,
                                                         cbAutoPromocja_, cbNoweWzory_}) {
    editor->setEnabled(false);
  }
  setEditorColour(eNazwaJednostki_, kBrowseColour);
  setEditorColour(cbRodzajSzkoly_, kBrowseColour);
  reload(focus);
  if (model_->rowCount() == 0) {
    eNazwaJednostki_->clear();
    cbRodzajSzkoly_->setCurrentIndex(-1);
  }
  updateCommands();
}

void Tfrmjednostki::enterEditing(FrameMode mode) {
  mode_ = mode;
  grid_->setEnabled(false);
  for (QWidget* editor : std::initializer_list<QWidget*>{eNazwaJednostki_, cbRodzajSzkoly_,
                                                         cbAutoPromocja_, cbNoweWzory_}) {
    editor->setEnabled(true);
  }
  setEditorColour(eNazwaJednostki_, editorColour(mode));
  setEditorColour(cbRodzajSzkoly_, editorColour(mode));
  updateCommands();
  eNazwaJednostki_->setFocus();
}

void Tfrmjednostki::updateCommands() {
  const bool browsing = mode_ == FrameMode::Browse;
  const bool hasRow = browsing && grid_->currentIndex().isValid();
  actNew_->setEnabled(browsing);
  actEdit_->setEnabled(hasRow);
  actDelete_->setEnabled(hasRow);
  actPost_->setEnabled(!browsing);
  actCancel_->setEnabled(!browsing);
}

QString Tfrmjednostki::rowToKeep() const {
  // The edited row shows the typed name; the unit still has its old one.
  return mode_ == FrameMode::Edit ? qs(oldName_) : focusedName();
}

QString Tfrmjednostki::focusedName() const {
  const QModelIndex current = grid_->currentIndex();
  return current.isValid() ? model_->item(current.row(), 0)->text() : QString();
}

void Tfrmjednostki::showFocusedRow() {
  if (mode_ != FrameMode::Browse) {
    return;
  }
  const QModelIndex current = grid_->currentIndex();
  if (current.isValid()) {
    const QString name = model_->item(current.row(), 0)->text();
    eNazwaJednostki_->setMaxLength(std::max<int>(kMaxUnitNameLength, name.size()));
    eNazwaJednostki_->setText(name);
    cbRodzajSzkoly_->setCurrentIndex(
        cbRodzajSzkoly_->findText(model_->item(current.row(), 1)->text()));
    const UnitForm unit = unitForm(name.toStdString());
    cbAutoPromocja_->setChecked(unit.autoPromocja);
    cbNoweWzory_->setChecked(unit.tylkoNoweWzory);
  }
  updateCommands();
}

void Tfrmjednostki::copyIntoEditedRow() {
  if (mode_ == FrameMode::Browse || editedRow_ < 0) {
    return;
  }
  model_->item(editedRow_, 0)->setText(eNazwaJednostki_->text());
  model_->item(editedRow_, 1)->setText(cbRodzajSzkoly_->currentText());
}

void Tfrmjednostki::resetLabels() {
  setLabelRed(lNazwaJednostki_, false);
  setLabelRed(lRodzajSzkoly_, false);
}

void Tfrmjednostki::onNew() {
  if (!actNew_->isEnabled()) {
    return;
  }
  oldName_.clear();
  model_->appendRow(unitItems(QString(), QString()));
  editedRow_ = model_->rowCount() - 1;
  eNazwaJednostki_->setMaxLength(kMaxUnitNameLength);
  eNazwaJednostki_->clear();
  cbRodzajSzkoly_->setCurrentIndex(-1);
  cbAutoPromocja_->setChecked(true);
  cbNoweWzory_->setChecked(true);
  enterEditing(FrameMode::New);
  grid_->scrollTo(model_->index(editedRow_, 0));
}

void Tfrmjednostki::onEdit() {
  if (!actEdit_->isEnabled()) {
    return;
  }
  editedRow_ = grid_->currentIndex().row();
  oldName_ = focusedName().toStdString();
  enterEditing(FrameMode::Edit);
}

void Tfrmjednostki::onPost() {
  if (!actPost_->isEnabled()) {
    return;
  }
  resetLabels();
  const UnitForm form{eNazwaJednostki_->text().toStdString(),
                      cbRodzajSzkoly_->currentText().toStdString(), cbAutoPromocja_->isChecked(),
                      cbNoweWzory_->isChecked()};
  const UnitPostResult result = postUnit(mode_ == FrameMode::New ? EditMode::New : EditMode::Edit,
                                         form, oldName_, services().rozmowa());
  eNazwaJednostki_->setText(qs(result.nazwa));
  setLabelRed(lNazwaJednostki_, result.nameInvalid);
  setLabelRed(lRodzajSzkoly_, result.kindInvalid);
  if (result.posted) {
    enterBrowseMode(qs(result.nazwa));
    grid_->setFocus();
  }
}

void Tfrmjednostki::onCancel() {
  if (!actCancel_->isEnabled()) {
    return;
  }
  resetLabels();
  enterBrowseMode(rowToKeep());
  grid_->setFocus();
}

void Tfrmjednostki::onDelete() {
  if (!actDelete_->isEnabled()) {
    return;
  }
  deleteUnit(eNazwaJednostki_->text().toStdString(), *trash_, services().rozmowa());
  enterBrowseMode(focusedName());
}

void Tfrmjednostki::onEnter() {
  if (actPost_->isEnabled()) {
    onPost();
  } else if (actEdit_->isEnabled()) {
    onEdit();
  }
}

}  // namespace cenzurka
