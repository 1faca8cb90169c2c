#pragma once

#include <QApplication>

namespace cenzurka {

// The hourglass over the whole program while it lives; the normal cursor comes back whatever
// happens.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace cenzurka
