/*
 * Edits shared field values in a two-column table of names and values. The function editSharedData
 * collects the rows and runs the dialog; the delegate reports each opened cell editor to the
 * dialog, which filters its key releases to convert the text while it is typed. On confirmation
 * the open editor is committed first, then the grid is copied into rows_, confirmed and copied
 * back. The dialog closes only if the confirmation succeeded, and its outcome tells whether the
 * values are also to be applied to all students.
 */
#include "filling/ui/shared_data_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "store/ui/screen_fit.h"

namespace cenzurka {

namespace {

// The length is passed along because a string_view need not end in a zero byte.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

enum Column { kNazwaPola = 0, kWartosc = 1 };

}  // namespace

// Value cells are edited in a line whose key releases the dialog watches.
class SharedValueDelegate : public QStyledItemDelegate {
 public:
  // The dialog is also the parent object, so Qt deletes the delegate with it and the reference
  // stays valid for the delegate's whole life.
  explicit SharedValueDelegate(TFoEdycjaDanychWspolnych& dialog)
      : QStyledItemDelegate(&dialog), dialog_(dialog) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only a line edit is watched and remembered in openEditor_; an editor of another type is
    // returned as it is, without conversion while typing.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setObjectName(QStringLiteral("eWartosc"));
      line->installEventFilter(&dialog_);
      dialog_.openEditor_ = line;
    }
    return editor;
  }

 private:
  TFoEdycjaDanychWspolnych& dialog_;
};

// The rows parameter is moved from, so the grid takes its size from rows_. Members are initialised
// in the order of their declaration, therefore rows_ has to be declared before grid_.
TFoEdycjaDanychWspolnych::TFoEdycjaDanychWspolnych(const FillingContext& context, SharedKind kind,
                                                   std::vector<SharedRow> rows, Rozmowa& rozmowa,
                                                   QWidget* parent)
    : QDialog(parent),
      context_(context),
      kind_(kind),
      rows_(std::move(rows)),
      rozmowa_(rozmowa),
      grid_(new QTableWidget(static_cast<int>(rows_.size()), 2, this)),
      valueDelegate_(new SharedValueDelegate(*this)) {
  setObjectName(QStringLiteral("FoEdycjaDanychWspolnych"));
  setWindowTitle(qs(sharedEditorCaption(kind)));
  setModal(true);
  resizeWithinScreen(*this, QSize(760, 460));

  grid_->setObjectName(QStringLiteral("grid"));
  grid_->setHorizontalHeaderLabels({QStringLiteral("Nazwa pola"), QStringLiteral("Wartość")});
  grid_->verticalHeader()->hide();
  grid_->horizontalHeader()->setSectionResizeMode(kNazwaPola, QHeaderView::Interactive);
  grid_->horizontalHeader()->setStretchLastSection(true);
  grid_->setColumnWidth(kNazwaPola, 260);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid_->setItemDelegateForColumn(kWartosc, valueDelegate_);
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    auto* name = new QTableWidgetItem(QString::fromStdString(rows_[row].opis));
    // Without the editable flag the name stays read-only, although the grid opens cells on every
    // trigger.
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    name->setData(Qt::UserRole, QString::fromStdString(rows_[row].path));
    grid_->setItem(static_cast<int>(row), kNazwaPola, name);
    grid_->setItem(static_cast<int>(row), kWartosc,
                   new QTableWidgetItem(QString::fromStdString(rows_[row].value)));
  }
  if (!rows_.empty()) {
    grid_->setCurrentCell(0, kWartosc);
  }

  auto* btnZastosuj =
      new QPushButton(QStringLiteral("&Zatwierdź i zastosuj dla wszystkich uczniów"), this);
  btnZastosuj->setObjectName(QStringLiteral("btnZatwierdzIZastosuj"));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then press
  // one. It is turned off on all three buttons, so Enter while typing a value does not confirm or
  // cancel the dialog.
  btnZastosuj->setAutoDefault(false);
  connect(btnZastosuj, &QPushButton::clicked, this, [this] { zatwierdz(true); });
  auto* btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
  btnZatwierdz->setObjectName(QStringLiteral("btnZatwierdz"));
  btnZatwierdz->setAutoDefault(false);
  connect(btnZatwierdz, &QPushButton::clicked, this, [this] { zatwierdz(false); });
  auto* btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
  btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
  btnAnuluj->setAutoDefault(false);
  connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btnZastosuj);
  buttons->addStretch(1);
  buttons->addWidget(btnZatwierdz);
  buttons->addWidget(btnAnuluj);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addLayout(buttons);
}

bool TFoEdycjaDanychWspolnych::eventFilter(QObject* watched, QEvent* event) {
  // At key release the line already holds the typed character, so the whole text can be converted
  // at once.
  if (event->type() == QEvent::KeyRelease && watched == openEditor_) {
    const std::string typed = openEditor_->text().toStdString();
    const std::string converted = sharedCellAfterKey(typed);
    // The text is set only when the conversion changed it, since setText moves the cursor to the
    // end and would disturb typing in the middle of a value.
    if (converted != typed) {
      openEditor_->setText(QString::fromStdString(converted));
    }
  }
  // The event is passed on in either case, so the conversion never swallows a key.
  return QDialog::eventFilter(watched, event);
}

// Asks the view to write the editor's text into the cell. Without it, a value still being typed
// when a button is clicked could be missing from the grid.
void TFoEdycjaDanychWspolnych::commitOpenEditor() {
  if (openEditor_ != nullptr) {
    emit valueDelegate_->commitData(openEditor_);
  }
}

// The order matters: commit the editor, read the grid, confirm, write back. A missing cell is read
// as an empty value.
void TFoEdycjaDanychWspolnych::zatwierdz(bool applyToAll) {
  commitOpenEditor();
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    const QTableWidgetItem* cell = grid_->item(static_cast<int>(row), kWartosc);
    rows_[row].value = cell != nullptr ? cell->text().toStdString() : std::string();
  }
  const Status confirmed = confirmSharedRows(context_, kind_, rows_, rozmowa_);
  // Written back before the result is checked, so after a refusal the grid shows the values that
  // rows_ holds.
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    grid_->item(static_cast<int>(row), kWartosc)->setText(QString::fromStdString(rows_[row].value));
  }
  // The dialog stays open with its outcome unchanged, and the user can correct the values and
  // confirm again.
  if (!confirmed) {
    return;
  }
  outcome_ = applyToAll ? SharedEditorResult::ApplyToAll : SharedEditorResult::Saved;
  accept();
}

SharedEditorResult editSharedData(QWidget* parent, const FillingContext& context,
                                  const std::vector<PageFieldInfo>& fields, SharedKind kind,
                                  Rozmowa& rozmowa) {
  std::vector<SharedRow> rows = sharedEditorRows(context, fields, kind, rozmowa);
  // With nothing to edit no dialog appears, and the caller gets the same result as after a cancel.
  if (rows.empty()) {
    return SharedEditorResult::Cancelled;
  }
  TFoEdycjaDanychWspolnych dialog(context, kind, std::move(rows), rozmowa, parent);
  dialog.exec();
  // The result of exec is not enough here: both confirming buttons accept the dialog, and only the
  // outcome tells them apart.
  return dialog.outcome();
}

}  // namespace cenzurka
