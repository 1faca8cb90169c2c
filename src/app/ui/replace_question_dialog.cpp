/*
 * Builds a modal question from three lines of text, a question icon, a tick box and a Yes/No row.
 * The caller runs the dialog, takes the answer from its result code and then reads the tick box,
 * which keeps its state after the dialog closes.
 */
#include "app/ui/replace_question_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

#include "store/ui/dialog_buttons.h"

namespace cenzurka {

TFoKomunikatZastap::TFoKomunikatZastap(const QString& caption, const std::array<QString, 3>& lines,
                                       QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("FoKomunikatZastap"));
  setWindowTitle(caption);
  setModal(true);

  auto* icon = new QLabel(this);
  // The current style gives the size, so the icon matches the one in ordinary message boxes.
  const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(iconSize));
  icon->setAlignment(Qt::AlignTop);

  auto* text = new QVBoxLayout;
  text->setSpacing(2);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto* label = new QLabel(lines[i], this);
    // Object names count from 1: Label1, Label2, Label3.
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    text->addWidget(label);
  }
  auto* top = new QHBoxLayout;
  top->setSpacing(14);
  top->addWidget(icon);
  top->addLayout(text, 1);

  chcbPowtarzajAkcje_ =
      new QCheckBox(QStringLiteral("Powtarzaj wybraną teraz akcję dla następnych pytań"), this);
  chcbPowtarzajAkcje_->setObjectName(QStringLiteral("chcbPowtarzajAkcje"));

  auto* buttons = confirmCancelRow(
      this, QStringLiteral("&Tak"), "btnTak", [this] { accept(); }, QStringLiteral("&Nie"),
      "btnNie");

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 12);
  layout->setSpacing(12);
  layout->addLayout(top);
  layout->addWidget(chcbPowtarzajAkcje_);
  layout->addLayout(buttons);
  // The window follows its contents and cannot be resized by hand, so long lines widen it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TFoKomunikatZastap::repeat() const {
  return chcbPowtarzajAkcje_->isChecked();
}

}  // namespace cenzurka
