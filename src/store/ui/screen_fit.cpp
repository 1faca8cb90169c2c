/*
 * Shrinks a wanted window size to the room its screen leaves inside the window's frame, and
 * applies it.
 */
#include "store/ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace cenzurka {

QSize sizeWithinScreen(QSize wanted, const QRect& available, const QMargins& frame) {
  // An area of 1024x768 less the assumed frame leaves 1008x728. The floor of 1x1 keeps the size
  // valid when the frame exceeds the area.
  const QSize room = available.marginsRemoved(frame).size().expandedTo(QSize(1, 1));
  return wanted.boundedTo(room);
}

void resizeWithinScreen(QWidget& window, QSize wanted) {
  const QScreen* screen = window.screen();
  if (screen == nullptr)
    screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    window.resize(wanted);
    return;
  }
  // A window already shown knows its real frame.
  QMargins frame = kAssumedWindowFrame;
  if (const QWindow* handle = window.windowHandle(); handle != nullptr && handle->isVisible())
    frame = handle->frameMargins();
  const QSize fitted = sizeWithinScreen(wanted, screen->availableGeometry(), frame);
  // Lowered first, since resize() won't go below the minimum size.
  if (window.minimumWidth() > fitted.width() || window.minimumHeight() > fitted.height())
    window.setMinimumSize(window.minimumSize().boundedTo(fitted));
  window.resize(fitted);
}

}  // namespace cenzurka
