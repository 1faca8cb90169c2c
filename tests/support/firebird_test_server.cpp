/*
 * Creates Firebird databases through isql and runs a private server as a child process. start()
 * fills the server's folder, lets isql create the security database there, then spawns the server
 * and polls its port until it accepts a connection. Failures of isql or of the server are kept as
 * text, while the std::filesystem calls throw.
 */
#include "support/firebird_test_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "store/encoding.h"
#include "support/loopback_server.h"
#include "support/run_process.h"

extern char** environ;

namespace cenzurka::test {

namespace fs = std::filesystem;

namespace {

const fs::path kServer = "/usr/sbin/firebird";
const fs::path kIsql = "/usr/bin/isql-fb";
const fs::path kHome = "/usr/lib/x86_64-linux-gnu/firebird/3.0";

// Shows only that something accepts TCP connections on the port, not that a login works. If
// socket() fails, connect() fails on its -1 too and the result is false.
bool answers(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  ::close(fd);
  return connected;
}

// The path is not escaped, so it must not contain an apostrophe.
std::string quoted(const fs::path& path) {
  return "'" + path.string() + "'";
}

}  // namespace

bool firebirdInstalled() {
  return fs::exists(kServer) && fs::exists(kIsql) && fs::exists(kHome / "intl/libfbintl.so");
}

// The process id keeps test programs that run at once apart. A second call with the same name in
// one process deletes the first call's folder.
fs::path firebirdTestFolder(std::string_view name) {
  const fs::path memory = "/dev/shm";
  const fs::path base = fs::is_directory(memory) ? memory : fs::temp_directory_path();
  const fs::path folder = base / (std::string(name) + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

std::string createFirebirdDatabase(const fs::path& file, std::string_view sql) {
  const std::string script = "create database " + quoted(file) +
                             " default character set WIN1250;\n" + std::string(sql) + "\ncommit;\n";
  // isql drops letters above ASCII when it reads them from a pipe; a script file keeps them.
  const fs::path scriptFile = file.string() + ".sql";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before isql opens it.
  std::ofstream(scriptFile, std::ios::binary) << utf8ToCp1250(script);
  // With -b isql stops at the first failing statement and exits with a nonzero code; -ch must
  // match the encoding of the script's bytes.
  const ProcessResult result =
      runProcess(kIsql, {"-q", "-b", "-ch", "WIN1250", "-i", scriptFile.string()});
  fs::remove(scriptFile);
  if (result.exitCode != 0 || !fs::exists(file))
    return result.out + result.err;
  return {};
}

FirebirdTestServer::FirebirdTestServer(const fs::path& folder) : folder_(folder) {
  if (!start())
    stop();
}

FirebirdTestServer::~FirebirdTestServer() {
  stop();
}

bool FirebirdTestServer::start() {
  fs::create_directories(folder_ / "lock");
  fs::create_directories(folder_ / "intl");
  // The character set library must be a real copy: through a link WIN1250 texts fail.
  fs::copy_file(kHome / "intl/libfbintl.so", folder_ / "intl/libfbintl.so",
                fs::copy_options::overwrite_existing);
  fs::copy_file(kHome / "intl/fbintl.conf", folder_ / "intl/fbintl.conf",
                fs::copy_options::overwrite_existing);
  fs::copy_file(kHome / "plugins.conf", folder_ / "plugins.conf",
                fs::copy_options::overwrite_existing);
  // create_symlink throws when the name is taken, so links left by an earlier server in this
  // folder are kept.
  for (const char* shared : {"firebird.msg", "plugins"}) {
    if (!fs::exists(folder_ / shared))
      fs::create_symlink(kHome / shared, folder_ / shared);
  }
  port_ = freeLoopbackPort();
  const fs::path security = folder_ / "security3.fdb";
  std::ofstream(folder_ / "firebird.conf") << "RemoteServicePort = " << port_ << "\n"
                                           << "RemoteBindAddress = 127.0.0.1\n"
                                           << "SecurityDatabase = " << security.string() << "\n"
                                           << "ServerMode = Super\n"
                                           << "AuthServer = Srp\n"
                                           << "UserManager = Srp\n";
  std::ofstream(folder_ / "databases.conf");

  const Environment environment = {{"FIREBIRD", folder_.string()},
                                   {"FIREBIRD_LOCK", (folder_ / "lock").string()}};
  password_ = randomPassword(16);
  // No server runs yet: isql opens the file itself, and FIREBIRD makes it read the firebird.conf
  // written above, so that must come first.
  const ProcessResult created =
      runProcess(kIsql, {"-q", "-b"},
                 "create database " + quoted(security) + ";\ncreate user SYSDBA password '" +
                     password_ + "';\ncommit;\n",
                 environment);
  if (created.exitCode != 0) {
    error_ = "cannot create security3.fdb: " + created.out + created.err;
    return false;
  }

  // posix_spawn takes the whole environment. Inherited FIREBIRD entries are dropped because getenv
  // would normally find the first of two duplicates, not ours.
  std::vector<std::string> variables;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (!entry.starts_with("FIREBIRD=") && !entry.starts_with("FIREBIRD_LOCK=")) {
      variables.emplace_back(entry);
    }
  }
  for (const auto& [name, value] : environment)
    variables.push_back(name + "=" + value);
  // These pointers lead into `variables`, which must not change until the spawn.
  std::vector<char*> envp;
  for (std::string& v : variables)
    envp.push_back(v.data());
  envp.push_back(nullptr);

  const std::string log = (folder_ / "server.out").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in order: this one creates and empties the log, so the next can open it
  // without O_CREAT.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_APPEND, 0600);
  std::string program = kServer.string();
  std::vector<char*> argv = {program.data(), nullptr};
  const int spawned =
      posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    // A failed spawn leaves the pid unspecified; -1 keeps stop() from signalling it.
    pid_ = -1;
    error_ = "cannot start firebird";
    return false;
  }
  // Waits up to about 5 seconds (200 times 25 ms). A server that exits early is reaped here and
  // pid_ cleared, since its number may be reused; after a timeout pid_ stays set and the
  // constructor stops the child.
  for (int i = 0; i < 200; ++i) {
    if (answers(port_))
      return true;
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  error_ = "firebird did not start; see " + log;
  return false;
}

void FirebirdTestServer::stop() {
  // Makes repeated calls harmless, and matters for safety: kill() with -1 would signal every
  // process this user may signal.
  if (pid_ <= 0)
    return;
  ::kill(pid_, SIGTERM);
  // TERM gets about 5 seconds (100 times 50 ms) before KILL; waitpid also reaps the child, so no
  // zombie remains.
  for (int i = 0; i < 100; ++i) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

}  // namespace cenzurka::test
