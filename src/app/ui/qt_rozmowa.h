#pragma once

#include "store/rozmowa.h"
#include "app/ui/qt_wait_window.h"

namespace cenzurka {

// The conversation port of the desktop program: modal message boxes with Polish buttons over the
// active window, the replace question TFoKomunikatZastap and the wait window TFoWaiting.
class QtRozmowa : public Rozmowa {
 public:
  void message(const std::string& text, const std::string& caption, Icon icon) override;
  Answer ask(const std::string& text, const std::string& caption, Icon icon,
             Buttons buttons) override;
  ReplaceAnswer askReplace(const std::string& caption,
                           const std::array<std::string, 3>& lines) override;
  WaitWindow& waitWindow() override { return waitWindow_; }

 private:
  QtWaitWindow waitWindow_;
};

}  // namespace cenzurka
