#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace cenzurka::test {

// Whether the Firebird 3 server, its isql and the client library are installed.
bool firebirdInstalled();

// A fresh folder for one test program's databases and servers, in memory where the machine has
// it (creating a database writes synchronously, and a busy disk makes that slow).
std::filesystem::path firebirdTestFolder(std::string_view name);

// Creates the database `file` (character set WIN1250) by embedded access and runs `sql` (UTF-8,
// statements ending with ";") in it; the texts are stored in WIN1250. Empty on success, else
// isql's output.
std::string createFirebirdDatabase(const std::filesystem::path& file, std::string_view sql);

// A private Firebird 3 server on 127.0.0.1 and a free port for one test program: its own FIREBIRD
// folder (firebird.conf, security3.fdb with a SYSDBA of a random password, a real copy of the
// character set library) and lock folder. Stopped with TERM, then KILL, when destroyed.
class FirebirdTestServer {
 public:
  explicit FirebirdTestServer(const std::filesystem::path& folder);
  ~FirebirdTestServer();
  FirebirdTestServer(const FirebirdTestServer&) = delete;
  FirebirdTestServer& operator=(const FirebirdTestServer&) = delete;

  // Empty when the server runs; otherwise why it could not be started.
  const std::string& error() const { return error_; }

  int port() const { return port_; }
  const std::string& password() const { return password_; }

  void stop();

 private:
  bool start();

  std::filesystem::path folder_;
  std::string password_;
  int port_ = 0;
  pid_t pid_ = -1;
  std::string error_;
};

}  // namespace cenzurka::test
