/*
 * Builds the dialog for a new template and hands the choices made in it to addTemplate. The
 * constructor lays out the controls and fills the list of ready templates, which shows only while
 * a copy is wanted. Choosing a row there copies that template's properties into the editors, where
 * they can still be changed. confirm collects the controls through choices and closes the dialog
 * only after the template was added; until then addedName and addedSchoolType are empty.
 */
#include "templates/ui/add_template_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string_view>
#include <vector>

#include "store/rozmowa.h"
#include "store/school_kinds.h"

namespace cenzurka {

namespace {

constexpr int kDefaultPages = 2;

// The length is passed along because a string_view need not end with a null character.
QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TFoDodajWzor::TFoDodajWzor(Rozmowa& rozmowa, QWidget* parent) : QDialog(parent), rozmowa_(rozmowa) {
  setWindowTitle(QStringLiteral("Dodawanie nowego wzoru"));

  edNazwa_ = new QLineEdit;
  cbLiczbaStron_ = new QComboBox;
  for (int pages = 1; pages <= kMaxNewTemplatePages; ++pages) {
    // The count also goes in as item data, which choices reads back instead of parsing the
    // caption.
    cbLiczbaStron_->addItem(QString::number(pages), pages);
  }
  // Count n stands at index n - 1, so the default of 2 pages is index 1. onReadyChosen relies on
  // the same order.
  cbLiczbaStron_->setCurrentIndex(kDefaultPages - 1);
  cbRodzaj_ = new QComboBox;
  for (const std::string_view kind : kSchoolKinds) {
    cbRodzaj_->addItem(qs(kind));
  }
  cbRodzaj_->setCurrentText(QStringLiteral("Szkoła podstawowa"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nazwa wzoru"), edNazwa_);
  form->addRow(QStringLiteral("Liczba stron"), cbLiczbaStron_);
  form->addRow(QStringLiteral("Rodzaj szkoły"), cbRodzaj_);

  rbPuste_ = new QRadioButton(QStringLiteral("Puste świadectwo"));
  rbKopia_ = new QRadioButton(QStringLiteral("Kopia gotowego wzoru"));
  rbPuste_->setChecked(true);
  auto* kind = new QGroupBox(QStringLiteral("Rodzaj wzoru"));
  auto* kindLayout = new QVBoxLayout(kind);
  kindLayout->addWidget(rbPuste_);
  kindLayout->addWidget(rbKopia_);

  rbA4_ = new QRadioButton(QStringLiteral("A4"));
  rbA3_ = new QRadioButton(QStringLiteral("A3"));
  rbA4_->setChecked(true);
  // Radio buttons exclude each other within one parent, so the format pair needs a group box of
  // its own; otherwise choosing A3 would clear the choice between blank and copy.
  auto* format = new QGroupBox(QStringLiteral("Format"));
  auto* formatLayout = new QVBoxLayout(format);
  formatLayout->addWidget(rbA4_);
  formatLayout->addWidget(rbA3_);
  auto* choices = new QHBoxLayout;
  choices->addWidget(kind);
  choices->addWidget(format);

  cbOpisowe_ = new QCheckBox(QStringLiteral("Świadectwo opisowe"));
  cbArkusz_ = new QCheckBox(QStringLiteral("Arkusz ocen"));
  cbWspolny_ = new QCheckBox(QStringLiteral("Wzór wspólny dla wszystkich typów szkół"));
  mOpis_ = new QPlainTextEdit;
  // Lets Tab move on to the next control instead of entering a tab character in the description.
  mOpis_->setTabChangesFocus(true);

  auto* left = new QVBoxLayout;
  left->addLayout(form);
  left->addLayout(choices);
  left->addWidget(cbOpisowe_);
  left->addWidget(cbArkusz_);
  left->addWidget(cbWspolny_);
  left->addWidget(new QLabel(QStringLiteral("Opis wzoru świadectwa")));
  left->addWidget(mOpis_, 1);

  gotowe_ = new QTreeWidget;
  gotowe_->setColumnCount(2);
  gotowe_->setHeaderLabels({QString(), QStringLiteral("Nazwa wzoru")});
  gotowe_->setRootIsDecorated(false);
  gotowe_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  gotowe_->header()->setStretchLastSection(true);
  gotowe_->setMinimumWidth(320);
  gbGotowe_ = new QGroupBox(QStringLiteral("Gotowe wzory"));
  auto* readyLayout = new QVBoxLayout(gbGotowe_);
  readyLayout->addWidget(gotowe_);
  // Matches the blank choice checked above, since the toggled handler is not connected yet and
  // would not hide the group.
  gbGotowe_->setVisible(false);
  // Needs both kind buttons to exist, because it may disable them, and runs before the list is
  // connected, so filling it does not overwrite the editors.
  fillReadyGrid();

  auto* buttons = new QDialogButtonBox;
  btnZatwierdz_ = buttons->addButton(QStringLiteral("Zatwierdź"), QDialogButtonBox::AcceptRole);
  QPushButton* anuluj = buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
  btnZatwierdz_->setDefault(true);
  // Goes to confirm rather than straight to accept, so the dialog stays open when the template
  // cannot be added.
  connect(btnZatwierdz_, &QPushButton::clicked, this, &TFoDodajWzor::confirm);
  connect(anuluj, &QPushButton::clicked, this, &QDialog::reject);

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addWidget(gbGotowe_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addWidget(buttons);

  connect(rbKopia_, &QRadioButton::toggled, this, [this](bool copy) {
    gbGotowe_->setVisible(copy);
    // Fits the window to the layout after the list has appeared or gone.
    adjustSize();
  });
  connect(gotowe_, &QTreeWidget::currentItemChanged, this, &TFoDodajWzor::onReadyChosen);
  edNazwa_->setFocus();
}

void TFoDodajWzor::fillReadyGrid() {
  const QIcon certificate(QStringLiteral(":/templates/ui/icons/swiadectwo.svg"));
  const QIcon sheet(QStringLiteral(":/templates/ui/icons/arkusz.svg"));
  const std::vector<ReadyTemplate> rows = readyTemplates();
  for (const ReadyTemplate& row : rows) {
    auto* item = new QTreeWidgetItem(gotowe_);
    item->setIcon(0, row.czyArkusz ? sheet : certificate);
    item->setToolTip(0,
                     row.czyArkusz ? QStringLiteral("Arkusz ocen") : QStringLiteral("Świadectwo"));
    item->setText(1, qs(row.nazwa));
  }
  // Nothing to copy from: only blank templates can be made.
  rbPuste_->setEnabled(!rows.empty());
  // The blank choice stays checked from the constructor, so with both buttons disabled choices
  // still gives an empty source.
  rbKopia_->setEnabled(!rows.empty());
}

// Sends the current choices through copyChoicesFrom and puts back the name, page count, school
// type and the sheet and descriptive marks. The format, the common mark and the description stay
// as the user left them.
void TFoDodajWzor::onReadyChosen() {
  const QTreeWidgetItem* item = gotowe_->currentItem();
  // The list reports a null current item when the selection goes away; the source chosen before is
  // then kept.
  if (item == nullptr) {
    return;
  }
  source_ = item->text(1);
  const NewTemplate copied = copyChoicesFrom(source_.toStdString(), choices());
  edNazwa_->setText(qs(copied.nazwa));
  // The list offers 1..16 pages; a longer source gives its first 16.
  const int pages = std::clamp(copied.liczbaStron, 1, kMaxNewTemplatePages);
  cbLiczbaStron_->setCurrentIndex(pages - 1);
  // A school type that is not in the box leaves the present choice alone.
  if (const int kindIndex = cbRodzaj_->findText(qs(copied.rodzajSzkoly)); kindIndex >= 0) {
    cbRodzaj_->setCurrentIndex(kindIndex);
  }
  cbArkusz_->setChecked(copied.czyArkusz);
  cbOpisowe_->setChecked(copied.czyOpisowe);
}

NewTemplate TFoDodajWzor::choices() const {
  NewTemplate choices;
  choices.nazwa = edNazwa_->text().toStdString();
  choices.liczbaStron = cbLiczbaStron_->currentData().toInt();
  choices.rodzajSzkoly = cbRodzaj_->currentText().toStdString();
  // The source counts only while the copy choice is checked, so a row picked before switching back
  // to a blank template has no effect.
  choices.zrodlo = rbKopia_->isChecked() ? source_.toStdString() : std::string();
  choices.format = rbA4_->isChecked() ? PageFormat::A4 : PageFormat::A3;
  choices.czyOpisowe = cbOpisowe_->isChecked();
  choices.czyArkusz = cbArkusz_->isChecked();
  choices.czyWspolny = cbWspolny_->isChecked();
  choices.opis = mOpis_->toPlainText().toStdString();
  return choices;
}

void TFoDodajWzor::confirm() {
  const NewTemplate wanted = choices();
  // An empty source would read as a request for a blank template, so a copy without a chosen row
  // stops here.
  if (rbKopia_->isChecked() && wanted.zrodlo.empty()) {
    rozmowa_.message("Wybierz z listy \"Gotowe wzory\" wzór do skopiowania.",
                     "Kopia gotowego wzoru", Icon::Warning);
    return;
  }
  const std::optional<std::string> added = addTemplate(wanted, rozmowa_);
  // Without a name nothing was added; the dialog stays open with the choices intact for another
  // try.
  if (!added) {
    return;
  }
  // Takes the name addTemplate returned rather than the typed text, so the designer looks for the
  // template under the name it was added with.
  addedName_ = qs(*added);
  addedSchoolType_ = qs(wanted.rodzajSzkoly);
  accept();
}

}  // namespace cenzurka
