/*
 * Stands in for the dialogs and the wait window, so that an import can run with nobody at the
 * screen. Messages and progress calls are dropped, and each question is answered at once with a
 * fixed value.
 */
#pragma once

#include <array>
#include <string>

#include "store/rozmowa.h"

namespace cenzurka::fuzz {

// A user who answers "Nie" to every question and never cancels: imports run to their end.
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

class SilentRozmowa : public Rozmowa {
 public:
  void message(const std::string&, const std::string&, Icon) override {}
  Answer ask(const std::string&, const std::string&, Icon, Buttons) override { return Answer::No; }
  // A value-initialized answer, whatever the three texts offer.
  ReplaceAnswer askReplace(const std::string&, const std::array<std::string, 3>&) override {
    return {};
  }
  WaitWindow& waitWindow() override { return wait_; }

 private:
  // Held by value, so the reference from waitWindow() is valid as long as this object lives.
  SilentWaitWindow wait_;
};

}  // namespace cenzurka::fuzz
