/*
 * Keeps the user accounts in a text file of alternating name and digest lines, and carries out
 * login, password changes, and the creation and deletion of accounts. Changing an account reads
 * the whole file into a vector, edits it and writes everything back; text is Windows-1250 in the
 * file and UTF-8 in memory. New digests are argon2id ones from libsodium, which is loaded on
 * demand, while MD5 digests are still accepted and replaced at login. A service key, kept as a
 * digest in the settings file, signs in as the administrator when the user name is empty.
 */
#include "app/accounts.h"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <system_error>

#include "app/md5.h"
#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/ini_file.h"
#include "store/paths.h"
#include "store/rozmowa.h"
#include "store/settings.h"
#include "store/shared_library.h"

namespace cenzurka {

namespace {

// The dollar signs are not hexadecimal digits, so a digest with this prefix can never pass
// isLegacyDigest, and the two forms cannot be confused.
constexpr std::string_view kArgon2idPrefix = "$argon2id$";
// MD5 yields 16 bytes, written as two hexadecimal digits each.
constexpr std::size_t kLegacyDigestLength = 32;

constexpr std::string_view kBladKrytyczny = "Błąd krytyczny";
constexpr std::string_view kBladLogowania = "Błąd podczas logowania";
constexpr std::string_view kWprowadzanieKodu = "Wprowadzanie kodu";
constexpr std::string_view kZmianaHasla = "Zmiana hasła";
constexpr std::string_view kZlaNazwa = "Zła nazwa użytkownika";
constexpr std::string_view kUsuwanie = "Usuwanie użytkownika";
constexpr std::string_view kBlad = "Błąd";

constexpr std::string_view kNieprawidlowyLogin = "Nieprawidłowy login lub hasło.";
constexpr std::string_view kNieprawidloweHaslo =
    "Nieprawidłowe hasło.\n\rHasło do programu nie zostało zmienione.";

// libsodium's functions, resolved at the first use of a password: most commands never use one,
// and the program starts faster without loading the library.
struct SodiumApi {
  // The types come from the libsodium header through decltype, which does not evaluate its
  // operand, so naming the functions here creates no link-time dependency on the library.
  decltype(&::crypto_pwhash_str) crypto_pwhash_str = nullptr;
  decltype(&::crypto_pwhash_str_verify) crypto_pwhash_str_verify = nullptr;
  decltype(&::sodium_memcmp) sodium_memcmp = nullptr;
  decltype(&::randombytes_uniform) randombytes_uniform = nullptr;
  // Why the functions must not be called; empty when they may.
  std::string failure;
};

// The static is initialised once, even when several threads arrive together. A failure is
// therefore kept too: after an unsuccessful load every later call sees the same reason until the
// program restarts.
const SodiumApi& sodium() {
  static const SodiumApi loaded = [] {
    SodiumApi a;
    SharedLibrary library("libsodium.so.23");
    decltype(&::sodium_init) init = nullptr;
    library.resolve(init, "sodium_init");
    library.resolve(a.crypto_pwhash_str, "crypto_pwhash_str");
    library.resolve(a.crypto_pwhash_str_verify, "crypto_pwhash_str_verify");
    library.resolve(a.sodium_memcmp, "sodium_memcmp");
    library.resolve(a.randombytes_uniform, "randombytes_uniform");
    // The error is looked at once, after all the lookups. init may be called only when they
    // succeeded, since it could otherwise still be null.
    if (!library.error().empty()) {
      a.failure = "nie można wczytać biblioteki libsodium (" + library.name() +
                  "): " + library.error() + ".";
    } else if (init() < 0) {
      // It fails only when the system has no source of randomness.
      a.failure = "system nie udostępnia liczb losowych.";
    }
    return a;
  }();
  return loaded;
}

bool sodiumReady() {
  return sodium().failure.empty();
}

void say(Rozmowa& rozmowa, std::string_view text, std::string_view caption, Icon icon) {
  rozmowa.message(std::string(text), std::string(caption), icon);
}

void missingFile(Rozmowa& rozmowa) {
  say(rozmowa, "Brak pliku " + utf8(accountFilePath()), kBladKrytyczny, Icon::Error);
}

// The bytes both digests are made of: the user name immediately followed by the password.
std::string nameAndPassword(std::string_view name, std::string_view password) {
  std::string text(name);
  text += password;
  return text;
}

// Hashes the bytes as passed, in UTF-8, unlike the MD5 form. `digest` is assigned only on success,
// so on failure the caller's value stays as it was. Because the name is part of the input, a
// digest copied to an account with another name does not match there.
Status digestFor(std::string_view name, std::string_view password, std::string& digest) {
  if (!sodiumReady()) {
    return Status::failure("Nie można obliczyć skrótu hasła: " + sodium().failure);
  }
  char out[crypto_pwhash_STRBYTES];
  const std::string text = nameAndPassword(name, password);
  // The function picks a fresh salt and writes it with the cost settings into the zero-terminated
  // result. Two calls with the same password thus give different strings, and a digest can be
  // checked only with crypto_pwhash_str_verify, not by making it again and comparing.
  if (sodium().crypto_pwhash_str(out, text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                 crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0) {
    digest = out;
    return Status::ok();
  }
  return Status::failure("Nie można obliczyć skrótu hasła: brak pamięci.");
}

// `secret` is the complete hashed text: name plus password for an account, the key alone for the
// service login. An empty or foreign digest is refused before libsodium sees it.
bool argonMatches(std::string_view digest, std::string_view secret) {
  if (!sodiumReady() || !digest.starts_with(kArgon2idPrefix)) {
    return false;
  }
  // The verifier expects a zero-terminated string, which a string_view does not guarantee.
  const std::string stored(digest);
  return sodium().crypto_pwhash_str_verify(stored.c_str(), secret.data(), secret.size()) == 0;
}

// SkrotHasla writes upper-case digits, while isLegacyDigest also accepts lower-case ones; this
// makes the two comparable. The cast to unsigned char matters because toupper is undefined for
// negative values.
std::string upperHex(std::string_view text) {
  std::string upper(text);
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return upper;
}

// Names go into a Windows-1250 file one a line: a name that does not survive the round trip
// could never log in.
bool storableName(std::string_view name) {
  // A line break inside a name would add a line to the file and shift the pairing of names and
  // digests for the accounts after it.
  return name.find_first_of("\r\n") == std::string_view::npos &&
         cp1250ToUtf8(utf8ToCp1250(name)) == name;
}

// Every pair named `name` gets a new digest made from `password`.
Status setPassword(std::vector<Account>& accounts, std::string_view name,
                   std::string_view password) {
  std::string digest;
  // The digest is made before the loop, so a failure leaves all accounts unchanged. Only the
  // vector is edited here; the caller must still call writeAccounts.
  if (Status made = digestFor(name, password, digest); !made) {
    return made;
  }
  for (Account& account : accounts) {
    if (account.name == name) {
      account.digest = digest;
    }
  }
  return Status::ok();
}

// Refusing a name without an account costs the same digest check as a wrong password, so the
// time of a refusal does not tell which names have accounts.
void checkAgainstNoAccount(std::string_view name, std::string_view password) {
  // Made once, from a random password, and kept for later refusals. The result of the check below
  // is dropped, as only the time it takes matters.
  static const std::string digest = [] {
    std::string made;
    if (!digestFor({}, randomPassword(), made)) {
      made.clear();
    }
    return made;
  }();
  (void)argonMatches(digest, nameAndPassword(name, password));
}

// Opens the settings anew for each use, so a service key set or removed earlier in the same run
// takes effect at once.
IniFile settingsFile() {
  return IniFile(settingsIniPath());
}

}  // namespace

std::filesystem::path accountFilePath() {
  return dataRoot() / fsPath(kCenzurkaDbp);
}

std::filesystem::path markerFilePath() {
  return dataRoot() / fsPath(kCenzurkaDb1);
}

std::string SkrotHasla(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string hex;
  for (const std::uint8_t byte : md5(bytes)) {
    // The high half of the byte comes first: 0xA7 becomes "A7", and 0x05 keeps its leading zero as
    // "05", so the length is always 32.
    hex.push_back(kHex[byte >> 4]);
    hex.push_back(kHex[byte & 0x0F]);
  }
  return hex;
}

bool isLegacyDigest(std::string_view digest) {
  return digest.size() == kLegacyDigestLength &&
         std::all_of(digest.begin(), digest.end(),
                     [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// The shape of the stored digest chooses the method. Anything that is neither 32 hexadecimal
// digits nor an argon2id string matches no password.
bool digestMatches(std::string_view digest, std::string_view name, std::string_view password) {
  const std::string text = nameAndPassword(name, password);
  if (isLegacyDigest(digest)) {
    // Made from the Windows-1250 bytes, as the file holds them.
    const std::string expected = SkrotHasla(utf8ToCp1250(text));
    // Both sides hold exactly 32 characters here, as isLegacyDigest has checked the length.
    // sodium_memcmp takes the same time wherever the first difference lies, which an ordinary
    // comparison does not.
    return sodiumReady() &&
           sodium().sodium_memcmp(expected.data(), upperHex(digest).data(), expected.size()) == 0;
  }
  return argonMatches(digest, text);
}

std::optional<std::vector<Account>> readAccounts() {
  std::string bytes;
  std::error_code error;
  // A missing or unreadable file gives no value, while an empty file gives an empty list. Callers
  // rely on the difference: only the first is reported as a missing file.
  if (!std::filesystem::is_regular_file(accountFilePath(), error) ||
      !readWholeFile(accountFilePath(), bytes)) {
    return std::nullopt;
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Accepts both "\r\n" and "\n" endings and a last line without one. A final line break adds no
  // empty line, because start then equals the size and the loop ends.
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) {
      end = bytes.size();
    }
    std::string_view line(bytes.data() + start, end - start);
    if (line.ends_with('\r')) {
      line.remove_suffix(1);
    }
    lines.push_back(cp1250ToUtf8(line));
    start = end + 1;
  }
  std::vector<Account> accounts;
  // Pairs are taken by position, so a blank line is not skipped but counts as a name or a digest.
  // With three lines, i = 0 makes one account, and i = 2 fails the test, which drops the third
  // line.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    accounts.push_back(Account{lines[i], lines[i + 1]});
  }
  return accounts;
}

// The vector replaces the entire file content, so callers must pass the full list from
// readAccounts and not just the accounts they changed.
Status writeAccounts(const std::vector<Account>& accounts) {
  std::string text;
  for (const Account& account : accounts) {
    text += account.name + "\r\n" + account.digest + "\r\n";
  }
  return writeFileAtomically(accountFilePath(), utf8ToCp1250(text), FileAccess::OwnerOnly);
}

// Login and account creation both pass the typed name through here, so "jan" and "JAN" reach the
// same account.
std::string accountName(std::string_view typed) {
  return upperPolish(typed);
}

LoginStart openLogin() {
  LoginStart start;
  std::error_code error;
  // The marker works for a single start: it is removed as soon as it has been seen. An error in
  // removing it is ignored, and the preset then appears again next time.
  if (std::filesystem::exists(markerFilePath(), error)) {
    start.userName = std::string(kAdministrator);
    std::filesystem::remove(markerFilePath(), error);
  } else {
    start.userName = readLastLogin();
  }
  // Without libsodium the challenge stays empty. The dialog can still open, and login then
  // explains the failure.
  if (sodiumReady()) {
    for (int i = 0; i < 4; ++i) {
      // The upper bound is exclusive, so the values run from 0 to 8.
      start.challenge.push_back(static_cast<char>('0' + sodium().randombytes_uniform(9)));
    }
  }
  return start;
}

// The checks run in a fixed order: libsodium, the service key for an empty name, the account file,
// then the password. Refused is the initial outcome, so an early return leaves the dialog open
// unless the outcome was set before it.
LoginResult login(Rozmowa& rozmowa, std::string_view userName, std::string_view password) {
  LoginResult result;
  // Without libsodium no password can be checked: the user learns why, not that it is wrong.
  if (!sodiumReady()) {
    say(rozmowa, "Nie można sprawdzić hasła: " + sodium().failure, kBladLogowania, Icon::Error);
    return result;
  }
  const std::string name = accountName(userName);
  if (name.empty()) {
    if (serviceKeyMatches(password)) {
      say(rozmowa, "Kod przyjęty.\r\nWciśnij OK, aby uruchomić program.", kWprowadzanieKodu,
          Icon::Information);
      // The service login returns without reading the account file, so it also works when that
      // file is missing, and it does not change the remembered last user.
      result.outcome = LoginOutcome::SignedIn;
      result.userName = std::string(kAdministrator);
      result.serviceLogin = true;
    } else {
      say(rozmowa, "Pole Użytkownik nie może być puste!", kWprowadzanieKodu, Icon::Warning);
    }
    return result;
  }

  std::optional<std::vector<Account>> accounts = readAccounts();
  if (!accounts) {
    missingFile(rozmowa);
    say(rozmowa, kNieprawidlowyLogin, kBladLogowania, Icon::Error);
    result.outcome = LoginOutcome::Cancelled;
    return result;
  }
  // Name and digest are tested together, so if a name occurs twice in the file, either pair can
  // let the user in, and a later upgrade touches only the pair that matched.
  const auto match = std::find_if(accounts->begin(), accounts->end(), [&](const Account& a) {
    return a.name == name && digestMatches(a.digest, name, password);
  });
  if (match == accounts->end()) {
    // Only an unknown name needs the substitute check, as for a known one digestMatches has
    // already run. The message shown is the same in both cases.
    if (std::none_of(accounts->begin(), accounts->end(),
                     [&](const Account& a) { return a.name == name; })) {
      checkAgainstNoAccount(name, password);
    }
    say(rozmowa, kNieprawidlowyLogin, kBladLogowania, Icon::Error);
    return result;
  }

  result.outcome = LoginOutcome::SignedIn;
  result.userName = name;
  // The login still succeeds when a file cannot be written; the user learns why.
  if (isLegacyDigest(match->digest)) {
    std::string digest;
    Status upgraded = digestFor(name, password, digest);
    if (upgraded) {
      match->digest = digest;
      upgraded = writeAccounts(*accounts);
    }
    if (!upgraded) {
      say(rozmowa, upgraded.error(), kBladLogowania, Icon::Warning);
    }
  }
  if (const Status written = writeLastLogin(name); !written) {
    say(rozmowa, written.error(), kBladLogowania, Icon::Warning);
  }
  return result;
}

bool serviceLoginEnabled() {
  // Looks only at the form of the stored value, without loading libsodium.
  return settingsFile().read(kSekcjaCenzurka, kKluczSerwisowy).starts_with(kArgon2idPrefix);
}

Status setServiceKey(std::string_view key) {
  if (key.empty()) {
    return Status::failure("Klucz serwisowy nie może być pusty.");
  }
  std::string digest;
  // With an empty password part the hashed text is the key alone, which is what serviceKeyMatches
  // passes to argonMatches. Swapping in a non-empty second part would make every check fail.
  if (Status made = digestFor(key, {}, digest); !made) {
    return made;
  }
  IniFile ini = settingsFile();
  ini.write(kSekcjaCenzurka, kKluczSerwisowy, digest);
  return ini.save();
}

Status removeServiceKey() {
  IniFile ini = settingsFile();
  ini.eraseKey(kSekcjaCenzurka, kKluczSerwisowy);
  return ini.save();
}

bool serviceKeyMatches(std::string_view key) {
  // The settings are not read for an empty key, so leaving both login fields empty leads to the
  // warning about the user name.
  return !key.empty() && argonMatches(settingsFile().read(kSekcjaCenzurka, kKluczSerwisowy), key);
}

// `userName` is compared as it is, without accountName, so it must already be in upper case, as
// login returns it. Nothing reaches the file until all checks have passed, and each refusal says
// that the old password stays.
ChangeOutcome changePassword(Rozmowa& rozmowa, std::string_view userName, bool serviceLogin,
                             std::string_view oldPassword, std::string_view newPassword,
                             std::string_view confirmation) {
  if (newPassword != confirmation) {
    say(rozmowa, "Nowe hasło i jego potwierdzenie nie są poprawne.", kBladKrytyczny, Icon::Error);
    return ChangeOutcome::Refused;
  }
  std::optional<std::vector<Account>> accounts = readAccounts();
  if (!accounts) {
    missingFile(rozmowa);
    say(rozmowa, kNieprawidloweHaslo, kBlad, Icon::Error);
    return ChangeOutcome::Cancelled;
  }
  const std::string name(userName);
  const auto own = std::find_if(accounts->begin(), accounts->end(),
                                [&](const Account& a) { return a.name == name; });
  // The test for a missing account comes first, because own must not be dereferenced when it is
  // the end iterator. After a service login this whole test is skipped, which is why the account's
  // existence is checked again below.
  if (!serviceLogin && (own == accounts->end() || !digestMatches(own->digest, name, oldPassword))) {
    say(rozmowa, kNieprawidloweHaslo, kBlad, Icon::Error);
    return ChangeOutcome::Refused;
  }
  // Reporting a change that no login could ever use would mislead the user.
  if (own == accounts->end()) {
    say(rozmowa,
        "Konto użytkownika " + name +
            " nie istnieje w pliku kont.\r\nHasło do programu nie zostało zmienione.",
        kBlad, Icon::Error);
    return ChangeOutcome::Refused;
  }
  Status changed = setPassword(*accounts, name, newPassword);
  if (changed) {
    changed = writeAccounts(*accounts);
  }
  if (!changed) {
    say(rozmowa, changed.error() + "\r\nHasło do programu nie zostało zmienione.", kBlad,
        Icon::Error);
    return ChangeOutcome::Refused;
  }
  say(rozmowa, "Hasło do programu zostało zmienione!", kZmianaHasla, Icon::Information);
  return ChangeOutcome::Changed;
}

std::optional<std::vector<std::string>> accountNames(Rozmowa& rozmowa) {
  const std::optional<std::vector<Account>> accounts = readAccounts();
  if (!accounts) {
    missingFile(rozmowa);
    return std::nullopt;
  }
  std::vector<std::string> names;
  for (const Account& account : *accounts) {
    names.push_back(account.name);
  }
  return names;
}

// An empty name is refused without a message. The name is tested for storability before the file
// is read, and the comparison for duplicates uses the upper-case form.
bool createAccount(Rozmowa& rozmowa, std::string_view userName, std::string_view password) {
  const std::string name = accountName(userName);
  if (name.empty()) {
    return false;
  }
  if (!storableName(name)) {
    say(rozmowa, "Nazwa użytkownika zawiera znaki, których nie można zapisać w pliku kont.",
        kZlaNazwa, Icon::Error);
    return false;
  }
  std::optional<std::vector<Account>> accounts = readAccounts();
  if (!accounts) {
    missingFile(rozmowa);
    return false;
  }
  if (std::any_of(accounts->begin(), accounts->end(),
                  [&](const Account& a) { return a.name == name; })) {
    say(rozmowa, "Użytkownik o podanym haśle już istnieje!", kZlaNazwa, Icon::Error);
    return false;
  }
  // The account enters the vector with an empty digest, and setPassword finds it by name and fills
  // it in. If that fails, the vector is discarded and the file has not been touched.
  accounts->push_back(Account{name, {}});
  Status created = setPassword(*accounts, name, password);
  if (created) {
    created = writeAccounts(*accounts);
  }
  if (!created) {
    say(rozmowa, created.error(), kBlad, Icon::Error);
    return false;
  }
  return true;
}

bool deleteAccount(Rozmowa& rozmowa, std::string_view userName) {
  const std::string name(userName);
  if (name.empty()) {
    return false;
  }
  if (name == kAdministrator) {
    say(rozmowa, "Nie można usunąć tego użytkownika!", kUsuwanie, Icon::Warning);
    return false;
  }
  // The file is read only after the answer, so accounts saved while the question was open are not
  // overwritten with an older list.
  if (rozmowa.ask("Czy chcesz usunąć konto użytkownika " + name + " ?", std::string(kUsuwanie),
                  Icon::Question, Buttons::YesNo) != Answer::Yes) {
    return false;
  }
  std::optional<std::vector<Account>> accounts = readAccounts();
  if (!accounts) {
    missingFile(rozmowa);
    return false;
  }
  // Removes every pair with this name, not just the first, so no second entry could still be used
  // to log in.
  std::erase_if(*accounts, [&](const Account& a) { return a.name == name; });
  if (const Status written = writeAccounts(*accounts); !written) {
    say(rozmowa, written.error(), kBlad, Icon::Error);
    return false;
  }
  say(rozmowa, "Użytkownik " + name + " został usunięty!", kZmianaHasla, Icon::Information);
  return true;
}

Status createAccountFile(std::string_view administratorPassword) {
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is missing also counts as an
  // existing file and is not replaced.
  if (std::filesystem::exists(std::filesystem::symlink_status(accountFilePath(), error))) {
    return Status::failure("Plik kont " + utf8(accountFilePath()) + " już istnieje.");
  }
  std::vector<Account> accounts{Account{std::string(kAdministrator), {}}};
  if (Status made = setPassword(accounts, kAdministrator, administratorPassword); !made) {
    return made;
  }
  return writeAccounts(accounts);
}

std::string randomPassword() {
  // No look-alike characters (0/O, 1/l/I/i): the password is read off a screen and typed.
  static constexpr std::string_view kAlphabet =
      "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string password;
  if (sodiumReady()) {
    for (int i = 0; i < 12; ++i) {
      // The alphabet has 55 characters, so the index runs from 0 to 54. randombytes_uniform gives
      // each the same chance, which a remainder of a random number would not.
      password.push_back(kAlphabet[sodium().randombytes_uniform(kAlphabet.size())]);
    }
  }
  return password;
}

}  // namespace cenzurka
