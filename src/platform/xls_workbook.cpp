/*
 * Reads a workbook by running the helper cenzurka-xls and parsing what it prints. open() checks
 * the file's size, starts the helper with its output on a pipe, collects the whole report and then
 * lets the exit code decide whether load() parses it. The lookups afterwards use only sheets_,
 * which is emptied at the start of open() and again when parsing fails.
 */
#include "platform/xls_workbook.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/xls_report.h"
#include "store/paths.h"

extern char** environ;

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// Most cenzurka-xls may report: the cells of the largest workbook read, with room to spare.
constexpr std::size_t kMaxReport = 512u * 1024u * 1024u;

// Reads what the helper sends until it closes its output; false when it sends too much.
bool readAll(int fd, std::string& bytes) {
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    // A read error ends the report like a normal end. The helper's exit code and the record checks
    // in load() then decide whether it is usable.
    if (got <= 0) {
      return true;
    }
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxReport) {
      return false;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

Status XlsWorkbook::open(const fs::path& file) {
  sheets_.clear();
  const std::string name = utf8(file.filename());
  std::error_code error;
  const std::uintmax_t size = fs::file_size(file, error);
  if (error) {
    return Status::failure("Nie można odczytać pliku " + name + ".");
  }
  if (size > kXlsMaxBytes) {
    return Status::failure("Plik " + name + " jest zbyt duży, by mógł być plikiem importu.");
  }
  int pipeFds[2];
  // Neither end leaks into other processes; the helper gets the write end as its output.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
    return Status::failure("Nie można odczytać pliku " + name + ": " + std::strerror(errno));
  }
  std::string program = utf8(executableFolder() / "cenzurka-xls");
  std::string argument = file.string();
  char* argv[] = {program.data(), argument.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The duplicate made by dup2 does not inherit close-on-exec, so the helper keeps its standard
  // output while both original pipe ends close when it starts.
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  pid_t child = 0;
  // posix_spawn returns the error number instead of setting errno, hence strerror(spawned) below.
  const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (spawned != 0) {
    ::close(pipeFds[0]);
    return Status::failure("Nie można uruchomić programu " + program +
                           ", który odczytuje skoroszyty: " + std::strerror(spawned));
  }
  std::string report;
  // Reading comes before waiting: a report larger than the pipe's buffer would block the helper in
  // its write while this process waited for it to exit. The write end had to be closed here first,
  // or the end of the output would not be seen.
  const bool complete = readAll(pipeFds[0], report);
  ::close(pipeFds[0]);
  if (!complete) {
    ::kill(child, SIGKILL);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // A helper ended by a signal gives -1, which falls to the default message below.
  const int result = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (complete && result == xls::kRead) {
    return load(report, name);
  }
  switch (result) {
    case xls::kNotXls:
      return Status::failure("Plik " + name + " nie jest skoroszytem programu Excel (xls).");
    case xls::kPassword:
      return Status::failure("Skoroszyt " + name + " jest chroniony hasłem.");
    default:
      return Status::failure("Plik " + name +
                             " jest uszkodzony: nie można odczytać arkuszy skoroszytu.");
  }
}

// An unknown tag, a cell before the first sheet or a record cut short leaves `read` false. The
// sheets gathered so far are then dropped, so no half-read workbook remains.
Status XlsWorkbook::load(const std::string& bytes, const std::string& fileName) {
  xls::ReportReader reader(bytes);
  char tag = 0;
  while (reader.tag(tag)) {
    bool read = false;
    if (tag == 'S') {
      Sheet sheet;
      std::uint32_t rows = 0;
      read = reader.text(sheet.name) && reader.number(rows);
      sheet.rows = rows;
      sheets_.push_back(std::move(sheet));
    } else if (tag == 'C' && !sheets_.empty()) {
      std::uint32_t row = 0;
      std::uint32_t column = 0;
      std::string text;
      read = reader.number(row) && reader.number(column) && reader.text(text);
      sheets_.back().cells[{row, column}] = std::move(text);
    }
    if (!read) {
      sheets_.clear();
      return Status::failure("Plik " + fileName +
                             " jest uszkodzony: nie można odczytać arkuszy skoroszytu.");
    }
  }
  return Status::ok();
}

std::string XlsWorkbook::cell(int sheet, unsigned row, unsigned column) const {
  if (sheet < 0 || sheet >= sheetCount()) {
    return {};
  }
  const auto& cells = sheets_[static_cast<std::size_t>(sheet)].cells;
  const auto found = cells.find({row, column});
  return found != cells.end() ? found->second : std::string();
}

}  // namespace cenzurka
