/*
 * Keeps one wait window alive while a long operation runs in the same thread. The operation shows
 * the window, changes its text and progress, polls the cancel flag and closes it; repainting also
 * drains pending events, which is how a press of the button gets through. The hourglass is tracked
 * apart from the window.
 */
#include "app/ui/qt_wait_window.h"

#include <QApplication>
#include <QString>

namespace cenzurka {

QtWaitWindow::~QtWaitWindow() {
  CloseWaitWindow();
}

void QtWaitWindow::ShowWaitWindow(const std::string& message, int kind, int firstMaximum,
                                  int secondMaximum) {
  CloseWaitWindow();
  // Cleared before the first paint, because that paint already lets a press through. Closing
  // leaves the flag alone, so it can still be read afterwards.
  cancelled_ = false;
  window_ = std::make_unique<TFoWaiting>(QString::fromStdString(message), kind, firstMaximum,
                                         secondMaximum);
  // The window is also the context object, so the connection ends with it.
  QObject::connect(window_.get(), &TFoWaiting::cancelPressed, window_.get(),
                   [this] { onCancelPressed(); });
  if (!TFoWaiting::keepsNormalCursor(kind)) {
    setBusyCursor();
  }
  window_->show();
  RepaintWaitWindow();
}

void QtWaitWindow::ShowWaitWindowCancellable(bool cancelled, const std::string& message, int kind,
                                             int firstMaximum, int secondMaximum) {
  ShowWaitWindow(message, kind, firstMaximum, secondMaximum);
  // A press of Stop while the window was first painted counts.
  cancelled_ = cancelled_ || cancelled;
}

void QtWaitWindow::SetWaitMessage(const std::string& message) {
  if (window_) {
    window_->setMessage(QString::fromStdString(message));
  }
  RepaintWaitWindow();
}

void QtWaitWindow::StepWaitProgress() {
  if (window_) {
    window_->stepProgress();
  }
  RepaintWaitWindow();
}

// Only the bars change here; pending events are not processed.
void QtWaitWindow::SetWaitMaxima(int first, int second) {
  if (window_) {
    window_->setMaxima(first, second);
  }
}

void QtWaitWindow::ResetWaitProgress() {
  if (window_) {
    window_->resetProgress();
  }
}

void QtWaitWindow::RepaintWaitWindow() {
  if (window_) {
    window_->repaint();
    QCoreApplication::processEvents();
  }
}

void QtWaitWindow::CloseWaitWindow() {
  restoreCursor();
  window_.reset();
}

void QtWaitWindow::onCancelPressed() {
  // The hourglass shows that the press was taken, since the operation stops only when it next
  // looks at the flag.
  setBusyCursor();
  QCoreApplication::processEvents();
  cancelled_ = true;
}

// The flag allows at most one push, so one restore matches it and cursors set by others stay on
// Qt's stack.
void QtWaitWindow::setBusyCursor() {
  if (!busyCursor_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    busyCursor_ = true;
  }
}

void QtWaitWindow::restoreCursor() {
  if (busyCursor_) {
    QApplication::restoreOverrideCursor();
    busyCursor_ = false;
  }
}

}  // namespace cenzurka
