#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cenzurka::test {

struct ProcessResult {
  int exitCode = -1;  // 128 + signal number when the process was killed
  std::string out;
  std::string err;
};

// Runs `program` directly (no shell: arguments pass byte for byte) with `input` as its stdin,
// which is a pipe, never the terminal.
ProcessResult runProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments, std::string_view input = {});

// The cenzurka-cli built with the tests.
ProcessResult runCli(const std::vector<std::string>& arguments, std::string_view input = {});

}  // namespace cenzurka::test
