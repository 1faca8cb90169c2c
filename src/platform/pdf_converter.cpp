/*
 * Runs the PDF converter as a child process and waits for it, so the caller is blocked until the
 * conversion ends. Options become command-line arguments, while display and engine settings reach
 * the child through the inherited environment.
 */
#include "platform/pdf_converter.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/engine_sandbox.h"
#include "store/paths.h"

extern char** environ;

namespace cenzurka {

int runPdfConverter(const std::filesystem::path& document, const std::string& pdf,
                    const PrintOptions& options, const std::filesystem::path& errorLog) {
  const std::string program = utf8(executableFolder() / "cenzurka-pdf");
  std::vector<std::string> arguments = {program, utf8(document), pdf, "--paper",
                                        options.a3 ? "A3" : "A4"};
  if (options.drukWPoziomie)
    arguments.emplace_back("--landscape");
  // These pointers refer into the strings of `arguments`, which must not grow or change until the
  // spawn is done.
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  // Set before the spawn so the child inherits it; the final 0 keeps a platform already chosen in
  // the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  allowEngineAsRoot();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!errorLog.empty()) {
    posix_spawn_file_actions_addopen(&actions, 2, errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
  }
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0)
    return -1;
  int status = 0;
  // A converter killed by a signal has no exit code, so it gives -1, just like one that never
  // started.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

}  // namespace cenzurka
