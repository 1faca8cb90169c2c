#pragma once

#include <QDialog>
#include <chrono>
#include <functional>

namespace cenzurka {

// The borderless start-up window (583 x 387, centred) with the program's picture, a 2-pixel
// frame and the version in its lower right corner.
class SplashWindow : public QDialog {
  Q_OBJECT

 public:
  explicit SplashWindow(QWidget* parent = nullptr);

  // Shows the window and runs the start-up work once it is painted. When the work succeeds the
  // window stays for `showFor` and closes; when it fails (the work has told the user why) it
  // closes at once. Returns what the work returned.
  bool runStartup(const std::function<bool()>& startupWork,
                  std::chrono::milliseconds showFor = std::chrono::milliseconds(3000));

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace cenzurka
