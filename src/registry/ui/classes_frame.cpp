/*
 * Shows the classes of the unit whose tab is active and passes adding, renaming and deleting to
 * the class functions. Its base class runs the grid and the editing modes; this class supplies the
 * rows, the name editor and the actions. The active tab decides which unit is listed and changed,
 * and a tab change lists the rows again. The trash is owned by the frame and lent to each
 * deletion.
 */
#include "registry/ui/classes_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <string>

#include "registry/classes.h"
#include "registry/ui/qt_trash.h"
#include "registry/ui/unit_tabs.h"
#include "store/file_functions.h"
#include "store/rozmowa.h"
#include "store/ui/main_window_services.h"

namespace cenzurka {

// Delegates with the system trash; the other constructor lets the caller supply its own.
TFrmKlasy::TFrmKlasy(MainWindowServices& services, QWidget* parent)
    : TFrmKlasy(services, std::make_unique<QtTrash>(), parent) {}

TFrmKlasy::TFrmKlasy(MainWindowServices& services, std::unique_ptr<Trash> trash, QWidget* parent)
    : NamedRowsFrame(services, {QStringLiteral("Nazwa klasy")}, QStringLiteral("viewKlasy"),
                     parent),
      trash_(std::move(trash)) {
  setObjectName(QStringLiteral("FrmKlasy"));
  buildWidgets();
  // The tabs are filled before browse mode starts, because the rows come from the active unit.
  pcJednostki_->reloadUnits();
  enterBrowseMode();
  this->services().setStatusText(QString());
  // If this switches to another tab, currentChanged lists the rows of that unit.
  pcJednostki_->activateStoredUnit();
}

TFrmKlasy::~TFrmKlasy() {
  // The tabs can still be read here: Qt deletes child widgets later, in the base destructor. An
  // error can only be shown, as the frame is closing anyway.
  if (const Status written = handOverFromClasses(pcJednostki_->activeUnit()); !written) {
    services().rozmowa().message(written.error(), "Zapis ustawień", Icon::Error);
  }
}

void TFrmKlasy::buildWidgets() {
  auto* titleBar = new FrameTitleBar(QStringLiteral("Klasy"), this);
  addEditCommands(titleBar);

  pcJednostki_ = new UnitTabs(this);
  connect(pcJednostki_, &QTabBar::currentChanged, this, [this] { showRows(); });

  QFrame* panel = makeEditPanel(this);
  eNazwaKlasy_ = makeLineEditor(panel, QStringLiteral("eNazwaKlasy"), kMaxClassNameLength);
  lNazwaKlasy_ =
      makeFieldLabel(QStringLiteral("Nazwa klasy"), QStringLiteral("lNazwaKlasy"), eNazwaKlasy_);
  auto* form = new QGridLayout(panel);
  form->addWidget(lNazwaKlasy_, 0, 0);
  form->addWidget(eNazwaKlasy_, 0, 1);
  form->setColumnStretch(2, 1);
  // This also fires when the code sets the text. In browse mode copyIntoEditedRow ignores it, so
  // showing an entry does not write back to the grid.
  connect(eNazwaKlasy_, &QLineEdit::textChanged, this,
          [this](const QString& name) { copyIntoEditedRow({name}); });

  setBrowseWidgets({pcJednostki_, grid()});
  setEditors({eNazwaKlasy_}, {eNazwaKlasy_}, eNazwaKlasy_);
  setFieldLabels({lNazwaKlasy_});

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(titleBar);
  layout->addWidget(pcJednostki_);
  layout->addWidget(grid(), 1);
  layout->addWidget(panel);
}

void TFrmKlasy::reloadFromDisk() {
  // Data changed under the frame: what was being typed refers to the old state.
  const QString keep = rowToKeep();
  resetLabels();
  // The row to keep is read before this, since a tab change can rebuild the rows and
  // enterBrowseMode clears the old name.
  pcJednostki_->reloadUnits();
  enterBrowseMode(keep);
}

QList<QStringList> TFrmKlasy::listRows() const {
  QList<QStringList> rows;
  if (const std::optional<std::string> unit = pcJednostki_->activeUnit()) {
    for (const std::string& klasa : TFileFunctions::ListujKlasy(*unit)) {
      rows.append({QString::fromStdString(klasa)});
    }
  }
  return rows;
}

void TFrmKlasy::showEntry(const QStringList& row) {
  // A name stored before the limit is shown whole, never cut by the editor.
  eNazwaKlasy_->setMaxLength(std::max<int>(kMaxClassNameLength, row[0].size()));
  // The limit has to be widened before this, because QLineEdit cuts text that exceeds its maximum
  // length.
  eNazwaKlasy_->setText(row[0]);
}

void TFrmKlasy::clearEditors() {
  // Takes back the wider limit that a long stored name may have left, so a new class gets the
  // normal one.
  eNazwaKlasy_->setMaxLength(kMaxClassNameLength);
  eNazwaKlasy_->clear();
}

bool TFrmKlasy::hasFocusedEntry() const {
  return pcJednostki_->activeUnit() && NamedRowsFrame::hasFocusedEntry();
}

void TFrmKlasy::newEntry() {
  if (!canAddClass(services().rozmowa())) {
    return;
  }
  // The units may have been listed before the first one was made.
  if (!pcJednostki_->activeUnit()) {
    pcJednostki_->reloadUnits();
    // Must come before startNewEntry: showRows empties the grid and would remove the blank row.
    showRows();
  }
  startNewEntry();
}

void TFrmKlasy::postEntry() {
  resetLabels();
  const std::optional<std::string> unit = pcJednostki_->activeUnit();
  if (!unit) {
    return;
  }
  const ClassPostResult result =
      postClass(*unit, mode() == FrameMode::New ? EditMode::New : EditMode::Edit,
                eNazwaKlasy_->text().toStdString(), oldName(), services().rozmowa());
  // Still in editing mode here, so the cleaned name reaches the edited row too, through
  // textChanged. After a refusal the user goes on from this text.
  eNazwaKlasy_->setText(QString::fromStdString(result.nazwa));
  setLabelRed(lNazwaKlasy_, result.nameInvalid);
  afterPost(result.posted, QString::fromStdString(result.nazwa));
}

void TFrmKlasy::deleteEntry() {
  const std::optional<std::string> unit = pcJednostki_->activeUnit();
  if (!unit) {
    return;
  }
  // Read before the deletion. If the class stays, its row is focused again; if it is gone, the
  // name matches nothing and the first row gets the focus.
  const QString keep = focusedName();
  deleteClass(*unit, eNazwaKlasy_->text().toStdString(), *trash_, services().rozmowa());
  enterBrowseMode(keep);
}

}  // namespace cenzurka
