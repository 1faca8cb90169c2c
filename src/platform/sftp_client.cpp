/*
 * Fetches files and lists folders over SFTP on one blocking connection, with libssh loaded at run
 * time rather than linked. connect() comes first: it opens the SSH session, compares the server
 * key with the configured fingerprint, logs in and starts SFTP, and the other calls then work on
 * the two handles it leaves in the client. Errors reported by the library pass through failure(),
 * which reads the session's state and so needs the session still allocated. close() releases both
 * handles and also runs at the start of connect() and in the destructor.
 */
#include "platform/sftp_client.h"

#include <fcntl.h>
#include <libssh/libssh.h>
#include <libssh/sftp.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <system_error>

#include "store/paths.h"
#include "store/shared_library.h"

namespace cenzurka {

namespace fs = std::filesystem;

namespace {

// The largest read asked for at once, 32768 bytes; download() reports progress and can be stopped
// once per such read.
constexpr std::size_t kChunk = 32 * 1024;
constexpr const char* kClientLibrary = "libssh.so.4";

// The SSH library's functions, resolved at the first connection: only template download needs
// the library (and the cryptography it brings), so the program starts, and works, without it.
struct SshApi {
  // decltype takes each pointer's type from the libssh headers without evaluating the name, so
  // nothing here makes the program link against the library. A function added here also needs its
  // resolve() line in api(), or its pointer stays null.
  decltype(&::sftp_attributes_free) sftp_attributes_free = nullptr;
  decltype(&::sftp_close) sftp_close = nullptr;
  decltype(&::sftp_closedir) sftp_closedir = nullptr;
  decltype(&::sftp_dir_eof) sftp_dir_eof = nullptr;
  decltype(&::sftp_free) sftp_free = nullptr;
  decltype(&::sftp_fstat) sftp_fstat = nullptr;
  decltype(&::sftp_init) sftp_init = nullptr;
  decltype(&::sftp_new) sftp_new = nullptr;
  decltype(&::sftp_open) sftp_open = nullptr;
  decltype(&::sftp_opendir) sftp_opendir = nullptr;
  decltype(&::sftp_read) sftp_read = nullptr;
  decltype(&::sftp_readdir) sftp_readdir = nullptr;
  decltype(&::ssh_clean_pubkey_hash) ssh_clean_pubkey_hash = nullptr;
  decltype(&::ssh_connect) ssh_connect = nullptr;
  decltype(&::ssh_disconnect) ssh_disconnect = nullptr;
  decltype(&::ssh_free) ssh_free = nullptr;
  decltype(&::ssh_get_error) ssh_get_error = nullptr;
  decltype(&::ssh_get_fingerprint_hash) ssh_get_fingerprint_hash = nullptr;
  decltype(&::ssh_get_publickey_hash) ssh_get_publickey_hash = nullptr;
  decltype(&::ssh_get_server_publickey) ssh_get_server_publickey = nullptr;
  decltype(&::ssh_get_status) ssh_get_status = nullptr;
  decltype(&::ssh_is_connected) ssh_is_connected = nullptr;
  decltype(&::ssh_key_free) ssh_key_free = nullptr;
  decltype(&::ssh_new) ssh_new = nullptr;
  decltype(&::ssh_options_set) ssh_options_set = nullptr;
  decltype(&::ssh_string_free_char) ssh_string_free_char = nullptr;
  decltype(&::ssh_userauth_password) ssh_userauth_password = nullptr;
  // Why the library cannot be used, for the user; empty when it can.
  std::string failure;
};

// The static is filled once, on the first call, and a failed load is kept too: later connections
// report the same failure without another try. Only connect() looks at `failure`; the other
// methods reach the library only with a handle that connect() obtained.
const SshApi& api() {
  static const SshApi loaded = [] {
    SshApi a;
    // The pointers outlive this local object, so they stay usable only as long as its destruction
    // leaves the library loaded.
    SharedLibrary library(kClientLibrary);
    library.resolve(a.sftp_attributes_free, "sftp_attributes_free");
    library.resolve(a.sftp_close, "sftp_close");
    library.resolve(a.sftp_closedir, "sftp_closedir");
    library.resolve(a.sftp_dir_eof, "sftp_dir_eof");
    library.resolve(a.sftp_free, "sftp_free");
    library.resolve(a.sftp_fstat, "sftp_fstat");
    library.resolve(a.sftp_init, "sftp_init");
    library.resolve(a.sftp_new, "sftp_new");
    library.resolve(a.sftp_open, "sftp_open");
    library.resolve(a.sftp_opendir, "sftp_opendir");
    library.resolve(a.sftp_read, "sftp_read");
    library.resolve(a.sftp_readdir, "sftp_readdir");
    library.resolve(a.ssh_clean_pubkey_hash, "ssh_clean_pubkey_hash");
    library.resolve(a.ssh_connect, "ssh_connect");
    library.resolve(a.ssh_disconnect, "ssh_disconnect");
    library.resolve(a.ssh_free, "ssh_free");
    library.resolve(a.ssh_get_error, "ssh_get_error");
    library.resolve(a.ssh_get_fingerprint_hash, "ssh_get_fingerprint_hash");
    library.resolve(a.ssh_get_publickey_hash, "ssh_get_publickey_hash");
    library.resolve(a.ssh_get_server_publickey, "ssh_get_server_publickey");
    library.resolve(a.ssh_get_status, "ssh_get_status");
    library.resolve(a.ssh_is_connected, "ssh_is_connected");
    library.resolve(a.ssh_key_free, "ssh_key_free");
    library.resolve(a.ssh_new, "ssh_new");
    library.resolve(a.ssh_options_set, "ssh_options_set");
    library.resolve(a.ssh_string_free_char, "ssh_string_free_char");
    library.resolve(a.ssh_userauth_password, "ssh_userauth_password");
    a.failure = library.failure("klienta SSH");
    return a;
  }();
  return loaded;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  // Blank text has to leave here: substr() throws when its start is npos.
  if (first == std::string::npos) {
    return {};
  }
  // For "\tSHA256:ab \n" the first kept character is at 1 and the last at 9, so 9 - 1 + 1 = 9
  // characters are copied.
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The host key's fingerprint as `ssh-keygen -lf` prints it; empty when it cannot be read.
std::string serverFingerprint(ssh_session session) {
  ssh_key key = nullptr;
  if (api().ssh_get_server_publickey(session, &key) != SSH_OK) {
    return {};
  }
  unsigned char* hash = nullptr;
  std::size_t length = 0;
  const int hashed = api().ssh_get_publickey_hash(key, SSH_PUBLICKEY_HASH_SHA256, &hash, &length);
  // The key is released before the result is looked at, so both outcomes free it; the hash below
  // is handled the same way.
  api().ssh_key_free(key);
  if (hashed != SSH_OK) {
    return {};
  }
  char* text = api().ssh_get_fingerprint_hash(SSH_PUBLICKEY_HASH_SHA256, hash, length);
  api().ssh_clean_pubkey_hash(&hash);
  if (text == nullptr) {
    return {};
  }
  // The text belongs to the library and goes back through its own free function, so it is copied
  // first.
  std::string fingerprint(text);
  api().ssh_string_free_char(text);
  return fingerprint;
}

// unique_ptr skips its deleter for a null pointer, so a file or folder that failed to open is
// never closed.
struct FileCloser {
  void operator()(sftp_file file) const { api().sftp_close(file); }
};
struct DirCloser {
  void operator()(sftp_dir dir) const { api().sftp_closedir(dir); }
};
struct AttributesFree {
  void operator()(sftp_attributes attributes) const { api().sftp_attributes_free(attributes); }
};

}  // namespace

bool sameFingerprint(const std::string& fingerprint, const std::string& expected) {
  const std::string wanted = trimmed(expected);
  // Apart from the outer white space the match is exact, letter case included, because the base64
  // part of a fingerprint is case-sensitive.
  return !wanted.empty() && trimmed(fingerprint) == wanted;
}

SftpClient::SftpClient() = default;

SftpClient::~SftpClient() {
  close();
}

// Frees the SFTP session before the SSH session it runs on. Both pointers are reset, so a second
// call does nothing, and a client that never connected does not load the library just to be
// destroyed.
void SftpClient::close() {
  if (sftp_ != nullptr) {
    api().sftp_free(sftp_);
    sftp_ = nullptr;
  }
  if (session_ != nullptr) {
    // After a failed connection attempt there may be nothing to disconnect, but the session still
    // has to be freed.
    if (api().ssh_is_connected(session_) != 0) {
      api().ssh_disconnect(session_);
    }
    api().ssh_free(session_);
    session_ = nullptr;
  }
}

// Turns the session's current state into a result, so it should be called right after the library
// call that failed. `what` comes without a final full stop: the stop, and the library's reason in
// brackets, are added here. Without a session `what` is returned unchanged.
SftpResult SftpClient::failure(const std::string& what) {
  SftpResult result;
  result.outcome = SftpOutcome::Failed;
  result.message = what;
  if (session_ == nullptr) {
    return result;
  }
  const int status = api().ssh_get_status(session_);
  // SSH_CLOSED alone is an orderly end; together with SSH_CLOSED_ERROR it counts as a failure, and
  // the library's reason is added.
  if ((status & SSH_CLOSED) != 0 && (status & SSH_CLOSED_ERROR) == 0) {
    result.outcome = SftpOutcome::Closed;
    result.message = what + ": serwer zakończył połączenie.";
    return result;
  }
  const char* reason = api().ssh_get_error(session_);
  if (reason != nullptr && reason[0] != '\0') {
    result.message += " (" + std::string(reason) + ")";
  }
  result.message += ".";
  return result;
}

SftpResult SftpClient::connect(const SftpServer& server) {
  // Any earlier connection is dropped even if this attempt fails. A session allocated by a failed
  // attempt stays until the next connect(), close() or destruction, which lets failure() read its
  // error.
  close();
  if (trimmed(server.fingerprint).empty()) {
    return {SftpOutcome::Failed,
            "Nie podano odcisku klucza serwera, więc nie można sprawdzić, czy to właściwy "
            "serwer."};
  }
  if (!api().failure.empty()) {
    return {SftpOutcome::Failed, api().failure};
  }
  session_ = api().ssh_new();
  if (session_ == nullptr) {
    return {SftpOutcome::Failed, "Nie można przygotować połączenia SSH."};
  }
  // libssh takes whole seconds here, so milliseconds are rounded up: 1500 gives (1500 + 999) /
  // 1000 = 2. The lower bound of 1 keeps a zero time-out from being passed on as 0.
  const long timeoutSeconds =
      std::max<long>(1, static_cast<long>((server.timeout.count() + 999) / 1000));
  const int port = server.port;
  const bool noConfig = false;
  // SSH configuration files are not read, so a host alias or proxy set there cannot change where
  // the connection goes. With both known-hosts files pointed at /dev/null, the fingerprint
  // comparison below alone decides which server is accepted.
  api().ssh_options_set(session_, SSH_OPTIONS_PROCESS_CONFIG, &noConfig);
  api().ssh_options_set(session_, SSH_OPTIONS_KNOWNHOSTS, "/dev/null");
  api().ssh_options_set(session_, SSH_OPTIONS_GLOBAL_KNOWNHOSTS, "/dev/null");
  if (api().ssh_options_set(session_, SSH_OPTIONS_HOST, server.address.c_str()) != SSH_OK ||
      api().ssh_options_set(session_, SSH_OPTIONS_PORT, &port) != SSH_OK ||
      api().ssh_options_set(session_, SSH_OPTIONS_USER, server.user.c_str()) != SSH_OK ||
      api().ssh_options_set(session_, SSH_OPTIONS_TIMEOUT, &timeoutSeconds) != SSH_OK) {
    return failure("Niepoprawny adres serwera lub nazwa użytkownika");
  }
  const std::string where = server.address + ":" + std::to_string(server.port);
  if (api().ssh_connect(session_) != SSH_OK) {
    return failure("Nie można połączyć się z serwerem " + where);
  }
  // The key is checked before the password leaves this machine.
  const std::string fingerprint = serverFingerprint(session_);
  if (fingerprint.empty()) {
    return failure("Nie można odczytać klucza serwera " + where);
  }
  if (!sameFingerprint(fingerprint, server.fingerprint)) {
    return {SftpOutcome::Failed, "Klucz serwera " + where + " (" + fingerprint +
                                     ") nie zgadza się z odciskiem klucza zapisanym w "
                                     "ustawieniach. Połączenie przerwano."};
  }
  // The user name is null because it was set as a session option above. Any result but full
  // success ends here, including a server that wants a further login step.
  if (api().ssh_userauth_password(session_, nullptr, server.password.c_str()) != SSH_AUTH_SUCCESS) {
    return {SftpOutcome::Failed, "Serwer " + where + " nie przyjął nazwy użytkownika lub hasła."};
  }
  sftp_ = api().sftp_new(session_);
  if (sftp_ == nullptr || api().sftp_init(sftp_) != SSH_OK) {
    return failure("Serwer " + where + " nie udostępnia plików przez SFTP");
  }
  return {};
}

SftpResult SftpClient::listFolder(const std::string& folder, std::vector<SftpEntry>& entries) {
  // Cleared before any check, so old names never survive a failed call; after an error halfway
  // through, the names read so far remain.
  entries.clear();
  if (sftp_ == nullptr) {
    return {SftpOutcome::Failed, "Brak połączenia z serwerem."};
  }
  const std::unique_ptr<sftp_dir_struct, DirCloser> dir(api().sftp_opendir(sftp_, folder.c_str()));
  if (!dir) {
    return failure("Nie można odczytać folderu " + folder + " na serwerze");
  }
  for (;;) {
    // Each entry is freed at the end of its round, which is why its name is copied into a string.
    const std::unique_ptr<sftp_attributes_struct, AttributesFree> attributes(
        api().sftp_readdir(sftp_, dir.get()));
    if (!attributes) {
      break;
    }
    const std::string name = attributes->name != nullptr ? attributes->name : "";
    if (name.empty() || name == "." || name == "..") {
      continue;
    }
    // Folders, symbolic links and entries of unknown type are listed too, with regularFile false.
    entries.push_back({name, attributes->type == SSH_FILEXFER_TYPE_REGULAR});
  }
  // sftp_readdir() returns null both at the end of the folder and on an error; only the
  // end-of-folder flag tells a complete list from a cut one.
  if (api().sftp_dir_eof(dir.get()) == 0) {
    return failure("Nie można odczytać folderu " + folder + " na serwerze");
  }
  return {};
}

SftpResult SftpClient::download(const std::string& remote, const fs::path& local,
                                const Progress& progress) {
  if (sftp_ == nullptr) {
    return {SftpOutcome::Failed, "Brak połączenia z serwerem."};
  }
  // Asked once before the server is touched, so a stop requested earlier opens no remote file.
  if (progress && !progress(0, 0)) {
    return {SftpOutcome::Cancelled, "Pobieranie przerwano."};
  }
  const std::unique_ptr<sftp_file_struct, FileCloser> file(
      api().sftp_open(sftp_, remote.c_str(), O_RDONLY, 0));
  if (!file) {
    return failure("Nie można otworzyć pliku " + remote + " na serwerze");
  }
  std::uint64_t size = 0;
  // Failing to learn the size is not an error: it stays 0 and is used only for progress, never to
  // judge whether the file is complete.
  if (const std::unique_ptr<sftp_attributes_struct, AttributesFree> attributes(
          api().sftp_fstat(file.get()));
      attributes) {
    size = attributes->size;
  }

  // For "/a/b.txt" this is "/a/.b.txt.pobierany". Being in the same folder keeps the final rename
  // within one file system.
  const fs::path partial =
      local.parent_path() / fsPath("." + utf8(local.filename()) + ".pobierany");
  std::error_code error;
  // A leftover from an earlier run is removed so that the stream creates a new file instead of
  // reusing the old one with its permissions.
  fs::remove(partial, error);
  SftpResult result;
  {
    // The enclosing block ends the stream's life, and so closes the file, before it is renamed or
    // removed below.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) {
      return {SftpOutcome::Failed, "Nie można zapisać pliku " + utf8(local) + "."};
    }
    // Set while the file is still empty, before any downloaded byte is in it.
    fs::permissions(partial, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace, error);
    std::array<char, kChunk> buffer{};
    std::uint64_t received = 0;
    for (;;) {
      const ssize_t count = api().sftp_read(file.get(), buffer.data(), buffer.size());
      if (count < 0) {
        result = failure("Przerwane pobieranie pliku " + remote);
        break;
      }
      if (count == 0) {
        break;
      }
      // A read may return less than the buffer holds, so only `count` bytes are written.
      out.write(buffer.data(), count);
      if (!out) {
        result = {SftpOutcome::Failed, "Nie można zapisać pliku " + utf8(local) + "."};
        break;
      }
      received += static_cast<std::uint64_t>(count);
      if (progress && !progress(received, size)) {
        result = {SftpOutcome::Cancelled, "Pobieranie przerwano."};
        break;
      }
    }
    if (result) {
      // Buffered bytes may reach the disk only now. Without this check a full disk could go
      // unnoticed, because the stream's destructor reports no error, and a cut file would be
      // renamed into place.
      out.flush();
      if (!out) {
        result = {SftpOutcome::Failed, "Nie można zapisać pliku " + utf8(local) + "."};
      }
    }
  }
  if (result) {
    fs::rename(partial, local, error);
    if (error) {
      result = {SftpOutcome::Failed, "Nie można zapisać pliku " + utf8(local) + "."};
    }
  }
  if (!result) {
    // Covers failed, stopped and closed transfers as well as a rename that did not work.
    fs::remove(partial, error);
  }
  return result;
}

}  // namespace cenzurka
