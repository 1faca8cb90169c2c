/*
 * Shows a prepared mapping state in a three-column grid and writes the user's choices back into
 * that state. The mode comes from state_.subjectBinding: with it off, a click in the position
 * column opens a menu; with it on, a click in the name column lays a combo box over the cell. Grid
 * row r stands for state_.rows()[r], so the two must keep the same order and length. editedRow_
 * tells which row the combo box is editing, and -1 means it is closed. Confirming stores an open
 * edit first and then runs the state's own step for the mode.
 */
#include "filling/ui/subject_mapping_dialog.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "filling/subject_names.h"
#include "store/rozmowa.h"

namespace cenzurka {

namespace {

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// The order must match the header labels set in the constructor, since these values index the
// grid's columns.
enum Column { kNazwa = 0, kPozycja, kOcena };

}  // namespace

// With a 1024x768 screen at the origin the centre is (511, 383). A pointer at (1000, 100) with a
// 200x300 menu gives (800, 100): shifted left by the menu's width, not moved up. The pointer and
// the screen must share one coordinate system, so a second monitor has to be passed with its real
// offset.
QPoint positionMenuPlace(QPoint pointer, QSize menu, QRect screen) {
  QPoint place = pointer;
  if (pointer.x() > screen.center().x()) {
    place.rx() -= menu.width();
  }
  if (pointer.y() > screen.center().y()) {
    place.ry() -= menu.height();
  }
  return place;
}

TFoPowiazaniePrzedmiotow::TFoPowiazaniePrzedmiotow(PowiazaniePrzedmiotow& state, Rozmowa& rozmowa,
                                                   QWidget* parent)
    : QDialog(parent), state_(state), rozmowa_(rozmowa) {
  setObjectName(QStringLiteral("FoPowiazaniePrzedmiotow"));
  setWindowTitle(qs(std::string(kMappingCaption)));
  resize(600, 460);

  auto* lNaglowek1 = new QLabel(QStringLiteral("Powiąż przedmioty z szablonu świadectwa"), this);
  lNaglowek1->setObjectName(QStringLiteral("lNaglowek1"));
  auto* lNaglowek2 =
      new QLabel(QStringLiteral("z przedmiotami wprowadzonymi do programu DziennikKRV"), this);
  lNaglowek2->setObjectName(QStringLiteral("lNaglowek2"));
  for (QLabel* heading : {lNaglowek1, lNaglowek2}) {
    QFont font = heading->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    heading->setFont(font);
    heading->setAlignment(Qt::AlignHCenter);
  }
  lKomunikat_ = new QLabel(qs(state_.message), this);
  lKomunikat_->setObjectName(QStringLiteral("lKomunikat"));
  lKomunikat_->setAlignment(Qt::AlignHCenter);

  przedmioty_ = new QTableWidget(0, 3, this);
  przedmioty_->setObjectName(QStringLiteral("przedmioty"));
  przedmioty_->setHorizontalHeaderLabels({QStringLiteral("Nazwa w DziennikKRV"),
                                          QStringLiteral("Pozycja na świadectwie"),
                                          QStringLiteral("Ocena")});
  przedmioty_->horizontalHeader()->setSectionResizeMode(kNazwa, QHeaderView::Stretch);
  przedmioty_->setColumnWidth(kPozycja, 185);
  przedmioty_->setColumnWidth(kOcena, 120);
  przedmioty_->verticalHeader()->hide();
  przedmioty_->verticalHeader()->setDefaultSectionSize(22);
  // Cells cannot be edited in place; changes go through the menu or the combo box, which update
  // the state together with the cell.
  przedmioty_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  przedmioty_->setSelectionMode(QAbstractItemView::SingleSelection);
  przedmioty_->setSelectionBehavior(QAbstractItemView::SelectItems);
  przedmioty_->installEventFilter(this);
  connect(przedmioty_, &QTableWidget::cellClicked, this, &TFoPowiazaniePrzedmiotow::onCellClicked);

  // The combo box is a child of the viewport, so the rectangle from visualItemRect can be used as
  // its geometry without conversion.
  cbPrzedmioty_ = new QComboBox(przedmioty_->viewport());
  cbPrzedmioty_->setObjectName(QStringLiteral("cb_przedmioty"));
  cbPrzedmioty_->setEditable(true);
  // Typed text is not inserted by the combo box itself; storeEditor passes it to names_, from
  // which the list is rebuilt at the next opening.
  cbPrzedmioty_->setInsertPolicy(QComboBox::NoInsert);
  cbPrzedmioty_->hide();
  // Both the combo box and its inner line edit are watched, so a key or focus change that reaches
  // either one is handled alike.
  cbPrzedmioty_->installEventFilter(this);
  cbPrzedmioty_->lineEdit()->installEventFilter(this);

  pm1_ = new QMenu(this);
  pm1_->setObjectName(QStringLiteral("pm1"));

  auto* btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
  btnZatwierdz->setObjectName(QStringLiteral("btnZatwierdz"));
  btnZatwierdz->setDefault(true);
  connect(btnZatwierdz, &QPushButton::clicked, this, &TFoPowiazaniePrzedmiotow::zatwierdz);
  auto* btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
  btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
  connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnZatwierdz);
  buttons->addWidget(btnAnuluj);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lNaglowek1);
  layout->addWidget(lNaglowek2);
  layout->addWidget(lKomunikat_);
  layout->addWidget(przedmioty_, 1);
  layout->addLayout(buttons);

  // Binding mode replaces the message taken from the state and loads the names to offer. In grade
  // import names_ stays empty.
  if (state_.subjectBinding) {
    lKomunikat_->setText(QStringLiteral("Przypisywanie pozycji na świadectwie do przedmiotow"));
    lNaglowek2->hide();
    names_ = loadSubjectNames();
  }
  fillGrid();
}

void TFoPowiazaniePrzedmiotow::fillGrid() {
  const std::vector<MappingRow>& rows = state_.rows();
  przedmioty_->setRowCount(static_cast<int>(rows.size()));
  for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
    const MappingRow& row = rows[static_cast<std::size_t>(r)];
    przedmioty_->setItem(r, kNazwa, new QTableWidgetItem(qs(row.name)));
    przedmioty_->setItem(r, kPozycja, new QTableWidgetItem(qs(row.position)));
    przedmioty_->setItem(r, kOcena, new QTableWidgetItem(qs(row.grade)));
  }
}

void TFoPowiazaniePrzedmiotow::onCellClicked(int row, int column) {
  if (!state_.subjectBinding && column == kPozycja) {
    openPositionMenu(row, QCursor::pos());
  } else if (state_.subjectBinding && column == kNazwa) {
    openNameEditor(row);
  }
}

// The one menu is rebuilt at each opening, so captions and enabled flags follow the current state.
void TFoPowiazaniePrzedmiotow::openPositionMenu(int row, QPoint globalPos) {
  przedmioty_->setCurrentCell(row, kPozycja);
  pm1_->clear();
  for (const PositionMenuItem& item : state_.positionMenu()) {
    if (item.separator()) {
      pm1_->addSeparator();
      continue;
    }
    QAction* action = pm1_->addAction(qs(item.caption));
    action->setEnabled(item.enabled);
    const int value = item.value;
    // popup returns before the user picks anything, so row and value are captured by copy. The
    // cell text is read back from the state after the change, because the state decides what the
    // position becomes.
    connect(action, &QAction::triggered, this, [this, row, value] {
      state_.MenuOnClickProc(row, value);
      przedmioty_->item(row, kPozycja)
          ->setText(qs(state_.rows()[static_cast<std::size_t>(row)].position));
    });
  }
  // This size is used just when no screen can be found at the pointer and there is no primary
  // screen either.
  QRect screen(0, 0, 1024, 768);
  if (const QScreen* at = QGuiApplication::screenAt(globalPos)) {
    screen = at->geometry();
  } else if (const QScreen* primary = QGuiApplication::primaryScreen()) {
    screen = primary->geometry();
  }
  pm1_->popup(positionMenuPlace(globalPos, pm1_->sizeHint(), screen));
}

// Rows outside the grid are ignored, which also covers row 0 of an empty grid.
void TFoPowiazaniePrzedmiotow::openNameEditor(int row) {
  if (row < 0 || row >= przedmioty_->rowCount()) {
    return;
  }
  editedRow_ = row;
  przedmioty_->setCurrentCell(row, kNazwa);
  cbPrzedmioty_->blockSignals(true);
  cbPrzedmioty_->clear();
  for (const std::string& name : names_) {
    cbPrzedmioty_->addItem(qs(name));
  }
  // Adding the first item to an empty combo box selects it and puts its text in the edit field, so
  // the cell's own text has to be set after the list is filled.
  cbPrzedmioty_->setEditText(przedmioty_->item(row, kNazwa)->text());
  cbPrzedmioty_->blockSignals(false);
  cbPrzedmioty_->setGeometry(przedmioty_->visualItemRect(przedmioty_->item(row, kNazwa)));
  cbPrzedmioty_->show();
  cbPrzedmioty_->setFocus();
  cbPrzedmioty_->lineEdit()->selectAll();
}

// Copies the text to the cell, the state and the name list. closeEditor comes last because it
// resets editedRow_, which the lines before it use as an index.
void TFoPowiazaniePrzedmiotow::storeEditor() {
  if (editedRow_ < 0) {
    return;
  }
  const QString text = cbPrzedmioty_->currentText();
  przedmioty_->item(editedRow_, kNazwa)->setText(text);
  state_.rows()[static_cast<std::size_t>(editedRow_)].name = text.toStdString();
  addSubjectName(names_, text.toStdString());
  closeEditor();
}

void TFoPowiazaniePrzedmiotow::closeEditor() {
  // Reset before hiding: hiding takes the focus away, and the FocusOut branch of eventFilter would
  // otherwise store the edit again.
  editedRow_ = -1;
  cbPrzedmioty_->hide();
}

bool TFoPowiazaniePrzedmiotow::eventFilter(QObject* watched, QEvent* event) {
  const bool editor = watched == cbPrzedmioty_ || watched == cbPrzedmioty_->lineEdit();
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (editor && editedRow_ >= 0 && enter) {
      // Kept aside because storeEditor sets editedRow_ to -1. In a grid of 5 rows, Enter on row 3
      // opens row 4, and Enter on row 4 returns the focus to the grid.
      const int row = editedRow_;
      storeEditor();
      if (row + 1 < przedmioty_->rowCount()) {
        openNameEditor(row + 1);
      } else {
        przedmioty_->setFocus();
      }
      // Swallowing the key keeps Enter from reaching the dialog, where it would press the default
      // button and confirm.
      return true;
    }
    // Escape drops the typed text and closes the combo box; passed on, it could close the whole
    // dialog.
    if (editor && editedRow_ >= 0 && key == Qt::Key_Escape) {
      closeEditor();
      przedmioty_->setFocus();
      return true;
    }
    if (watched == przedmioty_ && enter && state_.subjectBinding) {
      // currentRow is -1 when no cell is current, so editing then starts at row 0.
      openNameEditor(std::max(przedmioty_->currentRow(), 0));
      return true;
    }
  }
  // Leaving the editor stores its text. A focus change that ends in the combo box or a widget
  // inside it does not count as leaving.
  if (editor && event->type() == QEvent::FocusOut && editedRow_ >= 0 &&
      !cbPrzedmioty_->isAncestorOf(QApplication::focusWidget()) &&
      QApplication::focusWidget() != cbPrzedmioty_) {
    storeEditor();
  }
  return QDialog::eventFilter(watched, event);
}

void TFoPowiazaniePrzedmiotow::zatwierdz() {
  // The button can be triggered while a name is still being edited, so the text is stored before
  // the state is confirmed.
  if (editedRow_ >= 0) {
    storeEditor();
  }
  const Status done =
      state_.subjectBinding ? state_.BtnZatwierdzClick2(true, &names_) : state_.BtnZatwierdzClick();
  if (!done) {
    rozmowa_.message(done.error(), std::string(kMappingErrorCaption), Icon::Error);
    reject();
    return;
  }
  accept();
}

}  // namespace cenzurka
