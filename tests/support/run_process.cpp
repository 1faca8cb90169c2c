/*
 * Starts a child program with posix_spawn, passes it input and collects both its outputs through
 * three pipes, then reaps it and turns its wait status into one exit code. A single poll loop
 * drains stdout and stderr together, so a child that fills one pipe does not stall while the other
 * is quiet. A descriptor of -1 marks a closed end throughout, and the loop runs until the parent's
 * three ends are closed or poll fails.
 */
#include "support/run_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

extern char** environ;

namespace cenzurka::test {

namespace {

struct Pipe {
  int read = -1;
  int write = -1;
};

Pipe makePipe() {
  int fds[2];
  // Close-on-exec keeps these descriptors out of the child, where only the dup2 copies on 0, 1 and
  // 2 survive. A child still holding the write end of its own stdin would never see end of file.
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    throw std::runtime_error("pipe2 failed");
  }
  return {fds[0], fds[1]};
}

// Resetting the descriptor to -1 makes a second call harmless and takes the entry out of the poll
// loop.
void closeFd(int& fd) {
  if (fd >= 0) {
    ::close(fd);
    fd = -1;
  }
}

// This process's environment with `changes` applied, as "NAME=value" entries.
std::vector<std::string> childEnvironment(const Environment& changes) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    bool replaced = false;
    for (const auto& change : changes) {
      replaced = replaced || change.first == name;
    }
    // An inherited entry gives way to a change of the same name: with A=1 inherited and A=2 in
    // changes, the child gets only A=2.
    if (!replaced) {
      entries.push_back(text);
    }
  }
  for (const auto& [name, value] : changes) {
    entries.push_back(name + "=" + value);
  }
  return entries;
}

}  // namespace

ProcessResult runProcess(const std::filesystem::path& program,
                         const std::vector<std::string>& arguments, std::string_view input,
                         const Environment& environment) {
  // A child that exits without reading its input must not kill the test with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);

  Pipe in = makePipe();
  Pipe out = makePipe();
  Pipe err = makePipe();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in.read, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  // An ignored signal stays ignored across exec, so SIGPIPE is put back to its default for the
  // child.
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) {
    // argv points into the strings of words, as envp does into variables, so neither vector may
    // change before the spawn.
    argv.push_back(word.data());
  }
  argv.push_back(nullptr);
  std::vector<std::string> variables = childEnvironment(environment);
  std::vector<char*> envp;
  for (std::string& variable : variables) {
    envp.push_back(variable.data());
  }
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int spawned =
      ::posix_spawn(&pid, words[0].c_str(), &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // The parent must drop its copies of the child's ends: while it held out.write, out.read would
  // never report end of file.
  closeFd(in.read);
  closeFd(out.write);
  closeFd(err.write);
  // posix_spawn returns the error number itself. Without a child there is nothing to reap, only
  // the parent's ends to close.
  if (spawned != 0) {
    closeFd(in.write);
    closeFd(out.read);
    closeFd(err.read);
    throw std::runtime_error("cannot start " + words[0]);
  }

  ProcessResult result;
  if (input.empty()) {
    closeFd(in.write);
  }
  while (in.write >= 0 || out.read >= 0 || err.read >= 0) {
    // poll skips negative descriptors and leaves their revents at 0, so closed pipes need no
    // special case.
    pollfd fds[3] = {{in.write, POLLOUT, 0}, {out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
    if (::poll(fds, 3, -1) < 0) {
      if (errno == EINTR) {
        continue;
      }
      break;
    }
    if (fds[0].revents != 0) {
      const ssize_t written = ::write(in.write, input.data(), input.size());
      if (written > 0) {
        input.remove_prefix(static_cast<std::size_t>(written));
      }
      if (written < 0 || input.empty()) {
        closeFd(in.write);
      }
    }
    // The tuples hold pointers, so closeFd below resets the Pipe members that the loop condition
    // tests.
    for (auto [index, fd, text] :
         {std::tuple{1, &out.read, &result.out}, std::tuple{2, &err.read, &result.err}}) {
      if (fds[index].revents == 0) {
        continue;
      }
      char buffer[4096];
      const ssize_t got = ::read(*fd, buffer, sizeof buffer);
      if (got > 0) {
        text->append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        closeFd(*fd);
      }
    }
  }

  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // An exit with 3 gives 3; a death by signal 9 gives 128 + 9 = 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

ProcessResult runCli(const std::vector<std::string>& arguments, std::string_view input,
                     const Environment& environment) {
  return runProcess(CENZURKA_CLI_PATH, arguments, input, environment);
}

}  // namespace cenzurka::test
