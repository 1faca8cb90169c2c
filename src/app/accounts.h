#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/status.h"

namespace cenzurka {

class Rozmowa;

// The one account that may create and delete accounts; it cannot be deleted itself.
inline constexpr std::string_view kAdministrator = "ADMINISTRATOR";

inline constexpr std::string_view kCenzurkaDbp = "cenzurka.dbp";
inline constexpr std::string_view kCenzurkaDb1 = "cenzurka.db1";

// cenzurka.ini, section cenzurka: the argon2id digest of the service key. Without it the
// service login is off.
inline constexpr std::string_view kKluczSerwisowy = "KluczSerwisowy";

std::filesystem::path accountFilePath();
std::filesystem::path markerFilePath();

// MD5 of the bytes as 32 upper-case hexadecimal digits: the digest accounts were first made with.
std::string SkrotHasla(std::string_view bytes);

// Whether `digest`, a salted argon2id one ("$argon2id$...", what every new or changed password
// gets) or a 32-digit MD5 one, belongs to the account `name` with
// `password`.
bool digestMatches(std::string_view digest, std::string_view name, std::string_view password);
// The 32-digit form, which the next successful login replaces.
bool isLegacyDigest(std::string_view digest);

// One pair of lines of the account file; the name is upper case.
struct Account {
  std::string name;
  std::string digest;
  bool operator==(const Account&) const = default;
};

// The pairs in file order; none when the file cannot be read. A last line without its digest
// line is no account.
std::optional<std::vector<Account>> readAccounts();
// Rewrites the whole file atomically.
Status writeAccounts(const std::vector<Account>& accounts);

// User names are kept in upper case.
std::string accountName(std::string_view typed);

// ---- the login dialog ----

struct LoginStart {
  std::string userName;   // preset of the user name field
  std::string challenge;  // four digits 0-8, shown in the header
};
// The marker file presets ADMINISTRATOR and is deleted; otherwise the last user who logged in.
LoginStart openLogin();

enum class LoginOutcome {
  SignedIn,
  Refused,    // the dialog stays for another attempt
  Cancelled,  // the account file cannot be read: the program ends
};

struct LoginResult {
  LoginOutcome outcome = LoginOutcome::Refused;
  std::string userName;
  bool serviceLogin = false;
};

// Zatwierdź of the login dialog; every message goes through `rozmowa`. An account with an old
// MD5 digest gets its argon2id digest here.
LoginResult login(Rozmowa& rozmowa, std::string_view userName, std::string_view password);

// ---- the service login ----

bool serviceLoginEnabled();
// Keeps only the key's argon2id digest. An empty key is refused.
Status setServiceKey(std::string_view key);
Status removeServiceKey();
bool serviceKeyMatches(std::string_view key);

// ---- the account dialog ----

enum class ChangeOutcome {
  Changed,    // the dialog closes with OK
  Refused,    // the dialog stays
  Cancelled,  // the account file cannot be read: the dialog closes as cancelled
};

// Zatwierdź on the page "Zmiana hasła" of the signed-in `userName`; after a service login the old
// password is not checked. Shows every message, the one of success included.
ChangeOutcome changePassword(Rozmowa& rozmowa, std::string_view userName, bool serviceLogin,
                             std::string_view oldPassword, std::string_view newPassword,
                             std::string_view confirmation);

// The account names for the administrator's list; none (after the message) when the file cannot
// be read.
std::optional<std::vector<std::string>> accountNames(Rozmowa& rozmowa);

// "U&twórz konto": true when the account was added (the panel closes).
bool createAccount(Rozmowa& rozmowa, std::string_view userName, std::string_view password);

// "&Usuń": asks, then deletes; true when the account was deleted.
bool deleteAccount(Rozmowa& rozmowa, std::string_view userName);

// ---- a new installation ----

// Creates the account file with ADMINISTRATOR and `password`; never replaces an existing file.
Status createAccountFile(std::string_view administratorPassword);

// A random password to hand to the administrator once; empty when the system gives no
// randomness.
std::string randomPassword();

}  // namespace cenzurka
