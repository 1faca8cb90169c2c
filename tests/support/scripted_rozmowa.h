#pragma once

#include <array>
#include <deque>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "store/rozmowa.h"

namespace cenzurka::test {

struct RecordedMessage {
  std::string text;
  std::string caption;
  Icon icon = Icon::None;
  bool operator==(const RecordedMessage&) const = default;
};

struct RecordedQuestion {
  std::string text;
  std::string caption;
  Icon icon = Icon::None;
  Buttons buttons = Buttons::Ok;
  bool operator==(const RecordedQuestion&) const = default;
};

struct RecordedReplace {
  std::string caption;
  std::array<std::string, 3> lines;
  bool operator==(const RecordedReplace&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RecordedMessage& message);
std::ostream& operator<<(std::ostream& out, const RecordedQuestion& question);
std::ostream& operator<<(std::ostream& out, const RecordedReplace& question);

// Records every call of the wait window; `cancelled` is the flag WaitCancelled returns, preset by
// ShowWaitWindowCancellable as the real window does.
class ScriptedWaitWindow : public WaitWindow {
 public:
  struct Shown {
    std::string message;
    int kind = 0;
    int firstMaximum = 0;
    int secondMaximum = 0;
    bool operator==(const Shown&) const = default;
  };

  void ShowWaitWindow(const std::string& message, int kind, int firstMaximum,
                      int secondMaximum) override;
  void ShowWaitWindowCancellable(bool cancelled, const std::string& message, int kind,
                                 int firstMaximum, int secondMaximum) override;
  void SetWaitMessage(const std::string& message) override;
  void StepWaitProgress() override;
  void SetWaitMaxima(int first, int second) override;
  void ResetWaitProgress() override;
  void RepaintWaitWindow() override {}
  bool WaitCancelled() override;
  void CloseWaitWindow() override;

  bool isShown() const { return isShown_; }

  std::vector<Shown> shown;
  std::vector<std::string> messages;  // SetWaitMessage
  std::vector<std::pair<int, int>> maxima;
  int steps = 0;
  int resets = 0;
  int closed = 0;
  bool cancelled = false;
  // The user presses "Anuluj" once this many steps have been made (0: as soon as it shows).
  std::optional<int> cancelAfterSteps;

 private:
  bool isShown_ = false;
};

// Answers from scripted queues (the default once a queue is empty) and records every message
// and question, so that a test asserts the exact Polish texts.
class ScriptedRozmowa : public Rozmowa {
 public:
  void message(const std::string& text, const std::string& caption, Icon icon) override;
  Answer ask(const std::string& text, const std::string& caption, Icon icon,
             Buttons buttons) override;
  ReplaceAnswer askReplace(const std::string& caption,
                           const std::array<std::string, 3>& lines) override;
  WaitWindow& waitWindow() override { return wait; }

  std::vector<std::string> messageTexts() const;

  std::vector<RecordedMessage> messages;
  std::vector<RecordedQuestion> questions;
  std::vector<RecordedReplace> replaceQuestions;

  std::deque<Answer> answers;
  Answer defaultAnswer = Answer::No;
  std::deque<ReplaceAnswer> replaceAnswers;
  ReplaceAnswer defaultReplaceAnswer;

  ScriptedWaitWindow wait;
};

}  // namespace cenzurka::test
