/*
 * Tests login, password change, the service key and account administration against an account file
 * in a temporary data root. Before each fixture test two accounts with MD5 digests are written;
 * the test then calls the functions with a ScriptedRozmowa, which records messages and questions
 * and supplies prepared answers, and checks outcomes, recorded texts and file contents. Messages
 * pile up across the calls of a test, so it either clears them or expects the whole sequence. The
 * order of calls matters as well, since a successful login can itself rewrite the file.
 */
#include "app/accounts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "store/atomic_file.h"
#include "store/encoding.h"
#include "store/paths.h"
#include "store/settings.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

using test::RecordedMessage;
using test::RecordedQuestion;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;
using ::testing::StartsWith;

namespace fs = std::filesystem;

// MD5 digests as the delivered file held them: name followed by password, Windows-1250 bytes.
constexpr std::string_view kAdministratorMd5 = "4B49644B622D0CD4D2F320C165CA6D94";  // "tajne"
constexpr std::string_view kKowalskiMd5 = "A6DC5CB902D43A0729654358CC581768";       // "haslo"

// One text for both an unknown name and a wrong password, so the reply does not tell which of them
// was wrong. Recorded messages are compared in text, title and icon.
const RecordedMessage kWrongLogin{"Nieprawidłowy login lub hasło.", "Błąd podczas logowania",
                                  Icon::Error};
// The line break here is \n\r, not \r\n as in the other texts, and the comparison is exact.
const RecordedMessage kWrongPassword{
    "Nieprawidłowe hasło.\n\rHasło do programu nie zostało zmienione.", "Błąd", Icon::Error};
const RecordedMessage kChanged{"Hasło do programu zostało zmienione!", "Zmiana hasła",
                               Icon::Information};

// Uses EXPECT because gtest's ASSERT macros need a function returning void. After a failed read
// the test goes on, marked as failed, with whatever bytes arrived.
std::string bytesOf(const fs::path& path) {
  std::string bytes;
  EXPECT_TRUE(readWholeFile(path, bytes)) << utf8(path);
  return bytes;
}

class AccountsTest : public ::testing::Test {
 protected:
  // The file format is a line with the name followed by a line with its digest, for each account.
  void SetUp() override {
    writeFile("ADMINISTRATOR\r\n" + std::string(kAdministratorMd5) + "\r\nKOWALSKI\r\n" +
              std::string(kKowalskiMd5) + "\r\n");
  }

  // A failed ASSERT leaves only this helper; the calling test carries on.
  static void writeFile(const std::string& bytes) {
    ASSERT_TRUE(writeFileAtomically(accountFilePath(), bytes));
  }

  // Only for tests whose account file is readable, as value() is taken without a check. An unknown
  // name gives "", which fails the digest comparisons and so shows up as a missing account.
  static std::string digestOf(std::string_view name) {
    const std::vector<Account> accounts = readAccounts().value();
    for (const Account& account : accounts) {
      if (account.name == name) {
        return account.digest;
      }
    }
    return "";
  }

  // Built when needed because the text contains the full path, which depends on the temporary
  // root.
  RecordedMessage brakPliku() const {
    return {"Brak pliku " + utf8(root_.path() / "cenzurka.dbp"), "Błąd krytyczny", Icon::Error};
  }

  // Constructed before SetUp runs, so the account file written there already lands under this
  // root.
  test::TempDataRoot root_;
  test::ScriptedRozmowa rozmowa_;
};

TEST(SkrotHaslaTest, IsMd5InUpperCaseHex) {
  EXPECT_EQ(SkrotHasla(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(SkrotHasla("abc"), "900150983CD24FB0D6963F7D28E17F72");
  // Converted first because the digest is taken over bytes: the UTF-8 form of the same letters
  // would give another value.
  EXPECT_EQ(SkrotHasla(utf8ToCp1250("ŁUKASZżółw")), "6C5D38065ED0C431358F9B8162DDBA08");
}

TEST_F(AccountsTest, AnMd5DigestLogsInOnceAndIsReplacedByArgon2id) {
  // The name is typed in small letters; the lookup, the returned name and the remembered last
  // login must all use capitals.
  const LoginResult result = login(rozmowa_, "kowalski", "haslo");
  EXPECT_EQ(result.outcome, LoginOutcome::SignedIn);
  EXPECT_EQ(result.userName, "KOWALSKI");
  EXPECT_FALSE(result.serviceLogin);
  EXPECT_TRUE(rozmowa_.messages.empty());
  EXPECT_EQ(readLastLogin(), "KOWALSKI");

  EXPECT_THAT(digestOf("KOWALSKI"), StartsWith("$argon2id$"));
  // Only the account that signed in is upgraded, as a new digest can be made only while its
  // password is at hand.
  EXPECT_EQ(digestOf("ADMINISTRATOR"), kAdministratorMd5);
  EXPECT_THAT(bytesOf(accountFilePath()), StartsWith("ADMINISTRATOR\r\n"));

  // This login is checked against the Argon2id digest written by the first one. The next differs
  // from the right password in one letter, ł for l.
  EXPECT_EQ(login(rozmowa_, "KOWALSKI", "haslo").outcome, LoginOutcome::SignedIn);
  EXPECT_EQ(login(rozmowa_, "KOWALSKI", "hasło").outcome, LoginOutcome::Refused);
  EXPECT_THAT(rozmowa_.messages, ElementsAre(kWrongLogin));
}

// The MD5 covers name and password joined without a separator. The last case therefore yields
// exactly Kowalski's digest and must fail because no account is called KOWALSK.
TEST_F(AccountsTest, OnlyTheNameAndPasswordOfOneAccountLogIn) {
  const struct {
    std::string name;
    std::string password;
  } refused[] = {
      {"KOWALSKI", "tajne"},       // the administrator's password
      {"ADMINISTRATOR", "haslo"},  // Kowalski's password
      {"KOWALSKI", ""},           {"NOWAK", "haslo"},
      {"KOWALSK", "Ihaslo"},  // the same bytes, split elsewhere
  };
  for (const auto& c : refused) {
    rozmowa_.messages.clear();
    const LoginResult result = login(rozmowa_, c.name, c.password);
    EXPECT_EQ(result.outcome, LoginOutcome::Refused) << c.name << " " << c.password;
    EXPECT_THAT(rozmowa_.messages, ElementsAre(kWrongLogin)) << c.name;
  }
  // A refusal must leave no trace: neither a remembered name nor an upgraded digest.
  EXPECT_EQ(readLastLogin(), "");
  EXPECT_EQ(digestOf("KOWALSKI"), kKowalskiMd5);
}

TEST_F(AccountsTest, AMissingAccountFileEndsTheLogin) {
  fs::remove(accountFilePath());
  const LoginResult result = login(rozmowa_, "KOWALSKI", "haslo");
  // Cancelled, not Refused: without the file no other password could help. Both messages are still
  // shown, the missing file first.
  EXPECT_EQ(result.outcome, LoginOutcome::Cancelled);
  EXPECT_THAT(rozmowa_.messages, ElementsAre(brakPliku(), kWrongLogin));
  EXPECT_FALSE(fs::exists(accountFilePath()));
}

TEST_F(AccountsTest, WithoutAServiceKeyAnEmptyNameIsRefused) {
  // The fresh root holds no service key, which is the precondition for the refusals below.
  EXPECT_FALSE(serviceLoginEnabled());
  for (const char* password : {"", "0000", "tajne"}) {
    rozmowa_.messages.clear();
    EXPECT_EQ(login(rozmowa_, "", password).outcome, LoginOutcome::Refused);
    EXPECT_THAT(rozmowa_.messages,
                ElementsAre(RecordedMessage{"Pole Użytkownik nie może być puste!",
                                            "Wprowadzanie kodu", Icon::Warning}));
  }
}

TEST_F(AccountsTest, AConfiguredServiceKeyLogsInAsAdministrator) {
  ASSERT_TRUE(setServiceKey("serwis-2024"));
  EXPECT_TRUE(serviceLoginEnabled());
  const std::string ini = bytesOf(root_.path() / "cenzurka.ini");
  // Only a digest of the key may reach the ini file, so the clear text must not occur anywhere in
  // it.
  EXPECT_THAT(ini, HasSubstr("KluczSerwisowy=$argon2id$"));
  EXPECT_THAT(ini, Not(HasSubstr("serwis-2024")));

  // An empty name is what selects the service login. A wrong key gets the same message as an empty
  // name without any key configured, so the reply does not reveal that a key exists.
  EXPECT_EQ(login(rozmowa_, "", "serwis-2025").outcome, LoginOutcome::Refused);
  const LoginResult result = login(rozmowa_, "", "serwis-2024");
  EXPECT_EQ(result.outcome, LoginOutcome::SignedIn);
  EXPECT_EQ(result.userName, "ADMINISTRATOR");
  EXPECT_TRUE(result.serviceLogin);
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(RecordedMessage{"Pole Użytkownik nie może być puste!",
                                          "Wprowadzanie kodu", Icon::Warning},
                          RecordedMessage{"Kod przyjęty.\r\nWciśnij OK, aby uruchomić program.",
                                          "Wprowadzanie kodu", Icon::Information}));
  // The service login must not replace the name preset for the next ordinary login.
  EXPECT_EQ(readLastLogin(), "");

  // A key written in the clear by hand is no key.
  ASSERT_TRUE(writeSettingText(kSekcjaCenzurka, kKluczSerwisowy, "serwis-2024"));
  EXPECT_FALSE(serviceLoginEnabled());
  EXPECT_EQ(login(rozmowa_, "", "serwis-2024").outcome, LoginOutcome::Refused);

  // A valid key is set again first: the clear text from the step above already counts as no key,
  // so removing that would prove nothing.
  ASSERT_TRUE(setServiceKey("serwis-2024"));
  ASSERT_TRUE(removeServiceKey());
  EXPECT_FALSE(serviceLoginEnabled());
  EXPECT_FALSE(setServiceKey(""));
}

TEST_F(AccountsTest, OpeningTheLoginPresetsTheName) {
  LoginStart start = openLogin();
  EXPECT_EQ(start.userName, "");
  // The challenge is four digits, each from 0 to 8.
  EXPECT_THAT(start.challenge, MatchesRegex("[0-8][0-8][0-8][0-8]"));

  ASSERT_TRUE(writeLastLogin("KOWALSKI"));
  EXPECT_EQ(openLogin().userName, "KOWALSKI");

  // The marker counts by its presence, here with no content. It presets ADMINISTRATOR once:
  // opening the login deletes it, and the next opening shows the last login again, which was kept
  // meanwhile.
  root_.writeFile("cenzurka.db1", "");
  EXPECT_EQ(openLogin().userName, "ADMINISTRATOR");
  EXPECT_FALSE(fs::exists(markerFilePath()));
  EXPECT_EQ(openLogin().userName, "KOWALSKI");
}

TEST_F(AccountsTest, ChangingTheOwnPassword) {
  // The old password is right here and only the confirmation differs; in the next call the
  // confirmation matches and the old password is wrong. Each refusal is thus tied to one cause.
  EXPECT_EQ(changePassword(rozmowa_, "KOWALSKI", false, "haslo", "nowe", "nowe!"),
            ChangeOutcome::Refused);
  EXPECT_EQ(changePassword(rozmowa_, "KOWALSKI", false, "tajne", "nowe", "nowe"),
            ChangeOutcome::Refused);
  EXPECT_EQ(digestOf("KOWALSKI"), kKowalskiMd5);

  EXPECT_EQ(changePassword(rozmowa_, "KOWALSKI", false, "haslo", "nowe", "nowe"),
            ChangeOutcome::Changed);
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(RecordedMessage{"Nowe hasło i jego potwierdzenie nie są poprawne.",
                                          "Błąd krytyczny", Icon::Error},
                          kWrongPassword, kChanged));
  EXPECT_THAT(digestOf("KOWALSKI"), StartsWith("$argon2id$"));
  EXPECT_EQ(digestOf("ADMINISTRATOR"), kAdministratorMd5);
  // The old password must stop working, not merely be joined by the new one.
  EXPECT_EQ(login(rozmowa_, "KOWALSKI", "haslo").outcome, LoginOutcome::Refused);
  EXPECT_EQ(login(rozmowa_, "KOWALSKI", "nowe").outcome, LoginOutcome::SignedIn);
}

TEST_F(AccountsTest, AServiceLoginChangesThePasswordWithoutTheOldOne) {
  // The `true` stands for a service login: the old password is passed empty and is not asked for.
  EXPECT_EQ(changePassword(rozmowa_, "ADMINISTRATOR", true, "", "od-nowa", "od-nowa"),
            ChangeOutcome::Changed);
  EXPECT_EQ(login(rozmowa_, "ADMINISTRATOR", "od-nowa").outcome, LoginOutcome::SignedIn);

  // Without its pair the change could never be used: it is refused, not reported as done.
  writeFile("KOWALSKI\r\n" + std::string(kKowalskiMd5) + "\r\n");
  const std::string before = bytesOf(accountFilePath());
  rozmowa_.messages.clear();
  EXPECT_EQ(changePassword(rozmowa_, "ADMINISTRATOR", true, "", "x", "x"), ChangeOutcome::Refused);
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(RecordedMessage{"Konto użytkownika ADMINISTRATOR nie istnieje w pliku "
                                          "kont.\r\nHasło do programu nie zostało zmienione.",
                                          "Błąd", Icon::Error}));
  // Compared byte for byte, since a refused change must not even reformat the file.
  EXPECT_EQ(bytesOf(accountFilePath()), before);
}

TEST_F(AccountsTest, AMissingFileCancelsThePasswordChange) {
  fs::remove(accountFilePath());
  EXPECT_EQ(changePassword(rozmowa_, "KOWALSKI", false, "haslo", "nowe", "nowe"),
            ChangeOutcome::Cancelled);
  // As with the login, the missing file is reported first and the refusal after it.
  EXPECT_THAT(rozmowa_.messages, ElementsAre(brakPliku(), kWrongPassword));
  EXPECT_FALSE(fs::exists(accountFilePath()));
  rozmowa_.messages.clear();
  EXPECT_EQ(accountNames(rozmowa_), std::nullopt);
  EXPECT_FALSE(createAccount(rozmowa_, "NOWAK", "x"));
  // One message from accountNames and one from createAccount; neither call may create the file.
  EXPECT_THAT(rozmowa_.messages, ElementsAre(brakPliku(), brakPliku()));
}

// A write that fails half way (here: a file size limit) leaves the old file as it was.
TEST_F(AccountsTest, AFailedRewriteLeavesTheOldFile) {
  const std::string before = bytesOf(accountFilePath());
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // By default SIGXFSZ ends the process. When it is ignored, the write beyond the limit fails with
  // an error that the code under test can handle.
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limited = saved;
  // The two accounts take 93 bytes, so a rewrite breaks off at 40. Only the soft limit is lowered,
  // because an ordinary process could not raise the hard one again.
  limited.rlim_cur = 40;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

  // The limit holds for the whole process, so the results are kept and checked only after it is
  // lifted; otherwise test output going to a file could be cut as well.
  const ChangeOutcome outcome =
      changePassword(rozmowa_, "KOWALSKI", false, "haslo", "nowe", "nowe");
  const bool created = createAccount(rozmowa_, "NOWAK", "x");

  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);
  EXPECT_EQ(outcome, ChangeOutcome::Refused);
  EXPECT_FALSE(created);
  ASSERT_EQ(rozmowa_.messages.size(), 2u);
  EXPECT_THAT(rozmowa_.messages[0].text,
              StartsWith("Nie można zapisać pliku " + utf8(accountFilePath())));
  EXPECT_THAT(rozmowa_.messages[0].text, HasSubstr("\r\nHasło do programu nie zostało zmienione."));
  EXPECT_EQ(bytesOf(accountFilePath()), before);
  // A rewrite that broke off must not leave its temporary file beside the account file.
  for (const fs::directory_entry& entry : fs::directory_iterator(root_.path())) {
    EXPECT_THAT(utf8(entry.path().filename()), Not(StartsWith("cenzurka.dbp.")));
  }
}

TEST_F(AccountsTest, TheAdministratorCreatesAccounts) {
  // An empty name is turned down without a message.
  EXPECT_FALSE(createAccount(rozmowa_, "", "x"));
  EXPECT_TRUE(rozmowa_.messages.empty());

  EXPECT_TRUE(createAccount(rozmowa_, "nowak", "abc"));
  // Covers capitals beyond ASCII, żółć becoming ŻÓŁĆ, and an empty password, which is accepted.
  EXPECT_TRUE(createAccount(rozmowa_, "żółć", ""));
  EXPECT_THAT(accountNames(rozmowa_).value(),
              ElementsAre("ADMINISTRATOR", "KOWALSKI", "NOWAK", "ŻÓŁĆ"));
  EXPECT_THAT(digestOf("NOWAK"), StartsWith("$argon2id$"));
  // The expected bytes are Windows-1250, the encoding of the file. The leading line break makes
  // sure the name starts a line.
  EXPECT_THAT(bytesOf(accountFilePath()), HasSubstr(utf8ToCp1250("\r\nŻÓŁĆ\r\n$argon2id$")));
  EXPECT_EQ(login(rozmowa_, "NOWAK", "abc").outcome, LoginOutcome::SignedIn);
  EXPECT_EQ(login(rozmowa_, "ŻÓŁĆ", "").outcome, LoginOutcome::SignedIn);
  EXPECT_TRUE(rozmowa_.messages.empty());

  const RecordedMessage exists{"Użytkownik o podanym haśle już istnieje!", "Zła nazwa użytkownika",
                               Icon::Error};
  EXPECT_FALSE(createAccount(rozmowa_, "NOWAK", "inne"));
  EXPECT_FALSE(createAccount(rozmowa_, "ADMINISTRATOR", "inne"));
  // The emoji has no Windows-1250 code, so the name could not be stored; it gets a message of its
  // own, not the one for a duplicate.
  EXPECT_FALSE(createAccount(rozmowa_, "ŚWIĘTY 😀", "x"));
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(exists, exists,
                          RecordedMessage{"Nazwa użytkownika zawiera znaki, których nie można "
                                          "zapisać w pliku kont.",
                                          "Zła nazwa użytkownika", Icon::Error}));
  // The refused second NOWAK must not have replaced the first one's password.
  EXPECT_EQ(login(rozmowa_, "NOWAK", "abc").outcome, LoginOutcome::SignedIn);
}

TEST_F(AccountsTest, TheAdministratorDeletesAccountsAfterAsking) {
  // The empty name is refused silently, so the single warning below belongs to ADMINISTRATOR.
  // Neither case may get as far as the question.
  EXPECT_FALSE(deleteAccount(rozmowa_, ""));
  EXPECT_FALSE(deleteAccount(rozmowa_, "ADMINISTRATOR"));
  EXPECT_THAT(rozmowa_.messages,
              ElementsAre(RecordedMessage{"Nie można usunąć tego użytkownika!",
                                          "Usuwanie użytkownika", Icon::Warning}));
  EXPECT_TRUE(rozmowa_.questions.empty());

  // Answers are used up in order: No keeps the account, Yes removes it.
  rozmowa_.answers = {Answer::No, Answer::Yes};
  EXPECT_FALSE(deleteAccount(rozmowa_, "KOWALSKI"));
  EXPECT_THAT(accountNames(rozmowa_).value(), ElementsAre("ADMINISTRATOR", "KOWALSKI"));
  EXPECT_TRUE(deleteAccount(rozmowa_, "KOWALSKI"));
  EXPECT_THAT(accountNames(rozmowa_).value(), ElementsAre("ADMINISTRATOR"));
  // Name and digest lines must go together; removing just one would pair the remaining names with
  // the wrong digests.
  EXPECT_EQ(digestOf("ADMINISTRATOR"), kAdministratorMd5);

  const RecordedQuestion question{"Czy chcesz usunąć konto użytkownika KOWALSKI ?",
                                  "Usuwanie użytkownika", Icon::Question, Buttons::YesNo};
  EXPECT_THAT(rozmowa_.questions, ElementsAre(question, question));
  EXPECT_EQ(rozmowa_.messages.back(), (RecordedMessage{"Użytkownik KOWALSKI został usunięty!",
                                                       "Zmiana hasła", Icon::Information}));
}

// The account file holds password digests: whoever rewrites it, only its owner may read it.
TEST_F(AccountsTest, TheAccountFileIsTheOwnersAlone) {
  // Starts from a file others can read, so the 0600 found below must come from the rewrite and not
  // from the earlier mode.
  ASSERT_EQ(::chmod(accountFilePath().c_str(), 0644), 0);
  test::ScriptedRozmowa rozmowa;
  ASSERT_TRUE(createAccount(rozmowa, "nowak", "haslo"));
  struct stat status {};
  ASSERT_EQ(::stat(accountFilePath().c_str(), &status), 0);
  // The mask drops the file type bits and keeps the special bits, which must be clear too.
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// An unknown name costs the same digest check as a wrong password, so the time a refusal takes
// does not tell which names have accounts.
TEST_F(AccountsTest, AnUnknownNameTakesAsLongAsAWrongPassword) {
  test::ScriptedRozmowa rozmowa;
  // A new account has an Argon2id digest at once; the fixture's MD5 accounts would be too quick to
  // check for this comparison.
  ASSERT_TRUE(createAccount(rozmowa, "nowak", "haslo"));
  // Takes the fastest of three runs, because other load on the machine can only lengthen a run.
  const auto fastest = [&](std::string_view name) {
    auto best = std::chrono::steady_clock::duration::max();
    for (int i = 0; i < 3; ++i) {
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(login(rozmowa, name, "zle").outcome, LoginOutcome::Refused);
      best = std::min(best, std::chrono::steady_clock::now() - start);
    }
    return best;
  };
  const auto wrongPassword = fastest("NOWAK");
  const auto unknownName = fastest("NIEZNANY");
  // A wide, one-sided bound: if a wrong password takes 40 ms, an unknown name must take more than
  // 10 ms. Being slower is no failure.
  EXPECT_GT(unknownName * 4, wrongPassword)
      << std::chrono::duration_cast<std::chrono::microseconds>(unknownName).count() << " us vs "
      << std::chrono::duration_cast<std::chrono::microseconds>(wrongPassword).count() << " us";
}

TEST_F(AccountsTest, ReadingToleratesLineFeedsAndALoneLastLine) {
  // Bare line feeds, and a last name without its digest line: the first pair is read and the lone
  // name is dropped.
  writeFile("ADMINISTRATOR\n" + std::string(kAdministratorMd5) + "\nKOWALSKI");
  EXPECT_THAT(readAccounts().value(),
              ElementsAre(Account{"ADMINISTRATOR", std::string(kAdministratorMd5)}));
  EXPECT_EQ(login(rozmowa_, "ADMINISTRATOR", "tajne").outcome, LoginOutcome::SignedIn);
}

TEST_F(AccountsTest, ANewInstallationGetsItsAdministratorOnce) {
  // The fixture's file has to go first, since createAccountFile refuses when one exists, as the
  // second call shows.
  fs::remove(accountFilePath());
  ASSERT_TRUE(createAccountFile("pierwsze"));
  EXPECT_THAT(accountNames(rozmowa_).value(), ElementsAre("ADMINISTRATOR"));
  EXPECT_THAT(digestOf("ADMINISTRATOR"), StartsWith("$argon2id$"));
  const std::string created = bytesOf(accountFilePath());

  EXPECT_FALSE(createAccountFile("drugie"));
  EXPECT_EQ(bytesOf(accountFilePath()), created);
  EXPECT_EQ(login(rozmowa_, "ADMINISTRATOR", "pierwsze").outcome, LoginOutcome::SignedIn);

  const std::string password = randomPassword();
  // Twelve characters, letters or digits from 2 to 9; 0 and 1 are not allowed.
  EXPECT_THAT(password, MatchesRegex("[a-zA-Z2-9]{12}"));
  EXPECT_NE(password, randomPassword());
}

}  // namespace
}  // namespace cenzurka
