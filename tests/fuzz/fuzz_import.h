#pragma once

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/import_run.h"
#include "fuzz_scratch.h"
#include "store/atomic_file.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/xml_parser.h"

namespace cenzurka::fuzz {

// The wait window of the students: with `cancels`, the user presses "Anuluj" as soon as it
// shows, so an import gets through reading and checking the whole file and stops before the
// first student; without, the import runs to its end.
class QuietWait : public WaitWindow {
 public:
  explicit QuietWait(bool cancels) : cancels_(cancels) {}
  void ShowWaitWindow(const std::string&, int, int, int) override {}
  void ShowWaitWindowCancellable(bool, const std::string&, int, int, int) override {}
  void SetWaitMessage(const std::string&) override {}
  void StepWaitProgress() override {}
  void SetWaitMaxima(int, int) override {}
  void ResetWaitProgress() override {}
  void RepaintWaitWindow() override {}
  bool WaitCancelled() override { return cancels_; }
  void CloseWaitWindow() override {}

 private:
  bool cancels_;
};

// Answers "Nie" to every question and keeps every existing student.
class QuietRozmowa : public Rozmowa {
 public:
  explicit QuietRozmowa(bool cancelsTheWait) : wait_(cancelsTheWait) {}
  void message(const std::string&, const std::string&, Icon) override {}
  Answer ask(const std::string&, const std::string&, Icon, Buttons) override { return Answer::No; }
  ReplaceAnswer askReplace(const std::string&, const std::array<std::string, 3>&) override {
    return {};
  }
  WaitWindow& waitWindow() override { return wait_; }

 private:
  QuietWait wait_;
};

// Every question answered at once: the declension dialog cancelled, the defaults otherwise.
class DefaultAnswers : public PytaniaImportu {
 public:
  std::string rodzajJednostki(const std::string&) override { return "Inna"; }
  std::optional<std::vector<DeclensionRow>> podajOdmiane(
      const std::vector<DeclensionRow>&) override {
    return std::nullopt;
  }
  std::string nazwaPlacowki(const std::string& code) override { return code; }
  int poziomKlasy() override { return 3; }
  std::optional<NowaJednostka> nowaJednostka() override { return NowaJednostka{"J", "Inna"}; }
};

// A fresh data root in the scratch folder with an empty świadectwa, and the input written as
// `name` beside it.
inline std::filesystem::path prepareImport(std::string_view name, std::string_view bytes) {
  namespace fs = std::filesystem;
  const fs::path root = scratchFolder() / "dane";
  fs::remove_all(root);
  fs::create_directories(root / fsPath(kSwiadectwa));
  setDataRoot(root);
  const fs::path file = scratchFolder() / fsPath(name);
  if (!writeFileAtomically(file, bytes)) {
    std::abort();
  }
  return file;
}

// A refused file leaves świadectwa as it was: empty.
inline void requireNothingWritten() {
  std::error_code error;
  if (!std::filesystem::is_empty(underDataRoot(kSwiadectwa), error) || error) {
    std::abort();
  }
}

// Whatever an import wrote is a student document that loads.
inline void requireReadableStudents() {
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(underDataRoot(kSwiadectwa))) {
    TXMLParser document;
    if (entry.path().extension() == ".xml" && !document.load(entry.path())) {
      std::abort();
    }
  }
}

}  // namespace cenzurka::fuzz
