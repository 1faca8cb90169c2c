/*
 * Shows the units in a grid with an edit panel below it and hands the user's edits to the
 * functions of registry/units.h, which do the checking and the disk work. The overrides supply the
 * grid rows, load a row into the editors and run the commands, while the mode, the old name and
 * the focused name come from the base NamedRowsFrame. A row holds only name and kind, so the two
 * check boxes are filled separately from the unit's settings.
 */
#include "registry/ui/units_frame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "registry/ui/qt_trash.h"
#include "registry/units.h"
#include "store/school_kinds.h"
#include "store/ui/main_window_services.h"

namespace cenzurka {

namespace {

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

Tfrmjednostki::Tfrmjednostki(MainWindowServices& services, QWidget* parent)
    : Tfrmjednostki(services, std::make_unique<QtTrash>(), parent) {}

Tfrmjednostki::Tfrmjednostki(MainWindowServices& services, std::unique_ptr<Trash> trash,
                             QWidget* parent)
    : NamedRowsFrame(services, {QStringLiteral("Nazwa jednostki"), QStringLiteral("Rodzaj szkoły")},
                     QStringLiteral("viewJednostki"), parent),
      trash_(std::move(trash)) {
  setObjectName(QStringLiteral("frmjednostki"));
  // The editor pointers are null until this has run, and overrides such as showEntry() use them
  // unchecked, so it goes before any change of mode.
  buildWidgets();
  enterBrowseMode();
  // The parameter `services` hides the method of the same name, hence this->.
  this->services().setStatusText(QString());
}

void Tfrmjednostki::buildWidgets() {
  auto* titleBar = new FrameTitleBar(QStringLiteral("Jednostki"), this);
  addEditCommands(titleBar);

  QFrame* panel = makeEditPanel(this);
  auto* form = new QGridLayout(panel);
  eNazwaJednostki_ = makeLineEditor(panel, QStringLiteral("eNazwaJednostki"), kMaxUnitNameLength);
  lNazwaJednostki_ = makeFieldLabel(QStringLiteral("Nazwa jednostki"),
                                    QStringLiteral("lNazwaJednostki"), eNazwaJednostki_);
  cbRodzajSzkoly_ = new QComboBox(panel);
  cbRodzajSzkoly_->setObjectName(QStringLiteral("cbRodzajSzkoly"));
  for (const std::string_view kind : kSchoolKinds) {
    cbRodzajSzkoly_->addItem(qs(std::string(kind)));
  }
  lRodzajSzkoly_ = makeFieldLabel(QStringLiteral("Rodzaj jednostki"),
                                  QStringLiteral("lRodzajSzkoly"), cbRodzajSzkoly_);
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

  // The cells follow the column order given to the base constructor: name, then kind. The check
  // boxes have no column and are left out.
  const auto copy = [this] {
    copyIntoEditedRow({eNazwaJednostki_->text(), cbRodzajSzkoly_->currentText()});
  };
  connect(eNazwaJednostki_, &QLineEdit::textChanged, this, copy);
  // Connected after the kinds are added, because the first addItem() moves the index from -1 to 0
  // and would already run the copy.
  connect(cbRodzajSzkoly_, &QComboBox::currentIndexChanged, this, copy);

  setBrowseWidgets({grid()});
  setEditors({eNazwaJednostki_, cbRodzajSzkoly_, cbAutoPromocja_, cbNoweWzory_},
             {eNazwaJednostki_, cbRodzajSzkoly_}, eNazwaJednostki_);
  setFieldLabels({lNazwaJednostki_, lRodzajSzkoly_});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(titleBar);
  layout->addWidget(grid(), 1);
  layout->addWidget(panel);
}

void Tfrmjednostki::reloadFromDisk() {
  // Data changed under the frame: what was being typed refers to the old state.
  resetLabels();
  enterBrowseMode(rowToKeep());
}

QList<QStringList> Tfrmjednostki::listRows() const {
  QList<QStringList> rows;
  // Cell 0 is the name and cell 1 the kind; showEntry() reads them by these indexes.
  for (const UnitRow& row : listUnits()) {
    rows.append({qs(row.nazwa), qs(row.rodzajSzkoly)});
  }
  return rows;
}

void Tfrmjednostki::showEntry(const QStringList& row) {
  // A name stored before the limit is shown whole, never cut by the editor.
  eNazwaJednostki_->setMaxLength(std::max<int>(kMaxUnitNameLength, row[0].size()));
  // Set after the limit is raised, since QLineEdit cuts its text to the maximum length. A stored
  // name of 120 characters gets a limit of 120, one of 30 keeps 100.
  eNazwaJednostki_->setText(row[0]);
  // findText() gives -1 for a kind that is not in the list, which leaves the box blank; posting
  // then counts the kind as not filled in.
  cbRodzajSzkoly_->setCurrentIndex(cbRodzajSzkoly_->findText(row[1]));
  const UnitForm unit = unitForm(row[0].toStdString());
  cbAutoPromocja_->setChecked(unit.autoPromocja);
  cbNoweWzory_->setChecked(unit.tylkoNoweWzory);
}

void Tfrmjednostki::clearEditors() {
  // Takes back a limit that showEntry() may have raised for a long stored name.
  eNazwaJednostki_->setMaxLength(kMaxUnitNameLength);
  eNazwaJednostki_->clear();
  cbRodzajSzkoly_->setCurrentIndex(-1);
}

void Tfrmjednostki::newEntry() {
  startNewEntry();
  // A new unit starts as the core's empty form does.
  const UnitForm fresh;
  cbAutoPromocja_->setChecked(fresh.autoPromocja);
  cbNoweWzory_->setChecked(fresh.tylkoNoweWzory);
}

void Tfrmjednostki::postEntry() {
  // Red marks of an earlier attempt go first, so that the labels show only the verdict on this
  // one.
  resetLabels();
  const UnitForm form{eNazwaJednostki_->text().toStdString(),
                      cbRodzajSzkoly_->currentText().toStdString(), cbAutoPromocja_->isChecked(),
                      cbNoweWzory_->isChecked()};
  // oldName() is passed in both modes, but postUnit() uses it only in Edit.
  const UnitPostResult result = postUnit(mode() == FrameMode::New ? EditMode::New : EditMode::Edit,
                                         form, oldName(), services().rozmowa());
  // Put back even after a refusal, so the editor shows the name that was judged. A changed text
  // also runs the copy into the edited grid row.
  eNazwaJednostki_->setText(qs(result.nazwa));
  setLabelRed(lNazwaJednostki_, result.nameInvalid);
  setLabelRed(lRodzajSzkoly_, result.kindInvalid);
  afterPost(result.posted, qs(result.nazwa));
}

void Tfrmjednostki::deleteEntry() {
  // Read before the deletion and handed on whatever its outcome; deleteUnit() gets
  // services().rozmowa() for its questions and messages.
  const QString keep = focusedName();
  deleteUnit(eNazwaJednostki_->text().toStdString(), *trash_, services().rozmowa());
  enterBrowseMode(keep);
}

}  // namespace cenzurka
