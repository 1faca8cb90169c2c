/*
 * Builds a pdfunite command line, runs it through PATH without a shell and waits for it to finish.
 * A failed start and a failed join give separate messages, since the first usually means a missing
 * package.
 */
#include "platform/pdf_joiner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

#include "store/paths.h"

extern char** environ;

namespace cenzurka {

Status joinPdfs(const std::vector<std::filesystem::path>& parts,
                const std::filesystem::path& joined) {
  std::vector<std::string> arguments = {"pdfunite"};
  for (const std::filesystem::path& part : parts)
    arguments.push_back(utf8(part));
  // The output goes last, as pdfunite expects: parts a.pdf and b.pdf joined into c.pdf give
  // "pdfunite a.pdf b.pdf c.pdf".
  arguments.push_back(utf8(joined));
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  // The command's standard output carries its results; the joiner's chatter stays off it.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "pdfunite", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    return Status::failure(
        "Nie można uruchomić programu pdfunite, który łączy pliki PDF. Sprawdź, czy pakiet "
        "poppler-utils jest zainstalowany.");
  }
  int status = 0;
  // The order of the tests matters: `status` is filled once waitpid returns the child, and an exit
  // code exists only after a normal exit.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return Status::failure("Nie można połączyć plików PDF w plik " + utf8(joined) + ".");
  }
  return Status::ok();
}

}  // namespace cenzurka
