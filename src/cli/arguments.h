#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_rozmowa.h"

namespace cenzurka {

// The command line: global options, then a command and its arguments.
struct Invocation {
  std::optional<std::filesystem::path> dataRoot;
  AnswerPolicy answers = AnswerPolicy::Ask;
  bool help = false;
  std::string command;
  std::vector<std::string> arguments;
};

struct ParsedArguments {
  Invocation invocation;
  std::string error;  // Polish; non-empty when the command line is not usable
};

// The names of the commands (commands.cpp holds their table).
std::vector<std::string_view> commandNames();

// Global options stand before the command; everything after it belongs to the command, so that
// values starting with "-" pass unchanged.
ParsedArguments parseArguments(const std::vector<std::string>& argv);

}  // namespace cenzurka
