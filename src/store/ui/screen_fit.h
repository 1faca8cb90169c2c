#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace cenzurka {

// Room the window manager takes around a window that is not shown yet (title bar and borders).
inline constexpr QMargins kAssumedWindowFrame{8, 32, 8, 8};

// `wanted` made no larger than `available` less the window's `frame`.
QSize sizeWithinScreen(QSize wanted, const QRect& available,
                       const QMargins& frame = kAssumedWindowFrame);

// Resizes the top-level `window` to `wanted`, no larger than the available area (without task
// bars) of the screen it opens on, so that its buttons stay within reach on a small screen. A
// minimum size larger than that area is lowered to it.
void resizeWithinScreen(QWidget& window, QSize wanted);

}  // namespace cenzurka
