/*
 * Turns the words after a command's name into typed options with CLI11 and replaces the library's
 * errors with one Polish sentence. A command defines its arguments on the parser first, with
 * because(), require() and action() recording the wording for particular failures, and then calls
 * parse(). Validators run inside that call and leave their reason in the parser, where explain()
 * picks it up after the exception. What explain() chooses goes to the free badUsage(), which
 * prints it. The validator factories at the end are independent of any parser.
 */
#include "cli/command_parser.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <system_error>
#include <type_traits>

#include "cli/commands.h"

namespace cenzurka {

namespace {

// The option `name` of `app` or of one of its sub-actions.
const CLI::Option* findOption(const CLI::App& app, const std::string& name) {
  if (const CLI::Option* option = app.get_option_no_throw(name)) {
    return option;
  }
  // The filter accepts every action because get_subcommands() without one lists only the actions
  // already parsed.
  for (const CLI::App* action : app.get_subcommands([](const CLI::App*) { return true; })) {
    if (const CLI::Option* option = findOption(*action, name)) {
      return option;
    }
  }
  return nullptr;
}

// Bounds are inclusive. from_chars ignores the locale and takes no leading space or plus sign, and
// an overflowing number sets `error`.
template <typename Number>
CLI::Validator numberIn(Number low, Number high) {
  return CLI::Validator(
      [low, high](std::string& text) {
        Number value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // The negated comparisons also refuse NaN, which from_chars can produce for a double and
        // which would pass `value < low || value > high`.
        if (text.empty() || error != std::errc() || stop != end || !(value >= low) ||
            !(value <= high)) {
          return std::string("out of range");
        }
        // Rewriting "010" as "10" keeps a later conversion from taking the leading zero as octal.
        // A double keeps its typed text, since to_string would cut it to six decimals.
        if constexpr (std::is_integral_v<Number>) {
          text = std::to_string(value);
        }
        return std::string();
      },
      "LICZBA");
}

}  // namespace

CommandParser::CommandParser(std::string_view command)
    : app_(std::make_unique<CLI::App>(std::string(command))), usage_(usageLine(command)) {
  app_->set_help_flag();
  app_->allow_extras(false);
}

CommandParser::CommandParser(std::string_view command, std::string ownUsage)
    : CommandParser(command) {
  usage_ = std::move(ownUsage);
  ownUsage_ = true;
}

// Defined here, where CLI::App is a complete type, as the unique_ptr needs to delete it.
CommandParser::~CommandParser() = default;

CLI::Validator CommandParser::because(const CLI::Validator& check,
                                      std::function<std::string(const std::string&)> reason) {
  return CLI::Validator(
      [this, check, reason = std::move(reason)](std::string& value) {
        // Copied first because `check` may rewrite the value, and the reason should quote what was
        // typed. The validator holds `this`, so it must not outlive the parser.
        const std::string given = value;
        std::string refused = check(value);
        if (!refused.empty()) {
          refusedValue_ = reason(given);
        }
        return refused;
      },
      check.get_description());
}

CLI::Validator CommandParser::because(const CLI::Validator& check, const std::string& reason) {
  return because(check, [reason](const std::string&) { return reason; });
}

CLI::Option* CommandParser::require(CLI::Option* option, std::string problem) {
  // The order of these calls is the order in which explain() looks for a missing option.
  required_.emplace_back(option, std::move(problem));
  return option->required();
}

CLI::App* CommandParser::action(const std::string& name, const std::string& reason) {
  // Each call overwrites the reason, so the last action's wording is the one reported.
  noAction_ = reason;
  app_->require_subcommand(1);
  return app_->add_subcommand(name);
}

std::string CommandParser::explain(const std::vector<std::string>& arguments) const {
  if (!noAction_.empty() && app_->get_subcommands().empty()) {
    return noAction_;
  }
  if (!refusedValue_.empty()) {
    return refusedValue_;
  }
  std::string problem;
  // Whatever CLI11 did not take: an option it does not know, or a word too many.
  for (const std::string& extra : app_->remaining(true)) {
    // A lone "-" counts as a word too many, not as an unknown option.
    if (extra.size() > 1 && extra.starts_with("-") && extra != "--") {
      problem = "nieznana opcja " + inQuotes(extra);
      break;
    }
  }
  if (problem.empty() && !arguments.empty() && arguments.back().starts_with("-")) {
    // Only the last word can be an option still waiting for its value.
    const CLI::Option* last = findOption(*app_, arguments.back());
    // Flags expect no items, so a flag at the end is not reported as lacking a value.
    if (last != nullptr && last->get_items_expected_min() > 0) {
      problem = "brak wartości opcji " + arguments.back();
    }
  }
  for (const auto& [option, missing] : required_) {
    if (problem.empty() && option->count() == 0) {
      problem = missing;
    }
  }
  return problem.empty() || ownUsage_ ? usage_ : problem + "; " + usage_;
}

bool CommandParser::parse(const std::vector<std::string>& arguments, CommandContext& context) {
  // Otherwise a reason left by an earlier parse would explain this one.
  refusedValue_.clear();
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    app_->parse(reversed);
    return true;
  } catch (const CLI::ParseError&) {
    // Qualified because the member badUsage() hides the free function.
    cenzurka::badUsage(context, explain(arguments));
    return false;
  }
}

int CommandParser::badUsage(CommandContext& context, const std::string& problem) const {
  return cenzurka::badUsage(context,
                            ownUsage_ || problem.empty() ? usage_ : problem + "; " + usage_);
}

CLI::Validator wholeNumber(long long low, long long high) {
  return numberIn(low, high);
}

CLI::Validator notEmpty() {
  return CLI::Validator(
      [](std::string& text) { return text.empty() ? std::string("empty") : std::string(); }, "");
}

// The words are copied into strings, so the views need not outlive this call.
CLI::Validator oneOf(const std::vector<std::string_view>& words) {
  return CLI::IsMember(std::vector<std::string>(words.begin(), words.end()));
}

CLI::Validator decimalNumber(double low, double high) {
  return numberIn(low, high);
}

}  // namespace cenzurka
