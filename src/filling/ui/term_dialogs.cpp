/*
 * Lets the user pick one column of a sheet template and acts on the choice. The base class builds
 * the window and fills the list; the derived classes decide what confirming does. fillColumns
 * loads the combo box and columns_ in the same order, so one index serves both. It has to run
 * before confirming for there to be a column to choose, and setTransfer must also come first where
 * grades are copied.
 */
#include "filling/ui/term_dialogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/rozmowa.h"
#include "templates/swiadparam.h"

namespace cenzurka {

namespace {

// A string view need not end in a zero byte, so the length is passed along.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TermDialogBase::TermDialogBase(Rozmowa& rozmowa, std::string_view secondLabel, QWidget* parent)
    : QDialog(parent),
      rozmowa_(rozmowa),
      lDrugi_(new QLabel(qs(secondLabel), this)),
      cbSemestr_(new QComboBox(this)) {
  setWindowTitle(qs(kTermDialogCaption));
  setModal(true);

  auto* lPierwszy = new QLabel(qs(kTermFirstLabel), this);
  lPierwszy->setObjectName(QStringLiteral("lPierwszy"));
  lDrugi_->setObjectName(QStringLiteral("lDrugi"));
  cbSemestr_->setObjectName(QStringLiteral("cbSemestr"));
  cbSemestr_->setEditable(false);
  cbSemestr_->setMinimumWidth(220);

  auto* btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
  btnZatwierdz->setObjectName(QStringLiteral("btnZatwierdz"));
  btnZatwierdz->setDefault(true);
  // The lambda calls the virtual method at click time, when the derived object is complete and its
  // override can run.
  connect(btnZatwierdz, &QPushButton::clicked, this, [this] { zatwierdz(); });
  auto* btnAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
  btnAnuluj->setObjectName(QStringLiteral("btnAnuluj"));
  btnAnuluj->setAutoDefault(false);
  connect(btnAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnZatwierdz);
  buttons->addWidget(btnAnuluj);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->addWidget(lPierwszy);
  layout->addWidget(lDrugi_);
  layout->addSpacing(6);
  layout->addWidget(cbSemestr_);
  layout->addSpacing(10);
  layout->addLayout(buttons);
  // The window keeps to the layout's size hint, so it resizes itself when setSecondLabel changes
  // the text.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TermDialogBase::setSecondLabel(const QString& text) {
  lDrugi_->setText(text);
}

void TermDialogBase::fillColumns(const std::string& sheetTemplate) {
  cbSemestr_->clear();
  columns_.clear();
  const Status listed = sheetColumns(sheetTemplate, columns_);
  if (!listed) {
    // Drops whatever was listed before the failure, leaving both the list and columns_ empty.
    columns_.clear();
    rozmowa_.message(listed.error(), std::string(kSwiadparamErrorCaption), Icon::Error);
  }
  for (const SheetColumn& column : columns_) {
    cbSemestr_->addItem(QString::fromStdString(column.item));
  }
  // Adding the first item selects it, so the selection is cleared to make the user choose.
  cbSemestr_->setCurrentIndex(-1);
}

void TermDialogBase::chooseColumn(int index) {
  cbSemestr_->setCurrentIndex(index);
}

int TermDialogBase::chosenItemIndex() const {
  return cbSemestr_->currentIndex();
}

// The pointer leads into columns_ and becomes invalid at the next fillColumns.
const SheetColumn* TermDialogBase::chosenColumn() const {
  const int index = cbSemestr_->currentIndex();
  if (index < 0 || static_cast<std::size_t>(index) >= columns_.size()) {
    return nullptr;
  }
  return &columns_[static_cast<std::size_t>(index)];
}

TFoWyborSemRoku::TFoWyborSemRoku(Rozmowa& rozmowa, QWidget* parent)
    : TermDialogBase(rozmowa, kTermSecondLabelTo, parent) {
  setObjectName(QStringLiteral("FoWyborSemRoku"));
}

void TFoWyborSemRoku::setTransfer(const std::filesystem::path& studentFile,
                                  const std::string& sheetTemplate, TransferDirection direction) {
  studentFile_ = studentFile;
  sheetTemplate_ = sheetTemplate;
  direction_ = direction;
}

// A missing choice is passed on as null; any outcome other than Done leaves the dialog open for
// another try.
void TFoWyborSemRoku::zatwierdz() {
  if (transferGrades(studentFile_, sheetTemplate_, direction_, chosenColumn(), rozmowa_) ==
      TransferOutcome::Done) {
    accept();
  }
}

TFoWyborSemRokuPytanie::TFoWyborSemRokuPytanie(Rozmowa& rozmowa, QWidget* parent)
    : TermDialogBase(rozmowa, kTermSecondLabelStudents, parent) {
  setObjectName(QStringLiteral("FoWyborSemRokuPytanie"));
}

void TFoWyborSemRokuPytanie::zatwierdz() {
  if (checkColumnChosen(chosenColumn(), rozmowa_)) {
    // Recorded just before closing with OK; a refused confirmation leaves the earlier value.
    chosenIndex_ = chosenItemIndex();
    accept();
  }
}

}  // namespace cenzurka
