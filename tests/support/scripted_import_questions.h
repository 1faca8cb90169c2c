#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/import_run.h"
#include "store/school_kinds.h"

namespace cenzurka::test {

// Answers the imports' questions from preset values and records what each was asked.
class ScriptedPytaniaImportu : public PytaniaImportu {
 public:
  std::string rodzajJednostki(const std::string& unit) override {
    kindAskedFor.push_back(unit);
    return kind;
  }

  // Confirms the rows with the locatives of `locatives` typed in (the others as offered), or
  // cancels when `cancelDeclension` is set.
  std::optional<std::vector<DeclensionRow>> podajOdmiane(
      const std::vector<DeclensionRow>& rows) override {
    declensionShown.push_back(rows);
    if (cancelDeclension) {
      return std::nullopt;
    }
    std::vector<DeclensionRow> typed = rows;
    for (DeclensionRow& row : typed) {
      if (const auto found = locatives.find(row.name); found != locatives.end()) {
        row.locative = found->second;
      }
    }
    return typed;
  }

  std::string nazwaPlacowki(const std::string& code) override {
    codesAsked.push_back(code);
    const auto found = unitNames.find(code);
    return found != unitNames.end() ? found->second : code;
  }

  int poziomKlasy() override {
    ++levelAsked;
    return level;
  }

  std::optional<NowaJednostka> nowaJednostka() override {
    ++newUnitAsked;
    return newUnit;
  }

  std::string kind = std::string(kSchoolKinds.back());
  std::vector<std::string> kindAskedFor;
  std::map<std::string, std::string> locatives;
  bool cancelDeclension = false;
  std::vector<std::vector<DeclensionRow>> declensionShown;
  std::map<std::string, std::string> unitNames;  // QNT code -> name typed; the code when absent
  std::vector<std::string> codesAsked;
  int level = 3;
  int levelAsked = 0;
  std::optional<NowaJednostka> newUnit;
  int newUnitAsked = 0;
};

}  // namespace cenzurka::test
