/*
 * Carries the program's messages, questions and wait window over to a terminal. Messages and
 * questions are flattened to one line and written to the error stream; a question is answered by
 * the policy, by "no" when nobody can be asked, or by a line read from the input. The progress
 * line shares the screen with them, so each message or question first erases it and has it redrawn
 * afterwards. The wait window remembers the last line it wrote and stays silent when there is no
 * progress terminal.
 */
#include "cli/cli_rozmowa.h"

#include <algorithm>
#include <cctype>
#include <istream>
#include <optional>
#include <ostream>

namespace cenzurka {

namespace {

constexpr int kBarWidth = 30;

// Message boxes may break their text over lines; on the terminal each message is one line.
std::string oneLine(const std::string& caption, const std::string& text) {
  std::string line = caption.empty() ? text : caption + ": " + text;
  std::string result;
  result.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\r' || line[i] == '\n') {
      // "\r\n" counts as one break, so "a\r\nb" becomes "a b" with a single space.
      if (line[i] == '\r' && i + 1 < line.size() && line[i + 1] == '\n') {
        ++i;
      }
      result += ' ';
    } else {
      result += line[i];
    }
  }
  return result;
}

std::string lowerAscii(std::string text) {
  // The unsigned char matters: std::tolower is undefined for negative values, which the bytes of
  // Polish letters in UTF-8 would give where char is signed.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Expects text already trimmed and in lower case, as readAnswer returns it.
bool isYes(const std::string& answer) {
  return answer == "t" || answer == "tak";
}
bool isNo(const std::string& answer) {
  return answer == "n" || answer == "nie";
}

constexpr const char* kNoTerminalNote =
    " n (brak terminala, przyjęto odpowiedź „nie”; --yes odpowiada „tak”)";

}  // namespace

void CliWaitWindow::ShowWaitWindow(const std::string& message, int kind, int firstMaximum,
                                   int /*secondMaximum*/) {
  shown_ = true;
  message_ = message;
  withBar_ = kind == 1 || kind == 2;
  position_ = 0;
  maximum_ = firstMaximum;
  // Forgetting the last line makes the following draw write even if the new text equals the old
  // one.
  lastLine_.clear();
  draw();
}

void CliWaitWindow::ShowWaitWindowCancellable(bool cancelled, const std::string& message, int kind,
                                              int firstMaximum, int secondMaximum) {
  ShowWaitWindow(message, kind, firstMaximum, secondMaximum);
  cancelled_ = cancelled;
}

void CliWaitWindow::SetWaitMessage(const std::string& message) {
  message_ = message;
  draw();
}

void CliWaitWindow::StepWaitProgress() {
  ++position_;
  draw();
}

void CliWaitWindow::SetWaitMaxima(int first, int /*second*/) {
  maximum_ = first;
  draw();
}

void CliWaitWindow::ResetWaitProgress() {
  position_ = 0;
  draw();
}

void CliWaitWindow::RepaintWaitWindow() {
  draw();
}

void CliWaitWindow::CloseWaitWindow() {
  // Must come before lastLine_ is cleared, because clearLine erases the screen only when it knows
  // of a drawn line.
  clearLine();
  shown_ = false;
  lastLine_.clear();
}

void CliWaitWindow::clearLine() {
  if (terminal_ != nullptr && !lastLine_.empty()) {
    *terminal_ << "\r\033[K" << std::flush;
    // Without this, the redraw after a message would find the line unchanged and leave it missing
    // from the screen.
    lastLine_.clear();
  }
}

void CliWaitWindow::draw() {
  if (terminal_ == nullptr || !shown_) {
    return;
  }
  std::string line = oneLine({}, message_);
  if (withBar_) {
    // At position 15 of 40 this gives 15 * 30 / 40 = 11 filled cells and 19 dots. Steps past the
    // maximum are clamped, and a maximum of 0 shows an empty bar with 0/0 instead of dividing by
    // zero.
    const int done = maximum_ > 0 ? std::clamp(position_, 0, maximum_) : 0;
    const int cells = maximum_ > 0 ? done * kBarWidth / maximum_ : 0;
    line += " [" + std::string(static_cast<std::size_t>(cells), '#') +
            std::string(static_cast<std::size_t>(kBarWidth - cells), '.') + "] " +
            std::to_string(done) + "/" + std::to_string(std::max(maximum_, 0));
  }
  // Steps come by the thousand; only a changed line is worth writing.
  if (line == lastLine_) {
    return;
  }
  *terminal_ << "\r\033[K" << line << std::flush;
  lastLine_ = line;
}

CliRozmowa::CliRozmowa(AnswerPolicy policy, std::istream& in, std::ostream& err, bool interactive,
                       std::ostream* progressTerminal)
    : policy_(policy),
      in_(in),
      err_(err),
      interactive_(interactive),
      waitWindow_(progressTerminal) {}

void CliRozmowa::message(const std::string& text, const std::string& caption, Icon /*icon*/) {
  waitWindow_.clearLine();
  err_ << oneLine(caption, text) << '\n' << std::flush;
  waitWindow_.RepaintWaitWindow();
}

Answer CliRozmowa::ask(const std::string& text, const std::string& caption, Icon icon,
                       Buttons buttons) {
  // With a single button there is nothing to decide, so the question is shown as a message and the
  // input is not read.
  if (buttons == Buttons::Ok) {
    message(text, caption, icon);
    return Answer::Ok;
  }
  const Answer yes = buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
  const Answer no = buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
  const bool withCancel = buttons == Buttons::YesNoCancel;
  const std::string question = oneLine(caption, text) + (withCancel ? " [t/n/a]" : " [t/n]");

  waitWindow_.clearLine();
  // "No" is the starting value, so --no, a missing terminal and the end of input all lead to it.
  // For OkCancel it means Cancel; for YesNoCancel it means No, and Cancel has to be typed.
  Answer answer = no;
  if (policy_ == AnswerPolicy::Yes) {
    err_ << question << " t (--yes)\n";
    answer = yes;
  } else if (policy_ == AnswerPolicy::No) {
    err_ << question << " n (--no)\n";
  } else if (!interactive_) {
    err_ << question << kNoTerminalNote << '\n';
  } else {
    // An unknown or empty answer repeats the question. The end of input has to leave the loop,
    // otherwise it would ask forever.
    for (;;) {
      const std::optional<std::string> typed = readAnswer(question + " ");
      if (!typed || isNo(*typed)) {
        break;
      }
      if (isYes(*typed)) {
        answer = yes;
        break;
      }
      if (withCancel && (*typed == "a" || *typed == "anuluj")) {
        answer = Answer::Cancel;
        break;
      }
    }
  }
  err_ << std::flush;
  waitWindow_.RepaintWaitWindow();
  return answer;
}

ReplaceAnswer CliRozmowa::askReplace(const std::string& caption,
                                     const std::array<std::string, 3>& lines) {
  const std::string question = oneLine(caption, lines[0] + " " + lines[1] + " " + lines[2]);

  waitWindow_.clearLine();
  ReplaceAnswer answer;
  if (policy_ == AnswerPolicy::Yes) {
    err_ << question << " [t/n] t (--yes)\n";
    answer.replace = true;
  } else if (policy_ == AnswerPolicy::No) {
    err_ << question << " [t/n] n (--no)\n";
  } else if (!interactive_) {
    err_ << question << " [t/n]" << kNoTerminalNote << '\n';
  } else {
    for (;;) {
      const std::optional<std::string> typed =
          readAnswer(question + " [t/n; tt/nn - tak samo dla następnych pytań] ");
      if (!typed) {
        break;
      }
      if (isYes(*typed) || *typed == "tt") {
        // The second value carries the choice over to the following questions: "t" gives {true,
        // false}, "tt" gives {true, true}.
        answer = {true, *typed == "tt"};
        break;
      }
      if (isNo(*typed) || *typed == "nn") {
        answer = {false, *typed == "nn"};
        break;
      }
    }
  }
  err_ << std::flush;
  waitWindow_.RepaintWaitWindow();
  return answer;
}

std::optional<std::string> CliRozmowa::readAnswer(const std::string& prompt) {
  err_ << prompt << std::flush;
  std::string line;
  if (!std::getline(in_, line)) {
    // Ends the prompt's line, as no typed Enter has done so.
    err_ << '\n';
    return std::nullopt;
  }
  // The "\r" is trimmed for input with Windows line ends: " Tak \r" becomes "tak". A blank line
  // returns an empty string, which differs from the nullopt of ended input and makes the callers
  // ask again.
  const auto first = line.find_first_not_of(" \t\r");
  const auto last = line.find_last_not_of(" \t\r");
  return first == std::string::npos ? std::string()
                                    : lowerAscii(line.substr(first, last - first + 1));
}

}  // namespace cenzurka
