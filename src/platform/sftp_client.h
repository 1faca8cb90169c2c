#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct ssh_session_struct;
struct sftp_session_struct;

namespace cenzurka {

// A server to fetch files from. The host key must match `fingerprint`, the text
// `ssh-keygen -lf` prints ("SHA256:..."), before the password is sent.
struct SftpServer {
  std::string address;
  int port = 22;
  std::string user;
  std::string password;
  std::string fingerprint;
  std::chrono::milliseconds timeout{120000};
};

enum class SftpOutcome {
  Ok,
  Closed,     // the server ended the connection in an orderly way
  Cancelled,  // the progress callback asked to stop
  Failed,
};

// Outcome of one client call; `message` is Polish and fit to show to the user.
struct SftpResult {
  SftpOutcome outcome = SftpOutcome::Ok;
  std::string message;

  explicit operator bool() const { return outcome == SftpOutcome::Ok; }
};

struct SftpEntry {
  std::string name;
  bool regularFile = false;
};

// An SFTP client on one connection. Every call blocks for at most the server's time-out.
class SftpClient {
 public:
  SftpClient();
  ~SftpClient();
  SftpClient(const SftpClient&) = delete;
  SftpClient& operator=(const SftpClient&) = delete;

  // Connects, checks the host key against the fingerprint (a missing fingerprint fails too) and
  // logs in with the password.
  SftpResult connect(const SftpServer& server);

  // Names in `folder`, without "." and "..".
  SftpResult listFolder(const std::string& folder, std::vector<SftpEntry>& entries);

  // Hears the bytes received so far and the size of the file (0 when unknown); false stops the
  // transfer.
  using Progress = std::function<bool(std::uint64_t received, std::uint64_t size)>;

  // Fetches `remote` into a temporary file beside `local` and renames it to `local` once whole;
  // a transfer that fails or is stopped leaves `local` as it was. The new file is readable by its
  // owner only.
  SftpResult download(const std::string& remote, const std::filesystem::path& local,
                      const Progress& progress);

  void close();

 private:
  SftpResult failure(const std::string& what);

  ssh_session_struct* session_ = nullptr;
  sftp_session_struct* sftp_ = nullptr;
};

// Whether `fingerprint` names the same key as `expected`, both as `ssh-keygen -lf` prints them;
// spaces around either are ignored, an empty `expected` matches nothing.
bool sameFingerprint(const std::string& fingerprint, const std::string& expected);

}  // namespace cenzurka
