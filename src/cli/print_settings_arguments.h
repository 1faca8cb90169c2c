#pragma once

#include <string>

#include "printing/print_job.h"

namespace CLI {
class Option;
}

namespace cenzurka {

class CommandParser;

// The print settings of the printing view as command-line options, shared by the commands
// that print. The settings start from cenzurka.ini; every option given overrides one of them.
class PrintSettingsArguments {
 public:
  // Adds the options to `parser`; `settings` gets what cenzurka.ini holds.
  PrintSettingsArguments(CommandParser& parser, PrintJobSettings& settings);

  // After parsing: the options that depend on others (A3 also turns the print to landscape,
  // as in the printing view, unless an orientation was given).
  void apply();

 private:
  PrintJobSettings& settings_;
  bool byPages_ = false;
  std::string paper_;
  std::string font_;
  bool noFont_ = false;
  const CLI::Option* byPagesOption_ = nullptr;
  const CLI::Option* landscapeOption_ = nullptr;
  const CLI::Option* fontOption_ = nullptr;
};

}  // namespace cenzurka
