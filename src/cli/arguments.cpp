#include "cli/arguments.h"

#include "store/paths.h"

namespace cenzurka {

ParsedArguments parseArguments(const std::vector<std::string>& argv) {
  ParsedArguments parsed;
  Invocation& invocation = parsed.invocation;
  bool yes = false;
  bool no = false;
  std::size_t i = 0;
  for (; i < argv.size(); ++i) {
    const std::string& arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      invocation.help = true;
    } else if (arg == "--yes") {
      yes = true;
    } else if (arg == "--no") {
      no = true;
    } else if (arg == "--data-root") {
      if (i + 1 == argv.size() || argv[i + 1].empty()) {
        parsed.error = "opcja --data-root wymaga katalogu";
        return parsed;
      }
      invocation.dataRoot = fsPath(argv[++i]);
    } else if (arg.starts_with("--data-root=")) {
      const std::string value = arg.substr(std::string("--data-root=").size());
      if (value.empty()) {
        parsed.error = "opcja --data-root wymaga katalogu";
        return parsed;
      }
      invocation.dataRoot = fsPath(value);
    } else if (arg.starts_with("-")) {
      parsed.error = "nieznana opcja „" + arg + "”";
      return parsed;
    } else {
      break;
    }
  }
  if (yes && no) {
    parsed.error = "opcje --yes i --no wykluczają się";
    return parsed;
  }
  invocation.answers = yes ? AnswerPolicy::Yes : no ? AnswerPolicy::No : AnswerPolicy::Ask;
  if (i < argv.size()) {
    invocation.command = argv[i];
    invocation.arguments.assign(argv.begin() + static_cast<std::ptrdiff_t>(i) + 1, argv.end());
  }
  return parsed;
}

}  // namespace cenzurka
