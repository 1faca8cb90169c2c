/*
 * Hands a finished PDF to CUPS by running lp and waiting for its exit code. Building the arguments
 * is separate from running them, so the command line can be inspected without printing.
 */
#include "platform/printer_queue.h"

#include <spawn.h>
#include <sys/wait.h>

#include "store/paths.h"

extern char** environ;

namespace cenzurka {

// Each value is its own argument and no shell is involved, so spaces in a printer name or path
// need no quoting. A count below 1 becomes 1: copies = 0 gives "-n 1". The absolute path also
// keeps a file name starting with a dash from being read as an option.
std::vector<std::string> lpArguments(const std::filesystem::path& pdf, std::string_view printer,
                                     int copies, std::string_view media) {
  // No scaling: the pages are already the paper's size and every field is placed in millimetres.
  return {"lp",
          "-d",
          std::string(printer),
          "-n",
          std::to_string(copies < 1 ? 1 : copies),
          "-o",
          "media=" + std::string(media),
          "-o",
          "print-scaling=none",
          utf8(std::filesystem::absolute(pdf))};
}

Status sendPdfToPrinter(const std::filesystem::path& pdf, std::string_view printer, int copies,
                        std::string_view media) {
  std::vector<std::string> arguments = lpArguments(pdf, printer, copies, media);
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "lp", nullptr, nullptr, argv.data(), environ) != 0) {
    return Status::failure(
        "Nie można uruchomić polecenia lp systemu drukowania CUPS. Sprawdź, czy system "
        "drukowania jest zainstalowany.");
  }
  int status = 0;
  // Success means lp accepted the job into the queue, not that the pages have been printed.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return Status::failure("Drukarka „" + std::string(printer) +
                           "” nie przyjęła wydruku. Sprawdź, czy jest włączona i podłączona.");
  }
  return Status::ok();
}

}  // namespace cenzurka
