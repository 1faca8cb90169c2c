#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI

namespace cenzurka {

struct CommandContext;

// One command's arguments, defined with CLI11 on app() (no help option of its own:
// cenzurka-cli --help covers every command). A command line that does not fit is a usage error
// in Polish:
// - a value refused by a check that has a reason, or a missing or unknown action: that reason
//   alone (it says what is accepted);
// - an unknown option, a missing value, a missing option that has a reason: the problem, "; "
//   and the command's usage line from the table of commands;
// - anything else (too many or too few arguments, options that exclude each other): the usage
//   line alone.
class CommandParser {
 public:
  explicit CommandParser(std::string_view command);
  // A command of options only may word its usage error itself; that wording stands alone for
  // every problem but a refused value.
  CommandParser(std::string_view command, std::string ownUsage);
  ~CommandParser();
  CommandParser(const CommandParser&) = delete;
  CommandParser& operator=(const CommandParser&) = delete;

  CLI::App& app() { return *app_; }

  // `check`, with `reason(value)` as the usage error when it refuses a value.
  CLI::Validator because(const CLI::Validator& check,
                         std::function<std::string(const std::string&)> reason);
  CLI::Validator because(const CLI::Validator& check, const std::string& reason);
  // Makes `option` required, its absence told as `problem`.
  CLI::Option* require(CLI::Option* option, std::string problem);
  // One of the command's actions (a CLI11 subcommand with its own arguments), exactly one of
  // which comes first; a missing or unknown action is told as `reason`.
  CLI::App* action(const std::string& name, const std::string& reason);

  // Parses `arguments`; false after the usage error was printed.
  bool parse(const std::vector<std::string>& arguments, CommandContext& context);
  // A usage error found after parsing (options that only go together): the problem, when
  // named, and the usage line. Returns the exit code of bad usage.
  int badUsage(CommandContext& context, const std::string& problem = {}) const;

 private:
  std::string explain(const std::vector<std::string>& arguments) const;

  std::unique_ptr<CLI::App> app_;
  std::string usage_;
  bool ownUsage_ = false;
  std::string refusedValue_;  // the reason of the check that refused a value
  std::string noAction_;      // the reason for a missing or unknown action
  std::vector<std::pair<CLI::Option*, std::string>> required_;
};

// Numbers typed in decimal digits only ("010" is ten, "0x10" is refused), from `low` to `high`.
// wholeNumber passes the value on in its plain form, so it goes in transform(), not check().
CLI::Validator wholeNumber(long long low, long long high);
CLI::Validator decimalNumber(double low, double high);
// A word that is not empty.
CLI::Validator notEmpty();
// One of `words`.
CLI::Validator oneOf(const std::vector<std::string_view>& words);

}  // namespace cenzurka
