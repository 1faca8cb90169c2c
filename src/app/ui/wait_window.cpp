/*
 * Lays out one window that serves all kinds of waiting. The constructor creates every widget, then
 * shows or hides them by kind, sets the bar ranges and centres the result, so the owner only has
 * to show it. Later calls change the text and the bars, and a press of the button is passed on as
 * a signal; the window itself never stops the operation or closes.
 */
#include "app/ui/wait_window.h"

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/drawn_pictures.h"

namespace cenzurka {

namespace {

constexpr int kPictureSize = 64;

QLabel* pictureLabel(const QString& name, const QPixmap& picture, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setPixmap(picture);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QProgressBar* progressBar(const QString& name, QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(name);
  bar->setTextVisible(false);
  return bar;
}

// A new maximum keeps the position where it fits (a fresh bar starts at 0).
void setBarMaximum(QProgressBar& bar, int maximum) {
  // A negative maximum becomes 0. Qt shows a bar with the range 0 to 0 as a busy indicator without
  // a position.
  maximum = std::max(maximum, 0);
  // A position of 7 under a new maximum of 5 becomes 5; a value below 0 is raised to 0. The range
  // is set before the value, because setValue ignores numbers outside the current range.
  const int position = std::clamp(bar.value(), 0, maximum);
  bar.setRange(0, maximum);
  bar.setValue(position);
}

}  // namespace

TFoWaiting::TFoWaiting(const QString& message, int kind, int firstMaximum, int secondMaximum)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), kind_(kind) {
  setObjectName(QStringLiteral("FoWaiting"));
  setWindowTitle(QStringLiteral("Cenzurka"));
  // Shown, not executed: the operation goes on, but no other command can start in its middle
  // (and free the window that runs it) while pending events are let through.
  setWindowModality(Qt::ApplicationModal);

  lProszeCzekac_ = new QLabel(message, this);
  lProszeCzekac_->setObjectName(QStringLiteral("lProszeCzekac"));
  lProszeCzekac_->setAlignment(Qt::AlignCenter);
  lProszeCzekac_->setWordWrap(true);
  QFont captionFont = lProszeCzekac_->font();
  captionFont.setPointSizeF(captionFont.pointSizeF() * 1.4);
  captionFont.setBold(true);
  lProszeCzekac_->setFont(captionFont);

  imgDrukarka_ = pictureLabel(QStringLiteral("imgDrukarka"), printerPicture(kPictureSize), this);
  imgDane_ = pictureLabel(QStringLiteral("imgDane"), dataPicture(kPictureSize), this);

  btnStop_ = new QPushButton(QStringLiteral("Anuluj"), this);
  btnStop_->setObjectName(QStringLiteral("btnStop"));
  // Enter must not press the button by itself; cancelling takes a deliberate act.
  btnStop_->setAutoDefault(false);
  // Signal to signal: the press is only reported, and the receiver decides what it means.
  connect(btnStop_, &QPushButton::clicked, this, &TFoWaiting::cancelPressed);

  PanProgres_ = new QFrame(this);
  PanProgres_->setObjectName(QStringLiteral("PanProgres"));
  PanProgres_->setFrameShape(QFrame::StyledPanel);
  lDane_ = new QLabel(QStringLiteral("Dane:"), PanProgres_);
  lDane_->setObjectName(QStringLiteral("lDane"));
  pb_dane_ = progressBar(QStringLiteral("pb_dane"), PanProgres_);
  lPostep_ = new QLabel(QStringLiteral("Postęp:"), PanProgres_);
  lPostep_->setObjectName(QStringLiteral("lPostep"));
  pb_postep_ = progressBar(QStringLiteral("pb_postep"), PanProgres_);
  auto* bars = new QGridLayout(PanProgres_);
  bars->addWidget(lDane_, 0, 0);
  bars->addWidget(pb_dane_, 0, 1);
  bars->addWidget(lPostep_, 1, 0);
  bars->addWidget(pb_postep_, 1, 1);
  bars->setColumnStretch(1, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 16, 18, 14);
  layout->setSpacing(12);
  layout->addWidget(lProszeCzekac_);
  layout->addWidget(imgDrukarka_);
  layout->addWidget(imgDane_);
  layout->addWidget(btnStop_, 0, Qt::AlignHCenter);
  layout->addWidget(PanProgres_);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // Keeps the wrapped text from making a narrow, tall window, since the fixed-size layout would
  // otherwise shrink to it.
  lProszeCzekac_->setMinimumWidth(380);

  arrange(firstMaximum, secondMaximum);
  centreOnScreen();
}

// Hidden widgets take no room in a layout, so one layout fits every kind. For kind 1 the panel
// shows only the first bar, for kind 2 both, and for the others the panel is gone.
void TFoWaiting::arrange(int firstMaximum, int secondMaximum) {
  const bool withProgress = kind_ == 1 || kind_ == 2;
  PanProgres_->setVisible(withProgress);
  lPostep_->setVisible(kind_ == 2);
  pb_postep_->setVisible(kind_ == 2);
  imgDrukarka_->setVisible(kind_ == 0);
  imgDane_->setVisible(kind_ != 0);
  // The button and the normal cursor go together: a kind that offers cancelling must not show the
  // hourglass.
  btnStop_->setVisible(keepsNormalCursor(kind_));
  // Qt hides a visible window when its flags change, so this has to run before the window is
  // shown, as it does from the constructor.
  setWindowFlag(Qt::WindowStaysOnTopHint, kind_ == 4);
  setMaxima(firstMaximum, secondMaximum);
}

void TFoWaiting::centreOnScreen() {
  // The layout must first take in what was hidden or shown; otherwise the centring would use an
  // outdated size.
  layout()->activate();
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void TFoWaiting::setMessage(const QString& message) {
  lProszeCzekac_->setText(message);
}

void TFoWaiting::setMaxima(int first, int second) {
  setBarMaximum(*pb_dane_, first);
  // The second bar gets its range even when it is hidden, so callers need not know the kind.
  setBarMaximum(*pb_postep_, second);
}

void TFoWaiting::stepProgress() {
  // Extra steps stay at the maximum: at 10 of 10 another step leaves 10.
  pb_dane_->setValue(std::min(pb_dane_->value() + 1, pb_dane_->maximum()));
}

// Sets only the first bar back and keeps its maximum, so the next round can count again.
void TFoWaiting::resetProgress() {
  pb_dane_->setValue(0);
}

// Escape must not hide the window behind the back of the operation that shows it.
void TFoWaiting::reject() {}

}  // namespace cenzurka
