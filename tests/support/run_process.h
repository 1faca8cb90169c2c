#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cenzurka::test {

struct ProcessResult {
  int exitCode = -1;  // 128 + signal number when the process was killed
  std::string out;
  std::string err;
};

// Variables set (or replaced) in the child's environment, as name and value.
using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs `program` directly (no shell: arguments pass byte for byte) with `input` as its stdin,
// which is a pipe, never the terminal; the child inherits this environment with `environment`
// applied.
ProcessResult runProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments, std::string_view input = {},
                         const Environment& environment = {});

// The cenzurka-cli built with the tests.
ProcessResult runCli(const std::vector<std::string>& arguments, std::string_view input = {},
                     const Environment& environment = {});

}  // namespace cenzurka::test
