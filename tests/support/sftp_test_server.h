#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace cenzurka::test {

// A private OpenSSH sshd on 127.0.0.1 serving SFTP only, for one test program: its own ed25519
// host key, a test user `user`-<pid> made for it with a random password (removed again), chrooted
// into a folder under the user's home. Needs root (useradd, chroot) and /usr/sbin/sshd.
class SftpTestServer {
 public:
  explicit SftpTestServer(std::string user);
  ~SftpTestServer();
  SftpTestServer(const SftpTestServer&) = delete;
  SftpTestServer& operator=(const SftpTestServer&) = delete;

  static bool sshdInstalled();

  // Empty when the server runs; otherwise why it could not be started.
  const std::string& error() const { return error_; }

  int port() const { return port_; }
  const std::string& user() const { return user_; }
  const std::string& password() const { return password_; }
  const std::string& fingerprint() const { return fingerprint_; }

  // Where "/<remote>" of the server lies on this machine (the chroot).
  std::filesystem::path served(std::string_view remote = {}) const;
  // Writes a served file with its folders.
  void serve(std::string_view remote, std::string_view bytes) const;
  // Empties the served version folder.
  void clearServed() const;

  // Ends every session the server runs now, as a dropped connection would; the server itself
  // keeps listening.
  void dropSessions(int signal) const;

 private:
  bool start();

  std::string user_;
  std::string password_;
  std::string fingerprint_;
  std::filesystem::path work_;    // config, host key, log
  std::filesystem::path chroot_;  // /home/<user>/sftp
  int port_ = 0;
  pid_t pid_ = -1;
  bool userAdded_ = false;
  std::string error_;
};

}  // namespace cenzurka::test
