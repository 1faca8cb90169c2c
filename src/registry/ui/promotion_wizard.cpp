/*
 * Runs a four-page modal dialog over one setup that is read when the dialog is built, then starts
 * the promotion from what the pages hold. The class and student rows carry an index into that
 * setup, so nothing is recorded while the user clicks: the choices are gathered from the widgets
 * and models on demand. The last page depends on the first, so its rows are built anew whenever
 * Next leaves the students page. Finishing locks the controls, hands the choices to the run and
 * lets the outcome decide whether the dialog stays open, is accepted or is rejected.
 */
#include "registry/ui/promotion_wizard.h"

#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "store/ui/screen_fit.h"
#include "registry/promotion_run.h"
#include "store/paths.h"
#include "store/ui/frame_parts.h"
#include "store/ui/main_window_services.h"

namespace cenzurka {

namespace {

// Indexed by page number in showPage(), so the order must match the order in which buildPages()
// adds the pages to the stack.
const QString kInstrukcje[] = {
    QStringLiteral("Zaznacz klasy, które po promocji ukończą szkołę. "),
    QStringLiteral("Dla każdej jednostki podaj, ile ma być utworzonych nowych klas pierwszych."),
    QStringLiteral("Zaznacz uczniów, którzy nie otrzymali promocji"),
    QStringLiteral("Dla każdej klasy wybierz, jaki będzie jej nowy poziom"),
};
// Must equal both the number of pages added to the stack and the number of instructions; onNext()
// finishes instead of advancing once it stands on page 3.
constexpr int kPages = 4;
constexpr int kLastPage = kPages - 1;
// Position of the students page in the stack. Going forward from it is the moment when the rename
// rows are computed.
constexpr int kStudentsPage = 2;

// Item data: the row's index in the setup (classes, students) or in the last page's rows.
constexpr int kIndexRole = Qt::UserRole + 1;

QString qs(const std::string& text) {
  return QString::fromStdString(text);
}

// The picture at the left of every page: a class climbing a staircase of school years.
QPixmap promotionPicture(int width, int height) {
  QPixmap pixmap(width, height);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0, QColor(31, 78, 145));
  sky.setColorAt(1, QColor(132, 178, 228));
  // A new pixmap has undefined contents, so the gradient has to cover all of it before anything
  // translucent is drawn on top.
  painter.fillRect(pixmap.rect(), sky);

  constexpr int kSteps = 4;
  const int margin = 12;
  // At the fixed width of 160 this gives (160 - 24) / 4 = 34 pixels a step.
  const int stepWidth = (width - 2 * margin) / kSteps;
  const int stepHeight = height / 9;
  const int base = height - 24;
  QFont digits = painter.font();
  digits.setBold(true);
  // A pixel size must be positive; the minimum height of 300 gives a step height of 33 and so
  // digits of 16 pixels.
  digits.setPixelSize(stepHeight / 2);
  painter.setFont(digits);
  for (int step = 0; step < kSteps; ++step) {
    // Each block reaches down to the common base, so step 0 is one step height tall and step 3 is
    // four.
    const QRect block(margin + step * stepWidth, base - (step + 1) * stepHeight, stepWidth,
                      (step + 1) * stepHeight);
    painter.setPen(QPen(QColor(255, 255, 255, 200), 2));
    // The steps grow more opaque as they rise: alpha 70, 100, 130, 160.
    painter.setBrush(QColor(255, 255, 255, 70 + 30 * step));
    painter.drawRect(block);
    painter.setPen(QColor(24, 56, 110));
    painter.drawText(block.adjusted(0, 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop,
                     QString::number(step + 1));
  }

  // The way up, from the first step over the last.
  const QPointF from(margin + stepWidth / 2.0, base - stepHeight - 14);
  const QPointF to(width - margin - stepWidth / 2.0, base - kSteps * stepHeight - 26);
  QPainterPath way(from);
  // The first control point lies straight above the start and the second straight to the left of
  // the end, so the curve sets off upwards and arrives level, in line with the arrowhead that
  // points right.
  way.cubicTo(from + QPointF(0, -stepHeight * 2.0), to + QPointF(-stepWidth * 1.5, 0), to);
  painter.setPen(QPen(QColor(255, 214, 74), 5, Qt::SolidLine, Qt::RoundCap));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(way);
  const QPointF head[] = {to + QPointF(6, 0), to + QPointF(-10, -9), to + QPointF(-10, 9)};
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(255, 214, 74));
  painter.drawPolygon(head, 3);

  // A graduation cap above the top step.
  const QPointF cap(width - margin - 34, base - kSteps * stepHeight - 72);
  const QPointF board[] = {cap + QPointF(0, -14), cap + QPointF(30, 0), cap + QPointF(0, 14),
                           cap + QPointF(-30, 0)};
  painter.setBrush(QColor(28, 28, 36));
  // Drawn before the board, which then covers its upper part; the pen is still off from the
  // arrowhead, so it has no outline.
  painter.drawRect(QRectF(cap.x() - 16, cap.y() + 2, 32, 16));
  painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
  painter.drawPolygon(board, 4);
  painter.setPen(QPen(QColor(255, 214, 74), 2));
  painter.drawLine(cap, cap + QPointF(22, 8));
  painter.drawLine(cap + QPointF(22, 8), cap + QPointF(22, 26));
  return pixmap;
}

// The picture fills the height of the wizard, whatever its size.
class PromotionPicture : public QWidget {
 public:
  explicit PromotionPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("imgPromocja");
    setFixedWidth(160);
    setMinimumHeight(300);
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    // Drawn afresh for the current size at each paint, so there is no stored pixmap to renew after
    // a resize.
    painter.drawPixmap(0, 0, promotionPicture(width(), height()));
  }
};

QStandardItem* groupItem(const QString& caption) {
  auto* item = new QStandardItem(caption);
  QFont bold = item->font();
  bold.setBold(true);
  item->setFont(bold);
  item->setEditable(false);
  return item;
}

QStandardItem* textItem(const QString& text) {
  auto* item = new QStandardItem(text);
  item->setEditable(false);
  return item;
}

// The index travels with the tick cell itself, so choices() can map a ticked row back to the setup
// without counting through the groups.
QStandardItem* tickItem(bool ticked, int index) {
  auto* item = new QStandardItem();
  item->setCheckable(true);
  item->setEditable(false);
  item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
  item->setData(index, kIndexRole);
  return item;
}

// A group row: its caption spans the grid, the other cells stay empty.
QStandardItem* appendGroup(QStandardItem* parent, const QString& caption, int columns) {
  QList<QStandardItem*> row{groupItem(caption)};
  for (int column = 1; column < columns; ++column) {
    row << textItem({});
  }
  // The parent item takes ownership of the whole row; the returned first cell is the one that
  // child rows are appended to.
  parent->appendRow(row);
  return row.front();
}

// Uniform row heights let the view measure one row instead of all of them, which matters for long
// student lists. The model must already exist, but its rows may be filled in later.
QTreeView* groupedGrid(QWidget* parent, const char* name, QStandardItemModel* model) {
  auto* view = new QTreeView(parent);
  view->setObjectName(name);
  view->setModel(model);
  view->setUniformRowHeights(true);
  view->setAlternatingRowColors(true);
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->header()->setSectionsMovable(false);
  view->header()->setStretchLastSection(true);
  return view;
}

// Recognises a group by its having children and descends into it, so it serves both the two-level
// grids and the three-level student grid. Spanning is a property of the view, not of the model, so
// this has to run after the rows are in place and again after they are rebuilt.
void spanGroupRows(QTreeView* view, const QModelIndex& parent = {}) {
  const QAbstractItemModel* model = view->model();
  for (int row = 0; row < model->rowCount(parent); ++row) {
    const QModelIndex index = model->index(row, 0, parent);
    if (model->hasChildren(index)) {
      view->setFirstColumnSpanned(row, parent, true);
      spanGroupRows(view, index);
    }
  }
}

QPushButton* button(QWidget* parent, const QString& caption, const char* name) {
  auto* result = new QPushButton(caption, parent);
  result->setObjectName(name);
  return result;
}

}  // namespace

// The setup is read in the initialiser list because buildPages() fills the first three pages from
// it.
TFoObslugaPromocji::TFoObslugaPromocji(Rozmowa& rozmowa, QWidget* parent)
    : QDialog(parent), rozmowa_(rozmowa), setup_(readPromotionSetup(rozmowa)) {
  setObjectName("TFoObslugaPromocji");
  setWindowTitle(QStringLiteral("Obsługa promocji"));
  resizeWithinScreen(*this, QSize(720, 500));
  buildPages();
  showPage(0);
}

void TFoObslugaPromocji::buildPages() {
  auto* picture = new PromotionPicture(this);

  lInstrukcja_ = new QLabel(this);
  lInstrukcja_->setObjectName("lInstrukcja");
  QFont instruction = lInstrukcja_->font();
  instruction.setBold(true);
  lInstrukcja_->setFont(instruction);
  lInstrukcja_->setWordWrap(true);

  strony_ = new QStackedWidget(this);
  strony_->setObjectName("pcStrony");
  // The order of these calls defines the page numbers that kStudentsPage, kLastPage and
  // kInstrukcje rely on.
  strony_->addWidget(buildLeavingPage());
  strony_->addWidget(buildNewClassesPage());
  strony_->addWidget(buildStudentsPage());
  strony_->addWidget(buildRenamesPage());

  btnWstecz_ = button(this, QStringLiteral("&Wstecz"), "btnWstecz");
  btnDalej_ = button(this, QStringLiteral("&Dalej"), "btnDalej");
  btnDalej_->setDefault(true);
  btnZamknij_ = button(this, QStringLiteral("&Zamknij"), "btnZamknij");
  connect(btnWstecz_, &QPushButton::clicked, this, &TFoObslugaPromocji::onBack);
  connect(btnDalej_, &QPushButton::clicked, this, &TFoObslugaPromocji::onNext);
  // The slot is virtual, so the click reaches the override below and is ignored while the run
  // works.
  connect(btnZamknij_, &QPushButton::clicked, this, &QDialog::reject);

  auto* page = new QVBoxLayout;
  page->addWidget(lInstrukcja_);
  page->addWidget(strony_, 1);
  auto* body = new QHBoxLayout;
  body->addWidget(picture);
  body->addLayout(page, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnWstecz_);
  buttons->addWidget(btnDalej_);
  buttons->addSpacing(12);
  buttons->addWidget(btnZamknij_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
}

// Starts a new group whenever the unit differs from that of the preceding class, so the classes of
// a unit must be adjacent: units A, A, B give two groups, while A, B, A would give three.
QWidget* TFoObslugaPromocji::buildLeavingPage() {
  auto* page = new QWidget(this);
  leavingModel_ = new QStandardItemModel(0, 2, page);
  leavingModel_->setHorizontalHeaderLabels(
      {QStringLiteral("Zaznaczenie"), QStringLiteral("Klasa")});
  QStandardItem* group = nullptr;
  for (std::size_t n = 0; n < setup_.classes.size(); ++n) {
    const PromotionClass& row = setup_.classes[n];
    if (n == 0 || setup_.classes[n - 1].unit != row.unit) {
      group = appendGroup(leavingModel_->invisibleRootItem(), qs(row.unit), 2);
    }
    // Every class starts unticked; the stored number is its position in setup_.classes.
    group->appendRow({tickItem(false, static_cast<int>(n)), textItem(qs(row.klasa))});
  }
  viewKlasyKonczace_ = groupedGrid(page, "viewKlasyKonczace", leavingModel_);
  spanGroupRows(viewKlasyKonczace_);
  viewKlasyKonczace_->expandAll();
  viewKlasyKonczace_->setColumnWidth(0, 110);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(viewKlasyKonczace_);
  return page;
}

// Row n of the table, counts_[n] and setup_.units[n] describe the same unit. choices() pairs them
// by position alone, so the table must not be sorted or reordered.
QWidget* TFoObslugaPromocji::buildNewClassesPage() {
  auto* page = new QWidget(this);
  viewNoweKlasy_ = new QTableWidget(static_cast<int>(setup_.units.size()), 2, page);
  viewNoweKlasy_->setObjectName("viewNoweKlasy");
  viewNoweKlasy_->setHorizontalHeaderLabels(
      {QStringLiteral("Liczba nowych klas 1"), QStringLiteral("Jednostka")});
  viewNoweKlasy_->verticalHeader()->hide();
  viewNoweKlasy_->horizontalHeader()->setStretchLastSection(true);
  viewNoweKlasy_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  viewNoweKlasy_->setSelectionMode(QAbstractItemView::NoSelection);
  viewNoweKlasy_->setColumnWidth(0, 150);
  for (std::size_t n = 0; n < setup_.units.size(); ++n) {
    const int row = static_cast<int>(n);
    auto* count = new QSpinBox(viewNoweKlasy_);
    count->setObjectName("seNoweKlasy");
    // The range comes before the value, since a spin box clamps a value to the range in force.
    count->setRange(0, kMaxNewFirstClasses);
    count->setValue(setup_.units[n].count);
    // Changed with the spin buttons only.
    count->findChild<QLineEdit*>()->setReadOnly(true);
    viewNoweKlasy_->setCellWidget(row, 0, count);
    counts_ << count;
    auto* unit = new QTableWidgetItem(qs(setup_.units[n].unit));
    // Enabled but neither editable nor selectable, so the unit name is only a label.
    unit->setFlags(Qt::ItemIsEnabled);
    viewNoweKlasy_->setItem(row, 1, unit);
  }
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(viewNoweKlasy_);
  return page;
}

// Builds three levels, unit, class and student, in one pass by comparing each student with the one
// before. Students must therefore come with equal units together and, within a unit, equal classes
// together.
QWidget* TFoObslugaPromocji::buildStudentsPage() {
  auto* page = new QWidget(this);
  studentsModel_ = new QStandardItemModel(0, 4, page);
  studentsModel_->setHorizontalHeaderLabels({QStringLiteral("LP"), QStringLiteral("Nowa klasa"),
                                             QStringLiteral("Nazwisko i imię"),
                                             QStringLiteral("Plik")});
  QStandardItem* unitGroup = nullptr;
  QStandardItem* classGroup = nullptr;
  const PromotionStudent* previous = nullptr;
  for (std::size_t n = 0; n < setup_.students.size(); ++n) {
    const PromotionStudent& student = setup_.students[n];
    if (previous == nullptr || previous->unit != student.unit) {
      unitGroup = appendGroup(studentsModel_->invisibleRootItem(), qs(student.unit), 4);
    }
    // The unit is compared as well as the class: when class 1a of one unit is followed by 1a of
    // the next, the name is unchanged but a new class group is still needed.
    if (previous == nullptr || previous->unit != student.unit || previous->klasa != student.klasa) {
      classGroup = appendGroup(unitGroup, qs(student.klasa), 4);
    }
    // Points into setup_.students, which must not be resized during this loop.
    previous = &student;
    auto* lp = textItem(QString::number(student.lp));
    lp->setData(static_cast<int>(n), kIndexRole);
    classGroup->appendRow({lp, tickItem(student.notPromoted, static_cast<int>(n)),
                           textItem(qs(student.nazwiskoImie())),
                           textItem(qs(utf8(student.file())))});
  }
  viewUczniowie_ = groupedGrid(page, "viewUczniowie", studentsModel_);
  // The last column is hidden below, so the name column takes the spare width instead.
  viewUczniowie_->header()->setStretchLastSection(false);
  viewUczniowie_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
  viewUczniowie_->setColumnHidden(3, true);
  viewUczniowie_->setColumnWidth(0, 90);
  viewUczniowie_->setColumnWidth(1, 90);
  spanGroupRows(viewUczniowie_);
  viewUczniowie_->collapseAll();
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(viewUczniowie_);
  return page;
}

// Leaves the page without rows; they depend on the ticks of the first page and come from
// fillRenames().
QWidget* TFoObslugaPromocji::buildRenamesPage() {
  auto* page = new QWidget(this);
  renamesModel_ = new QStandardItemModel(0, 2, page);
  viewNoweNazwy_ = groupedGrid(page, "viewNoweNazwy", renamesModel_);
  // Opens the editor on any click or key, but only the new-name cells react, because the others
  // are made non-editable.
  viewNoweNazwy_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(viewNoweNazwy_);
  return page;
}

// Replaces all rows with fresh proposals for the classes that the first page's ticks leave in
// play. Names typed earlier are lost when the user goes back and comes forward through the
// students page again.
void TFoObslugaPromocji::fillRenames() {
  // Clearing a standard item model also removes its header labels, so they are set again straight
  // after.
  renamesModel_->clear();
  renamesModel_->setHorizontalHeaderLabels({QStringLiteral("Klasa"), QStringLiteral("Nowa nazwa")});
  const std::vector<ClassRename> rows = proposedRenames(setup_.classes, choices().leaving);
  QStandardItem* group = nullptr;
  for (std::size_t n = 0; n < rows.size(); ++n) {
    if (n == 0 || rows[n - 1].unit != rows[n].unit) {
      group = appendGroup(renamesModel_->invisibleRootItem(), qs(rows[n].unit), 2);
    }
    auto* klasa = textItem(qs(rows[n].klasa));
    // Here the role holds the unit's name as text, not an index; choices() reads it back together
    // with the class name to identify the renamed class.
    klasa->setData(qs(rows[n].unit), kIndexRole);
    // A standard item is editable by default, which makes this the one cell of the row the user
    // can change.
    auto* nowaNazwa = new QStandardItem(qs(rows[n].nowaNazwa));
    nowaNazwa->setBackground(kChangeColour);
    group->appendRow({klasa, nowaNazwa});
  }
  spanGroupRows(viewNoweNazwy_);
  viewNoweNazwy_->expandAll();
  viewNoweNazwy_->setColumnWidth(0, 200);
}

int TFoObslugaPromocji::currentPage() const {
  return strony_->currentIndex();
}

// Walks the models in the shape the build methods gave them: two levels for classes and renames,
// three for students. It changes nothing, so it may be called at any time once the pages exist;
// the renames are empty until the last page has been filled.
PromotionChoices TFoObslugaPromocji::choices() const {
  PromotionChoices result;
  for (int group = 0; group < leavingModel_->rowCount(); ++group) {
    const QStandardItem* unit = leavingModel_->item(group);
    for (int row = 0; row < unit->rowCount(); ++row) {
      const QStandardItem* tick = unit->child(row, 0);
      if (tick->checkState() == Qt::Checked) {
        // The index leads back to the full class record, so the result does not depend on the
        // displayed text.
        result.leaving.push_back(setup_.classes[tick->data(kIndexRole).toInt()]);
      }
    }
  }
  for (std::size_t n = 0; n < setup_.units.size(); ++n) {
    result.units.push_back({setup_.units[n].unit, counts_[static_cast<int>(n)]->value()});
  }
  // Starts from a copy of the students as read and overwrites only the promotion flag, so all
  // other fields pass through unchanged.
  result.students = setup_.students;
  for (int unitRow = 0; unitRow < studentsModel_->rowCount(); ++unitRow) {
    const QStandardItem* unit = studentsModel_->item(unitRow);
    for (int classRow = 0; classRow < unit->rowCount(); ++classRow) {
      const QStandardItem* klasa = unit->child(classRow);
      for (int row = 0; row < klasa->rowCount(); ++row) {
        const QStandardItem* tick = klasa->child(row, 1);
        // Column 1 holds the tick cell; its index addresses the copy, which has the same order as
        // setup_.students.
        result.students[tick->data(kIndexRole).toInt()].notPromoted =
            tick->checkState() == Qt::Checked;
      }
    }
  }
  for (int group = 0; group < renamesModel_->rowCount(); ++group) {
    const QStandardItem* unit = renamesModel_->item(group);
    for (int row = 0; row < unit->rowCount(); ++row) {
      result.renames.push_back({unit->child(row, 0)->data(kIndexRole).toString().toStdString(),
                                unit->child(row, 0)->text().toStdString(),
                                unit->child(row, 1)->text().toStdString()});
    }
  }
  return result;
}

// Expects a page from 0 to 3, as the number indexes the instructions unchecked; onNext() and
// onBack() keep it in that range. The caption of the Next button is left to them.
void TFoObslugaPromocji::showPage(int page) {
  strony_->setCurrentIndex(page);
  lInstrukcja_->setText(kInstrukcje[page]);
  btnWstecz_->setVisible(page > 0);
}

void TFoObslugaPromocji::onNext() {
  const int page = currentPage();
  if (page == kLastPage) {
    finish();
    return;
  }
  // The rows must be ready before the last page appears, and from there the button ends the wizard
  // rather than turning a page.
  if (page == kStudentsPage) {
    fillRenames();
    btnDalej_->setText(QStringLiteral("Zakończ"));
  }
  showPage(page + 1);
}

void TFoObslugaPromocji::onBack() {
  const int page = currentPage();
  if (page > 0) {
    showPage(page - 1);
    // A step back lands on page 2 at most, which is never the last one, so the finishing caption
    // no longer applies.
    btnDalej_->setText(QStringLiteral("Dalej"));
  }
}

// The flag and the disabled controls cover the time in which the run processes events: the flag
// stops Esc and the title bar from closing the dialog, the controls stop a second run from being
// started.
void TFoObslugaPromocji::finish() {
  running_ = true;
  setControlsEnabled(false);
  const PromotionOutcome outcome = runPromotion(choices(), rozmowa_);
  setControlsEnabled(true);
  // Has to be cleared before the switch, because reject() does nothing while the flag is set and
  // the default branch would leave the dialog open.
  running_ = false;
  switch (outcome) {
    // The dialog stays on the last page with its entries intact, so the user can correct them and
    // finish again.
    case PromotionOutcome::Refused:
      break;
    case PromotionOutcome::Done:
      accept();
      break;
    // Any other outcome closes the wizard as not done, and runPromotionWizard() returns false.
    default:
      reject();
      break;
  }
}

void TFoObslugaPromocji::setControlsEnabled(bool enabled) {
  // The casts give the list a single element type, which the loop over a braced list requires.
  // Disabling the stack disables every page inside it.
  for (QWidget* control : {static_cast<QWidget*>(strony_), static_cast<QWidget*>(btnWstecz_),
                           static_cast<QWidget*>(btnDalej_), static_cast<QWidget*>(btnZamknij_)}) {
    control->setEnabled(enabled);
  }
}

// Esc, the close button and the title bar all end here, so this single check is enough to hold the
// dialog open during a run.
void TFoObslugaPromocji::reject() {
  if (!running_) {
    QDialog::reject();
  }
}

bool runPromotionWizard(MainWindowServices& services, QWidget* parent) {
  TFoObslugaPromocji wizard(services.rozmowa(), parent);
  return wizard.exec() == QDialog::Accepted;
}

}  // namespace cenzurka
