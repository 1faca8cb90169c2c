// cenzurka-cli: the program's operations without windows, for scripts and tests.
#include <sys/stat.h>
#include <unistd.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/startup_recovery.h"
#include "cli/arguments.h"
#include "cli/cli_rozmowa.h"
#include "cli/commands.h"
#include "store/paths.h"
#include "store/rozmowa.h"

// Turns the command line into one command run and its exit code. Bad arguments, help and an empty
// command are answered before the data root is touched. After that the order matters: the data
// root is set, recovery runs on it, and only then does runCommand start, with the same
// conversation object used throughout.
int main(int argc, char** argv) {
  using namespace cenzurka;
  // Everything the program creates (students' data, accounts, archives, folders) is its user's.
  ::umask(077);
  const ParsedArguments parsed = parseArguments(std::vector<std::string>(argv + 1, argv + argc));
  const Invocation& invocation = parsed.invocation;
  if (!parsed.error.empty()) {
    std::cerr << "cenzurka-cli: " << parsed.error << '\n';
    printUsage(std::cerr);
    return kBadUsage;
  }
  if (invocation.help) {
    printHelp(std::cout);
    return kSuccess;
  }
  if (invocation.command.empty()) {
    printUsage(std::cerr);
    return kBadUsage;
  }

  // Without a data root on the command line, the executable's folder is used. If the given path
  // cannot be made absolute, it is taken as typed.
  std::filesystem::path root;
  if (invocation.dataRoot) {
    std::error_code error;
    root = std::filesystem::absolute(*invocation.dataRoot, error);
    if (error) {
      root = *invocation.dataRoot;
    }
  } else {
    root = executableFolder();
  }
  setDataRoot(root);
  // Progress is written only when stderr is a terminal, which keeps it out of redirected logs.
  const bool progressShown = ::isatty(STDERR_FILENO) == 1;
  CliRozmowa rozmowa(invocation.answers, std::cin, std::cerr, ::isatty(STDIN_FILENO) == 1,
                     progressShown ? &std::cerr : nullptr);
  recoverDataRoot(rozmowa);
  CommandContext context{rozmowa, std::cout, std::cerr};
  try {
    return runCommand(invocation, context);
  } catch (const std::exception& failure) {
    rozmowa.message(failure.what(), "Nieoczekiwany błąd", Icon::Error);
    return kRefused;
  }
}
