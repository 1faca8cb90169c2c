#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "store/rozmowa.h"

namespace cenzurka {

// How questions are answered without windows.
enum class AnswerPolicy {
  Ask,  // on the terminal when stdin is one, otherwise "no"
  Yes,  // --yes
  No,   // --no
};

// Progress of long operations as a one-line bar on a terminal; silent when `terminal` is null,
// so that redirected output stays clean.
class CliWaitWindow : public WaitWindow {
 public:
  explicit CliWaitWindow(std::ostream* terminal) : terminal_(terminal) {}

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

  // Takes the bar off its line so that a message can be printed; the next draw restores it.
  void clearLine();

 private:
  void draw();

  std::ostream* terminal_;
  bool shown_ = false;
  bool cancelled_ = false;
  bool withBar_ = false;
  std::string message_;
  int position_ = 0;
  int maximum_ = 0;
  std::string lastLine_;
};

// Messages go to the error stream as "caption: text"; questions are answered by the policy.
class CliRozmowa : public Rozmowa {
 public:
  // `in` is read only when `interactive` (stdin is a terminal) and the policy is Ask.
  CliRozmowa(AnswerPolicy policy, std::istream& in, std::ostream& err, bool interactive,
             std::ostream* progressTerminal);

  void message(const std::string& text, const std::string& caption, Icon icon) override;
  Answer ask(const std::string& text, const std::string& caption, Icon icon,
             Buttons buttons) override;
  ReplaceAnswer askReplace(const std::string& caption,
                           const std::array<std::string, 3>& lines) override;
  WaitWindow& waitWindow() override { return waitWindow_; }

 private:
  // The trimmed, lower-cased line typed; none at the end of input.
  std::optional<std::string> readAnswer(const std::string& prompt);

  AnswerPolicy policy_;
  std::istream& in_;
  std::ostream& err_;
  bool interactive_;
  CliWaitWindow waitWindow_;
};

}  // namespace cenzurka
