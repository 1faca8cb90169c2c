#pragma once

#include <array>
#include <string>

namespace cenzurka {

enum class Icon { None, Information, Warning, Error, Question };
// YesNoDefaultNo: Tak/Nie with "Nie" preselected, for questions whose Yes destroys data.
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, YesNoDefaultNo };
enum class Answer { Ok, Cancel, Yes, No };

// The wait window of long operations (TFoWaiting). Kinds 0-6 arrange it as the main window's
// wait window does; a headless implementation may only report progress.
class WaitWindow {
 public:
  virtual ~WaitWindow() = default;

  virtual void ShowWaitWindow(const std::string& message, int kind, int firstMaximum,
                              int secondMaximum) = 0;
  virtual void ShowWaitWindowCancellable(bool cancelled, const std::string& message, int kind,
                                         int firstMaximum, int secondMaximum) = 0;
  virtual void SetWaitMessage(const std::string& message) = 0;
  virtual void StepWaitProgress() = 0;
  virtual void SetWaitMaxima(int first, int second) = 0;
  virtual void ResetWaitProgress() = 0;
  virtual void RepaintWaitWindow() = 0;
  virtual bool WaitCancelled() = 0;
  virtual void CloseWaitWindow() = 0;
};

// Closes the wait window when the operation that showed it ends, also on an error.
class WaitWindowGuard {
 public:
  explicit WaitWindowGuard(WaitWindow& window) : window_(window) {}
  ~WaitWindowGuard() { window_.CloseWaitWindow(); }
  WaitWindowGuard(const WaitWindowGuard&) = delete;
  WaitWindowGuard& operator=(const WaitWindowGuard&) = delete;

 private:
  WaitWindow& window_;
};

struct ReplaceAnswer {
  bool replace = false;
  bool repeat = false;  // "Powtarzaj wybraną teraz akcję dla następnych pytań" was ticked
};

// The one way the core talks to the user: message boxes with exact Polish texts, questions, the
// replace question (TFoKomunikatZastap) and the wait window.
class Rozmowa {
 public:
  virtual ~Rozmowa() = default;

  virtual void message(const std::string& text, const std::string& caption, Icon icon) = 0;
  virtual Answer ask(const std::string& text, const std::string& caption, Icon icon,
                     Buttons buttons) = 0;
  virtual ReplaceAnswer askReplace(const std::string& caption,
                                   const std::array<std::string, 3>& lines) = 0;
  virtual WaitWindow& waitWindow() = 0;
};

// Default lines of the replace question.
inline const std::array<std::string, 3> kReplaceOlderFileLines = {
    "Importowany plik jest starszy niż plik, który znajduje się",
    "w programie Cenzurka. Czy zastapić istniejący plik", "jego starszą wersją?"};

}  // namespace cenzurka
