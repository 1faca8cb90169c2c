/*
 * Runs a real sshd with a folder, host key and account made just for it, and takes them away again
 * in the destructor. start() builds these up in order: key and fingerprint, account and password,
 * chroot, configuration, process. It returns at the first step found to have failed and leaves the
 * reason in error_, so a test looks at error() before it uses the port or password. The methods
 * for served files work on the chroot folder directly, not through SFTP.
 */
#include "support/sftp_test_server.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "support/loopback_server.h"
#include "support/run_process.h"

extern char** environ;

namespace cenzurka::test {

namespace fs = std::filesystem;

namespace {

constexpr char kSshd[] = "/usr/sbin/sshd";

std::string fileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Walks the process tree through /proc, adding each child before its own children; pid itself is
// not added. A process that has gone, or a file that cannot be read, simply yields no entries.
void descendants(pid_t pid, std::vector<pid_t>& found) {
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                         "/children");
  pid_t child = 0;
  while (children >> child) {
    found.push_back(child);
    descendants(child, found);
  }
}

// The account tools refuse while another process holds the lock on /etc/passwd.
template <typename Run>
ProcessResult retried(Run run) {
  ProcessResult result;
  // Waits 100 ms after each failure, so about five seconds in all besides the runs themselves. Any
  // non-zero exit code is retried, not just a held lock, and the last result is returned for its
  // error text.
  for (int attempt = 0; attempt < 50; ++attempt) {
    result = run();
    if (result.exitCode == 0) {
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return result;
}

}  // namespace

bool SftpTestServer::sshdInstalled() {
  return ::access(kSshd, X_OK) == 0;
}

SftpTestServer::SftpTestServer(std::string user)
    : user_(std::move(user) + "-" + std::to_string(::getpid())) {
  // Only the work folder goes at once. The object still counts as constructed, so its destructor
  // later removes the account, the home folder and a server that is still running.
  if (!start()) {
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }
}

SftpTestServer::~SftpTestServer() {
  // The server stops before its files and account go. The test for a positive pid matters, because
  // kill with -1 would signal every process it may reach.
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  std::error_code ignored;
  fs::remove_all(work_, ignored);
  fs::remove_all(chroot_, ignored);
  // Set only after useradd succeeded, so an account this object did not create is never deleted.
  // The home folder was made by start(), and userdel without -r leaves it behind.
  if (userAdded_) {
    retried([&] { return runProcess("/usr/sbin/userdel", {user_}); });
    fs::remove_all(fs::path("/home") / user_, ignored);
  }
}

bool SftpTestServer::start() {
  std::string pattern = (fs::temp_directory_path() / "cenzurka-sshd-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    error_ = "cannot create the server's folder";
    return false;
  }
  work_ = pattern;
  const fs::path hostKey = work_ / "host";
  if (runProcess("/usr/bin/ssh-keygen", {"-q", "-t", "ed25519", "-N", "", "-f", hostKey.string()})
          .exitCode != 0) {
    error_ = "ssh-keygen failed";
    return false;
  }
  const ProcessResult listed =
      runProcess("/usr/bin/ssh-keygen", {"-lf", hostKey.string() + ".pub"});
  std::istringstream fields(listed.out);
  std::string bits;
  // ssh-keygen -l prints the key length, the fingerprint and a comment, so the second field is the
  // one wanted.
  fields >> bits >> fingerprint_;
  if (listed.exitCode != 0 || !fingerprint_.starts_with("SHA256:")) {
    error_ = "cannot read the host key's fingerprint";
    return false;
  }

  // A user of this process alone (tests run in parallel processes); a chroot folder and all
  // above it must belong to root.
  const fs::path home = fs::path("/home") / user_;
  // With -M useradd makes no home folder; it is created below by this process and so belongs to
  // root.
  const ProcessResult added = retried([&] {
    return runProcess("/usr/sbin/useradd", {"-M", "-d", home.string(), "-s", "/bin/sh", user_});
  });
  if (added.exitCode != 0) {
    error_ = "useradd failed: " + added.err;
    return false;
  }
  userAdded_ = true;
  password_ = randomPassword(20);
  if (retried([&] {
        // chpasswd reads name:password lines from stdin, which keeps the password off the command
        // line.
        return runProcess("/usr/sbin/chpasswd", {}, user_ + ":" + password_ + "\n");
      }).exitCode != 0) {
    error_ = "chpasswd failed";
    return false;
  }
  std::error_code error;
  fs::create_directories(home, error);
  // Mode 0755: sshd refuses a chroot below a folder that group or others may write to, yet the
  // user must be able to pass through.
  fs::permissions(home,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                      fs::perms::others_read | fs::perms::others_exec,
                  error);
  chroot_ = home / "sftp";
  fs::create_directories(chroot_, error);
  // Some builds of sshd use this as their privilege separation folder and refuse to start without
  // it.
  fs::create_directories("/run/sshd", error);

  port_ = freeLoopbackPort();
  const fs::path config = work_ / "sshd_config";
  std::ofstream(config) << "Port " << port_ << "\n"
                        << "ListenAddress 127.0.0.1\n"
                        << "HostKey " << hostKey.string() << "\n"
                        << "PidFile " << (work_ / "sshd.pid").string() << "\n"
                        << "UsePAM no\n"
                        << "PasswordAuthentication yes\n"
                        << "KbdInteractiveAuthentication no\n"
                        << "PubkeyAuthentication no\n"
                        << "AllowUsers " << user_ << "\n"
                        << "ChrootDirectory " << chroot_.string() << "\n"
                        << "Subsystem sftp internal-sftp\n"
                        << "ForceCommand internal-sftp\n";

  const fs::path log = work_ / "sshd.log";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const std::string configPath = config.string();
  // -D keeps sshd in the foreground, so pid_ is the listening server itself; -e sends its log to
  // stderr, redirected above into the file the loop below reads.
  std::vector<char*> argv = {const_cast<char*>(kSshd),
                             const_cast<char*>("-D"),
                             const_cast<char*>("-e"),
                             const_cast<char*>("-f"),
                             const_cast<char*>(configPath.c_str()),
                             nullptr};
  const int spawned = posix_spawn(&pid_, kSshd, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    pid_ = -1;
    error_ = "cannot start sshd";
    return false;
  }
  // Polls the log every 50 ms for up to 200 rounds, about ten seconds.
  for (int i = 0; i < 200; ++i) {
    if (fileText(log).find("Server listening") != std::string::npos) {
      return true;
    }
    // A match means sshd has already exited and is now reaped; pid_ is cleared so that the
    // destructor cannot signal an unrelated process with the same number.
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  error_ = "sshd did not start: " + fileText(log);
  return false;
}

fs::path SftpTestServer::served(std::string_view remote) const {
  fs::path path = chroot_;
  std::string rest(remote);
  // Appending an absolute path would replace the chroot, so leading slashes go first: "/v1/a.txt"
  // becomes v1/a.txt below it, and "/" gives the chroot itself.
  while (rest.starts_with('/')) {
    rest.erase(0, 1);
  }
  return rest.empty() ? path : path / rest;
}

void SftpTestServer::serve(std::string_view remote, std::string_view bytes) const {
  const fs::path file = served(remote);
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

void SftpTestServer::clearServed() const {
  std::error_code ignored;
  // Removes the entries but keeps the chroot folder, which the running server's configuration
  // names.
  for (const fs::directory_entry& entry : fs::directory_iterator(chroot_, ignored)) {
    fs::remove_all(entry.path(), ignored);
  }
}

void SftpTestServer::dropSessions(int signal) const {
  std::vector<pid_t> sessions;
  // The list is complete before the first signal, since ending a parent would detach its children
  // from the tree. pid_ is not in it, so the listener lives on.
  descendants(pid_, sessions);
  for (const pid_t session : sessions) {
    ::kill(session, signal);
  }
}

}  // namespace cenzurka::test
