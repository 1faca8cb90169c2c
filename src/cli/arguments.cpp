/*
 * Walks the words of the command line once: leading words that start with "-" are read as global
 * options, the first other word must be a name from commandNames(), and the rest is handed on
 * untouched. The first problem ends the walk with a Polish text in `error`, so a caller has to
 * look at that before using the invocation. A line without a command is no error here: `command`
 * just stays empty.
 */
#include "cli/arguments.h"

#include <algorithm>

#include "store/paths.h"

namespace cenzurka {

namespace {

const std::string kDataRootNeedsFolder = "opcja --data-root wymaga katalogu";

std::string quoted(const std::string& text) {
  return "„" + text + "”";
}

}  // namespace

// Four global options do not need an option library: every call pays for building one.
ParsedArguments parseArguments(const std::vector<std::string>& argv) {
  ParsedArguments parsed;
  Invocation& invocation = parsed.invocation;
  bool yes = false;
  bool no = false;
  auto word = argv.begin();
  for (; word != argv.end() && word->starts_with("-"); ++word) {
    const std::string& option = *word;
    if (option == "-h" || option == "--help") {
      invocation.help = true;
    } else if (option == "--yes") {
      yes = true;
    } else if (option == "--no") {
      no = true;
    } else if (option == "--data-root" || option.starts_with("--data-root=")) {
      std::string folder;
      if (option == "--data-root") {
        if (std::next(word) == argv.end()) {
          parsed.error = kDataRootNeedsFolder;
          return parsed;
        }
        // Takes the next word whatever it looks like, even one starting with "-", and moves the
        // iterator on so that the loop does not read the folder as an option.
        folder = *++word;
      } else {
        folder = option.substr(std::string_view("--data-root=").size());
      }
      if (folder.empty()) {
        parsed.error = kDataRootNeedsFolder;
        return parsed;
      }
      if (invocation.dataRoot) {
        parsed.error = "opcja --data-root podana więcej niż raz";
        return parsed;
      }
      invocation.dataRoot = fsPath(folder);
    } else {
      parsed.error = "nieznana opcja " + quoted(option);
      return parsed;
    }
  }
  // Tested after the loop, so the order of the two options does not matter and repeating one of
  // them changes nothing.
  if (yes && no) {
    parsed.error = "opcje --yes i --no wykluczają się";
    return parsed;
  }
  invocation.answers = yes ? AnswerPolicy::Yes : no ? AnswerPolicy::No : AnswerPolicy::Ask;
  if (word == argv.end()) {
    return parsed;
  }
  const std::vector<std::string_view> names = commandNames();
  if (std::find(names.begin(), names.end(), *word) == names.end()) {
    parsed.error = "nieznane polecenie " + quoted(*word);
    return parsed;
  }
  invocation.command = *word;
  invocation.arguments.assign(std::next(word), argv.end());
  return parsed;
}

}  // namespace cenzurka
