#pragma once

#include <memory>

#include "store/rozmowa.h"
#include "app/ui/wait_window.h"

namespace cenzurka {

// The wait window operations over the single TFoWaiting: at most one window exists, shown
// without blocking, and every call that repaints lets pending events run so that the program
// stays alive and "Anuluj" can be pressed while the operation works on.
class QtWaitWindow : public WaitWindow {
 public:
  QtWaitWindow() = default;
  ~QtWaitWindow() override;
  QtWaitWindow(const QtWaitWindow&) = delete;
  QtWaitWindow& operator=(const QtWaitWindow&) = delete;

  void ShowWaitWindow(const std::string& message, int kind, int firstMaximum,
                      int secondMaximum) override;
  void ShowWaitWindowCancellable(bool cancelled, const std::string& message, int kind,
                                 int firstMaximum, int secondMaximum) override;
  void SetWaitMessage(const std::string& message) override;
  void StepWaitProgress() override;
  void SetWaitMaxima(int first, int second) override;
  void ResetWaitProgress() override;
  void RepaintWaitWindow() override;
  bool WaitCancelled() override { return cancelled_; }
  void CloseWaitWindow() override;

  // The window while one is shown, otherwise null.
  TFoWaiting* window() const { return window_.get(); }

 private:
  void onCancelPressed();
  void setBusyCursor();
  void restoreCursor();

  std::unique_ptr<TFoWaiting> window_;
  bool cancelled_ = false;
  bool busyCursor_ = false;
};

}  // namespace cenzurka
