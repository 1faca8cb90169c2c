/*
 * Asks for a class level with a spin box that starts at 3 and runs from 1 to 20. The caller reads
 * poziom() after the dialog has closed.
 */
#include "exchange/ui/class_level_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace cenzurka {

TFoPytanieOPoziom::TFoPytanieOPoziom(QWidget* parent) : QDialog(parent) {
  setObjectName("TFoPytanieOPoziom");
  setWindowTitle(QStringLiteral("Podaj poziom klasy dla importowanych uczniów"));
  // Hides the close button to match reject(), which does nothing, so Escape cannot end the dialog
  // without a confirmed level either.
  setWindowFlag(Qt::WindowCloseButtonHint, false);
  sePoziom_ = new QSpinBox(this);
  sePoziom_->setObjectName("sePoziom");
  sePoziom_->setRange(1, 20);
  sePoziom_->setValue(3);
  // The level changes by the arrows only.
  if (auto* edit = sePoziom_->findChild<QLineEdit*>()) {
    edit->setReadOnly(true);
  }
  auto* btnZatwierdz = new QPushButton(QStringLiteral("&Zatwierdź"), this);
  btnZatwierdz->setObjectName("btnZatwierdz");
  btnZatwierdz->setDefault(true);
  connect(btnZatwierdz, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(btnZatwierdz);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("Podaj poziom dla klas importowanych z Hermesa"), this));
  layout->addWidget(sePoziom_);
  layout->addLayout(buttons);
}

int TFoPytanieOPoziom::poziom() const {
  return sePoziom_->value();
}

}  // namespace cenzurka
