/*
 * Puts a yes/no question in a modal dialog and returns the answer as a bool. The
 * askKomunikatImpOceny function builds the dialog on the stack, replaces the default text with the
 * caller's and blocks in exec until the dialog is closed.
 */
#include "filling/ui/grades_question_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "filling/mode_switch.h"
#include "store/ui/dialog_buttons.h"

namespace cenzurka {

// The label gets the default question in the initialiser list, so question() has a text to return
// even when setQuestion was not called.
TFoKomunikatImpOceny::TFoKomunikatImpOceny(QWidget* parent)
    : QDialog(parent),
      lPytanie_(new QLabel(QStringLiteral("Czy chcesz importować oceny uczniów?"), this)) {
  setObjectName(QStringLiteral("FoKomunikatImpOceny"));
  setWindowTitle(QString::fromUtf8(kKomunikatImpOcenyCaption.data(),
                                   static_cast<qsizetype>(kKomunikatImpOcenyCaption.size())));
  setModal(true);

  lPytanie_->setObjectName(QStringLiteral("lPytanie"));
  lPytanie_->setAlignment(Qt::AlignCenter);
  lPytanie_->setWordWrap(true);
  lPytanie_->setMinimumWidth(340);
  QFont bold = lPytanie_->font();
  bold.setBold(true);
  lPytanie_->setFont(bold);

  auto* chcbPowtarzajAkcje = new QCheckBox(QStringLiteral("Powtarzaj wybraną akcję"), this);
  chcbPowtarzajAkcje->setObjectName(QStringLiteral("chcbPowtarzajAkcje"));

  auto* buttons = confirmCancelRow(
      this, QStringLiteral("&Tak"), "btnTak", [this] { accept(); }, QStringLiteral("&Nie"),
      "btnNie");
  buttons->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 18, 18, 12);
  layout->setSpacing(12);
  layout->addWidget(lPytanie_);
  layout->addWidget(chcbPowtarzajAkcje, 0, Qt::AlignHCenter);
  layout->addLayout(buttons);
  // The layout ties the window to its size hint: the user cannot resize it, and a longer question
  // makes it grow.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TFoKomunikatImpOceny::setQuestion(const QString& question) {
  lPytanie_->setText(question);
}

QString TFoKomunikatImpOceny::question() const {
  return lPytanie_->text();
}

bool askKomunikatImpOceny(QWidget* parent, const QString& question) {
  TFoKomunikatImpOceny dialog(parent);
  dialog.setQuestion(question);
  // Anything but acceptance, closing the window included, counts as no.
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace cenzurka
