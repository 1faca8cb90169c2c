#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "printing/print_job.h"

namespace cenzurka {

// The print settings of the printing view as command-line options, shared by the commands
// that print. The settings start from cenzurka.ini; every option overrides one of them.
class PrintSettingsArguments {
 public:
  explicit PrintSettingsArguments(PrintJobSettings& settings);

  // Whether arguments[i] is a print setting; `i` then stands on its last word (the value, when
  // it takes one). `error` gets the reason when its value is wrong or missing.
  bool take(const std::vector<std::string>& arguments, std::size_t& i, std::string& error);

 private:
  PrintJobSettings& settings_;
  bool landscapeGiven_ = false;
};

// The usage text of those options.
extern const char* const kPrintSettingsUsage;

}  // namespace cenzurka
