/*
 * Makes the user pick a school kind for a named unit and returns it as text. `QtWyborJednostki`
 * builds the dialog anew for each question, runs it and reads `rodzaj()` afterwards. As `reject`
 * does nothing, `zatwierdz` is the way out, so the text read after `exec` belongs to a real
 * choice.
 */
#include "exchange/ui/unit_kind_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/rozmowa.h"
#include "store/school_kinds.h"

namespace cenzurka {

TFoWyborJednostki::TFoWyborJednostki(const std::string& unit, Rozmowa& rozmowa, QWidget* parent)
    : QDialog(parent), rozmowa_(rozmowa) {
  setObjectName("TFoWyborJednostki");
  setWindowTitle(QStringLiteral("Wybór rodzaju jednostki"));
  // Hides the close button to match the empty `reject`, which also makes Escape do nothing.
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  auto* heading = new QLabel(QStringLiteral("Wybierz rodzaj jednostki dla"), this);
  auto* name = new QLabel(QString::fromStdString(unit), this);
  name->setObjectName("lblJednostka");
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  cbRodzajJednostki_ = new QComboBox(this);
  cbRodzajJednostki_->setObjectName("cbRodzajJednostki");
  for (std::string_view kind : kSchoolKinds) {
    // A `string_view` need not end in a null, so the length is passed along.
    cbRodzajJednostki_->addItem(QString::fromUtf8(kind.data(), static_cast<int>(kind.size())));
  }
  // A combo box selects its first item as it is filled; -1 clears that, so the user has to choose.
  cbRodzajJednostki_->setCurrentIndex(-1);
  auto* btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
  btnZatwierdz->setObjectName("btnZatwierdz");
  btnZatwierdz->setDefault(true);
  connect(btnZatwierdz, &QPushButton::clicked, this, &TFoWyborJednostki::zatwierdz);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnZatwierdz);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading);
  layout->addWidget(name);
  layout->addWidget(cbRodzajJednostki_);
  layout->addLayout(buttons);
}

std::string TFoWyborJednostki::rodzaj() const {
  return cbRodzajJednostki_->currentText().toStdString();
}

void TFoWyborJednostki::zatwierdz() {
  if (cbRodzajJednostki_->currentIndex() < 0) {
    rozmowa_.message("Należy wybrać rodzaj jednostki.", "Nie wybrano rodzaju jednostki",
                     Icon::Warning);
    return;
  }
  accept();
}

std::string QtWyborJednostki::rodzajJednostki(const std::string& unit) {
  TFoWyborJednostki dialog(unit, rozmowa_, parent_);
  dialog.exec();
  return dialog.rodzaj();
}

}  // namespace cenzurka
