/*
 * Collects a new unit's name and kind in one form and returns them as a `NowaJednostka`.
 * `zatwierdz` checks the fields from top to bottom and accepts only when both are filled;
 * `jednostka()` is meant to be read after that. Unlike the kind dialog, this one can be cancelled,
 * so the caller must check the result of `exec`.
 */
#include "exchange/ui/unit_name_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/rozmowa.h"
#include "store/school_kinds.h"

namespace cenzurka {

TFoNazwaJednostki::TFoNazwaJednostki(Rozmowa& rozmowa, QWidget* parent)
    : QDialog(parent), rozmowa_(rozmowa) {
  setObjectName("TFoNazwaJednostki");
  setWindowTitle(QStringLiteral("Wybór rodzaju nowej jednostki"));
  eNazwaJednostki_ = new QLineEdit(this);
  eNazwaJednostki_->setObjectName("eNazwaJednostki");
  cbRodzajJednostki_ = new QComboBox(this);
  cbRodzajJednostki_->setObjectName("cbRodzajJednostki");
  for (std::string_view kind : kSchoolKinds) {
    cbRodzajJednostki_->addItem(QString::fromUtf8(kind.data(), static_cast<int>(kind.size())));
  }
  // Undoes the automatic selection of the first item; otherwise the check for a missing kind in
  // `zatwierdz` could never fire.
  cbRodzajJednostki_->setCurrentIndex(-1);
  auto* btnZatwierdz = new QPushButton(QStringLiteral("Zatwierdź"), this);
  btnZatwierdz->setObjectName("btnZatwierdz");
  btnZatwierdz->setDefault(true);
  connect(btnZatwierdz, &QPushButton::clicked, this, &TFoNazwaJednostki::zatwierdz);

  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Nazwa"), eNazwaJednostki_);
  fields->addRow(QStringLiteral("Rodzaj"), cbRodzajJednostki_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnZatwierdz);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Określ nazwę i rodzaj jednostki"), this));
  layout->addLayout(fields);
  layout->addLayout(buttons);
  setMinimumWidth(360);
}

NowaJednostka TFoNazwaJednostki::jednostka() const {
  // The name is trimmed here just as in `zatwierdz`, so a name that passed the check cannot come
  // out empty.
  return {eNazwaJednostki_->text().trimmed().toStdString(),
          cbRodzajJednostki_->currentText().toStdString()};
}

void TFoNazwaJednostki::zatwierdz() {
  // A name of spaces only counts as missing. Each failed check returns at once, so the user sees
  // one message at a time and the window stays open with what was entered.
  if (eNazwaJednostki_->text().trimmed().isEmpty()) {
    rozmowa_.message("Należy wpisać nazwę jednostki.", "Nie wpisano nazwy jednostki",
                     Icon::Warning);
    return;
  }
  if (cbRodzajJednostki_->currentIndex() < 0) {
    rozmowa_.message("Należy wybrać rodzaj jednostki.", "Nie wybrano rodzaju jednostki",
                     Icon::Warning);
    return;
  }
  accept();
}

}  // namespace cenzurka
