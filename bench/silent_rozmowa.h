#pragma once

#include <array>
#include <string>

#include "store/rozmowa.h"

namespace cenzurka {

// A wait window nobody sees: benchmarks measure the work, not the drawing.
class SilentWaitWindow : public WaitWindow {
 public:
  void ShowWaitWindow(const std::string&, int, int, int) override {}
  void ShowWaitWindowCancellable(bool, const std::string&, int, int, int) override {}
  void SetWaitMessage(const std::string&) override {}
  void StepWaitProgress() override {}
  void SetWaitMaxima(int, int) override {}
  void ResetWaitProgress() override {}
  void RepaintWaitWindow() override {}
  bool WaitCancelled() override { return false; }
  void CloseWaitWindow() override {}
};

// Answers no and counts messages and questions, which a benchmark run must not produce.
class SilentRozmowa : public Rozmowa {
 public:
  void message(const std::string&, const std::string&, Icon) override { ++messages; }
  Answer ask(const std::string&, const std::string&, Icon, Buttons) override {
    ++messages;
    return Answer::No;
  }
  ReplaceAnswer askReplace(const std::string&, const std::array<std::string, 3>&) override {
    ++messages;
    return {};
  }
  WaitWindow& waitWindow() override { return wait_; }

  int messages = 0;

 private:
  SilentWaitWindow wait_;
};

}  // namespace cenzurka
