#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

namespace CLI {
class App;
}

namespace cenzurka {

// The files one run of a batch command works on: those named on the command line, then the
// students of each --class UNIT/CLASS and of every class of each --unit UNIT, in that order.
struct BatchFiles {
  std::vector<std::string> named;
  std::vector<std::string> classes;
  std::vector<std::string> units;

  // Adds --class and --unit to `parser`.
  void addOptions(CLI::App& parser);
  // Several files or a class or unit: the output has one "file<TAB>value" line per file.
  bool batch() const { return named.size() > 1 || !classes.empty() || !units.empty(); }
  // Every file in order; false (after a message) when a class or unit is unknown.
  bool collect(CommandContext& context, std::vector<std::string>& files) const;
};

// "file<TAB>value" with the value on one line: a line break inside it is written as a space.
void printBatchLine(CommandContext& context, std::string_view file, std::string_view value);

}  // namespace cenzurka
