#include "cli/arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "store/paths.h"

namespace cenzurka {

namespace {

const std::string kDataRootNeedsFolder = "opcja --data-root wymaga katalogu";

std::string quoted(const std::string& text) {
  return "„" + text + "”";
}

}  // namespace

ParsedArguments parseArguments(const std::vector<std::string>& argv) {
  ParsedArguments parsed;
  Invocation& invocation = parsed.invocation;

  CLI::App app("cenzurka-cli");
  app.set_help_flag();
  app.allow_extras();
  std::string dataRoot;
  bool yes = false;
  bool no = false;
  app.add_flag("-h,--help", invocation.help);
  CLI::Option* dataRootOption =
      app.add_option("--data-root", dataRoot)
          ->type_name("KATALOG")
          ->check(CLI::Validator(
              [](std::string& value) {
                return value.empty() ? std::string("empty") : std::string();
              },
              ""));
  app.add_flag("--yes", yes);
  app.add_flag("--no", no);
  // Only the commands named on the line: a subcommand for each of the others would only slow
  // every start.
  for (const std::string_view name : commandNames()) {
    if (std::find(argv.begin(), argv.end(), name) == argv.end()) {
      continue;
    }
    CLI::App* command = app.add_subcommand(std::string(name));
    // The command's arguments reach its own parser unchanged.
    command->prefix_command();
    command->set_help_flag();
  }
  app.require_subcommand(0, 1);

  // CLI11 would take the word after an empty "--data-root=" for the folder.
  const auto command = std::find_if(argv.begin(), argv.end(),
                                    [](const std::string& arg) { return !arg.starts_with("-"); });
  if (std::find(argv.begin(), command, "--data-root=") != command) {
    parsed.error = kDataRootNeedsFolder;
    return parsed;
  }
  std::vector<std::string> reversed(argv.rbegin(), argv.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    const std::string what = error.what();
    parsed.error = what.find("--data-root") != std::string::npos
                       ? kDataRootNeedsFolder
                       : "nieprawidłowe wywołanie: " + what;
    return parsed;
  }
  // Whatever CLI11 did not take before the command is an unknown option or command.
  const std::vector<std::string> extras = app.remaining();
  if (!extras.empty() && extras.front().starts_with("-")) {
    parsed.error = "nieznana opcja " + quoted(extras.front());
    return parsed;
  }
  if (yes && no) {
    parsed.error = "opcje --yes i --no wykluczają się";
    return parsed;
  }
  if (!extras.empty()) {
    parsed.error = "nieznane polecenie " + quoted(extras.front());
    return parsed;
  }
  if (dataRootOption->count() > 0) {
    invocation.dataRoot = fsPath(dataRoot);
  }
  invocation.answers = yes ? AnswerPolicy::Yes : no ? AnswerPolicy::No : AnswerPolicy::Ask;
  const std::vector<CLI::App*> chosen = app.get_subcommands();
  if (!chosen.empty()) {
    invocation.command = chosen.front()->get_name();
    invocation.arguments = chosen.front()->remaining();
  }
  return parsed;
}

}  // namespace cenzurka
