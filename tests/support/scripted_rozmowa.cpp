/*
 * Test doubles for the program's dialogs and its wait window. A call is noted in a public list or
 * counter, and replies come from queues and defaults that the test sets beforehand, so no call
 * waits for a user. The stream operators write recorded entries in a readable form, with
 * enumerators by name.
 */
#include "support/scripted_rozmowa.h"

namespace cenzurka::test {

namespace {

const char* iconName(Icon icon) {
  switch (icon) {
    case Icon::None:
      return "None";
    case Icon::Information:
      return "Information";
    case Icon::Warning:
      return "Warning";
    case Icon::Error:
      return "Error";
    case Icon::Question:
      return "Question";
  }
  // Reached only by a value outside the enumerators; without a default label, compilers can warn
  // when an enumerator has no case.
  return "?";
}

const char* buttonsName(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return "Ok";
    case Buttons::OkCancel:
      return "OkCancel";
    case Buttons::YesNo:
      return "YesNo";
    case Buttons::YesNoCancel:
      return "YesNoCancel";
    case Buttons::YesNoDefaultNo:
      return "YesNoDefaultNo";
  }
  return "?";
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const RecordedMessage& message) {
  return out << "{\"" << message.text << "\", \"" << message.caption << "\", "
             << iconName(message.icon) << '}';
}

std::ostream& operator<<(std::ostream& out, const RecordedQuestion& question) {
  return out << "{\"" << question.text << "\", \"" << question.caption << "\", "
             << iconName(question.icon) << ", " << buttonsName(question.buttons) << '}';
}

std::ostream& operator<<(std::ostream& out, const RecordedReplace& question) {
  return out << "{\"" << question.caption << "\", \"" << question.lines[0] << "\", \""
             << question.lines[1] << "\", \"" << question.lines[2] << "\"}";
}

// Leaves cancelled as it was, so a flag set during an earlier window still holds here; only the
// cancellable variant presets it.
void ScriptedWaitWindow::ShowWaitWindow(const std::string& message, int kind, int firstMaximum,
                                        int secondMaximum) {
  shown.push_back({message, kind, firstMaximum, secondMaximum});
  isShown_ = true;
}

void ScriptedWaitWindow::ShowWaitWindowCancellable(bool preset, const std::string& message,
                                                   int kind, int firstMaximum, int secondMaximum) {
  ShowWaitWindow(message, kind, firstMaximum, secondMaximum);
  cancelled = preset;
}

void ScriptedWaitWindow::SetWaitMessage(const std::string& message) {
  messages.push_back(message);
}

// The count runs over the whole life of the object: neither showing a window nor ResetWaitProgress
// sets it back.
void ScriptedWaitWindow::StepWaitProgress() {
  ++steps;
}

void ScriptedWaitWindow::SetWaitMaxima(int first, int second) {
  maxima.emplace_back(first, second);
}

void ScriptedWaitWindow::ResetWaitProgress() {
  ++resets;
}

bool ScriptedWaitWindow::WaitCancelled() {
  // Cancelling happens when the code under test asks, not when it steps. With cancelAfterSteps at
  // 3, a query after two steps leaves the flag alone and one after three sets it; it then stays
  // set until the next preset or until the test clears it.
  if (cancelAfterSteps && steps >= *cancelAfterSteps) {
    cancelled = true;
  }
  return cancelled;
}

void ScriptedWaitWindow::CloseWaitWindow() {
  // Counts a close even when no window is shown, so a test can notice a surplus call.
  ++closed;
  isShown_ = false;
}

void ScriptedRozmowa::message(const std::string& text, const std::string& caption, Icon icon) {
  messages.push_back({text, caption, icon});
}

Answer ScriptedRozmowa::ask(const std::string& text, const std::string& caption, Icon icon,
                            Buttons buttons) {
  // The question is recorded before an answer is chosen, so it is listed whether the reply is
  // scripted or the default.
  questions.push_back({text, caption, icon, buttons});
  if (answers.empty()) {
    return defaultAnswer;
  }
  // Answers are handed out strictly in order, whatever the question says; one extra question in
  // the tested code shifts all later replies. askReplace has its own queue and does not disturb
  // this one.
  const Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

ReplaceAnswer ScriptedRozmowa::askReplace(const std::string& caption,
                                          const std::array<std::string, 3>& lines) {
  replaceQuestions.push_back({caption, lines});
  if (replaceAnswers.empty()) {
    return defaultReplaceAnswer;
  }
  const ReplaceAnswer answer = replaceAnswers.front();
  replaceAnswers.pop_front();
  return answer;
}

// Covers messages only, in the order they came; the texts given to ask and askReplace are not
// included.
std::vector<std::string> ScriptedRozmowa::messageTexts() const {
  std::vector<std::string> texts;
  for (const RecordedMessage& message : messages) {
    texts.push_back(message.text);
  }
  return texts;
}

}  // namespace cenzurka::test
