/*
 * Asks the user to pair one school from an import file with one unit of the program and hands the
 * pair back to the import. QtEduPytania::przypisz() builds the dialog from the two name lists,
 * runs it modally and reads the result only after it was accepted. The confirming button goes
 * through zatwierdz(), so an accepted dialog has a choice in both lists.
 */
#include "exchange/ui/edu_assignment_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

#include "store/rozmowa.h"
#include "store/ui/dialog_buttons.h"

namespace cenzurka {

namespace {

// Items keep the order of the vector, so a box index is also an index into the source list;
// przypisanie() relies on that for the schools.
QComboBox* list(QWidget* parent, const char* name, const std::vector<std::string>& items) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const std::string& item : items) {
    box->addItem(QString::fromStdString(item));
  }
  return box;
}

QLabel* heading(QWidget* parent, const QString& text) {
  auto* label = new QLabel(text, parent);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

TFoImportEduPrzypisanie::TFoImportEduPrzypisanie(const std::vector<std::string>& szkoly,
                                                 const std::vector<std::string>& jednostki,
                                                 Rozmowa& rozmowa, QWidget* parent)
    : QDialog(parent), rozmowa_(rozmowa) {
  setObjectName("TFoImportEduPrzypisanie");
  setWindowTitle(QStringLiteral("Wybór jednostki do importu"));
  cbXMLJednostki_ = list(this, "cbXMLJednostki", szkoly);
  // Adding the first item to an empty combo box selects it, so the selection is cleared here to
  // make the user pick a school deliberately.
  cbXMLJednostki_->setCurrentIndex(-1);
  cbJednostki_ = list(this, "cbJednostki", jednostki);
  // The first unit is preselected. With no units the index stays -1, and zatwierdz() then refuses
  // every attempt, leaving only cancelling.
  cbJednostki_->setCurrentIndex(jednostki.empty() ? -1 : 0);

  auto* buttons =
      confirmCancelRow(this, QStringLiteral("&Zatwierdź"), "btnZatwierdz", [this] { zatwierdz(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      heading(this, QStringLiteral("Wybierz jednostkę, z której importowani będą uczniowie:")));
  layout->addWidget(new QLabel(QStringLiteral("Jednostki dostępne w importowanym pliku:"), this));
  layout->addWidget(cbXMLJednostki_);
  layout->addSpacing(12);
  layout->addWidget(
      heading(this, QStringLiteral("Wybierz jednostkę, do której importowani będą uczniowie:")));
  layout->addWidget(
      new QLabel(QStringLiteral("Jednostki wprowadzone do programu Cenzurka:"), this));
  layout->addWidget(cbJednostki_);
  layout->addLayout(buttons);
  setMinimumWidth(420);
}

// The school is returned by position, the unit by name: picking the third school and unit "SP 1"
// gives {2, "SP 1"}.
EduPrzypisanie TFoImportEduPrzypisanie::przypisanie() const {
  return {cbXMLJednostki_->currentIndex(), cbJednostki_->currentText().toStdString()};
}

void TFoImportEduPrzypisanie::zatwierdz() {
  // An index of -1 means nothing is selected. The dialog stays open after the warning, so the user
  // can correct the choice.
  if (cbXMLJednostki_->currentIndex() < 0 || cbJednostki_->currentIndex() < 0) {
    rozmowa_.message("Musisz wybrać jednostkę!", "Nie wybrano jednostki.", Icon::Warning);
    return;
  }
  accept();
}

std::optional<EduPrzypisanie> QtEduPytania::przypisz(const std::vector<std::string>& szkoly,
                                                     const std::vector<std::string>& jednostki) {
  TFoImportEduPrzypisanie dialog(szkoly, jednostki, rozmowa_, parent_);
  if (dialog.exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog.przypisanie();
}

}  // namespace cenzurka
