/*
 * Follows the connection settings of an import from their defaults to an open attachment.
 * UstawDomyslne fills them from the import and the stored passwords, BazaZUstawien turns them into
 * host, port and path, and Polacz attaches and tells the user of a failure through the Rozmowa.
 * The settings tests need no Firebird. The others share static databases and one server made in
 * the suite setup, and are skipped when Firebird is not installed.
 */
#include "exchange/firebird_connection.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "exchange/import_queries.h"
#include "store/paths.h"
#include "store/settings.h"
#include "support/firebird_test_server.h"
#include "support/import_databases.h"
#include "support/scripted_rozmowa.h"
#include "support/temp_data_root.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;

TEST(FirebirdConnectionSettings, DefaultsOfEachImport) {
  test::TempDataRoot root;
  // The two passwords differ so that an import taking the wrong kind's password fails the check.
  ASSERT_TRUE(writeSettingText(kSerwerBazDanych, kHasloInterbase, "ib-haslo").isOk());
  ASSERT_TRUE(writeSettingText(kSerwerBazDanych, kHasloFirebird, "fb-haslo").isOk());
  const HaslaSerwerow hasla = readHaslaSerwerow();

  struct Case {
    const ImportBazy* import;
    RodzajSerwera rodzaj;
    std::string haslo;
    std::string plik;
  };
  // The import decides both the server kind and the file name: the first two use the Interbase
  // password, the third the Firebird one, and two of them share a file name.
  for (const Case& c :
       {Case{&kImportSwiad, RodzajSerwera::Interbase, "ib-haslo", "szkola.gdb"},
        Case{&kImportDziennik, RodzajSerwera::Interbase, "ib-haslo", "Uczniowie.gdb"},
        Case{&kImportSekret, RodzajSerwera::Firebird, "fb-haslo", "Uczniowie.gdb"}}) {
    SCOPED_TRACE(std::string(c.import->caption));
    const UstawieniaPolaczenia u = UstawDomyslne(*c.import, hasla);
    EXPECT_FALSE(u.uzyjNiestandardowych);
    EXPECT_EQ(u.rodzajSerwera, c.rodzaj);
    EXPECT_EQ(u.login, "SYSDBA");
    EXPECT_EQ(u.haslo, c.haslo);
    EXPECT_EQ(u.baza, (root.path() / "Zbiory" / c.plik).string());
    EXPECT_EQ(u.rodzajPolaczenia, RodzajPolaczenia::Lokalne);
    EXPECT_EQ(u.adres, "");
  }
}

TEST(FirebirdConnectionSettings, FactoryPasswordsAndKindChoice) {
  test::TempDataRoot root;
  // Nothing has been stored under this new root, so both passwords fall back to the factory value.
  const HaslaSerwerow hasla = readHaslaSerwerow();
  EXPECT_EQ(hasla.interbase, "masterkey");
  EXPECT_EQ(hasla.firebird, "masterkey");

  ASSERT_TRUE(writeSettingText(kSerwerBazDanych, kHasloFirebird, "inne").isOk());
  UstawieniaPolaczenia u = UstawDomyslne(kImportSwiad, readHaslaSerwerow());
  // Choosing a kind also replaces the password with the one for that kind. Only the Firebird
  // password was stored, so going to Firebird gives the stored text and going back to Interbase
  // gives the factory one.
  WybierzRodzajSerwera(u, RodzajSerwera::Firebird, readHaslaSerwerow());
  EXPECT_EQ(u.rodzajSerwera, RodzajSerwera::Firebird);
  EXPECT_EQ(u.haslo, "inne");
  WybierzRodzajSerwera(u, RodzajSerwera::Interbase, readHaslaSerwerow());
  EXPECT_EQ(u.haslo, "masterkey");
}

TEST(FirebirdConnectionSettings, AddressGivesHostAndPort) {
  struct Case {
    std::string adres;
    std::string host;
    int port;
  };
  for (const Case& c :
       {Case{"serwer.szkola.pl", "serwer.szkola.pl", 3050}, Case{"10.0.0.5:3051", "10.0.0.5", 3051},
        Case{"serwer:abc", "serwer:abc", 3050}, Case{"::1", "::1", 3050}}) {
    UstawieniaPolaczenia u;
    u.rodzajPolaczenia = RodzajPolaczenia::Zdalne;
    u.adres = c.adres;
    u.baza = "/srv/szkola.gdb";
    const FirebirdDatabase d = BazaZUstawien(u);
    EXPECT_EQ(d.host, c.host) << c.adres;
    EXPECT_EQ(d.port, c.port) << c.adres;
    EXPECT_EQ(d.path, "/srv/szkola.gdb");
  }
  // New settings are local, and then the address is ignored even when filled in; the empty host is
  // what selects embedded access.
  UstawieniaPolaczenia lokalne;
  lokalne.adres = "serwer:3051";
  EXPECT_EQ(BazaZUstawien(lokalne).host, "");
}

// Fixture databases made from our own schemas, one served by a private server.
class FirebirdConnectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!test::firebirdInstalled())
      return;
    folder_ = test::firebirdTestFolder("cenzurka-polaczenie");
    ASSERT_EQ(test::createFirebirdDatabase(folder_ / "szkola.gdb", test::kSchematCenzurki5), "");
    ASSERT_EQ(test::createFirebirdDatabase(folder_ / "Uczniowie.gdb", test::kSchematDziennika), "");
    // The server gets its own copy, which leaves Uczniowie.gdb free for the tests that open it
    // embedded.
    fs::copy_file(folder_ / "Uczniowie.gdb", folder_ / "serwer.gdb");
    server_ = std::make_unique<test::FirebirdTestServer>(folder_ / "server");
    ASSERT_EQ(server_->error(), "");
  }

  static void TearDownTestSuite() {
    // Stopped before the folder is deleted, since the server's directory is inside it.
    server_.reset();
    if (!folder_.empty())
      fs::remove_all(folder_);
  }

  void SetUp() override {
    if (!test::firebirdInstalled()) {
      GTEST_SKIP() << "Firebird 3 is not installed (scripts/install-deps.sh installs it)";
    }
  }

  // Preparing a statement checks its syntax and the tables and columns it names without running
  // it, so no parameter values or rows are needed. A failed attach ends only this helper, and the
  // calling test goes on to its next database.
  static void expectAllPrepare(const fs::path& file, const auto& statements) {
    UstawieniaPolaczenia u;
    u.uzyjNiestandardowych = true;
    u.baza = file.string();
    FirebirdAttachment attachment;
    ASSERT_TRUE(attachment.attach(BazaZUstawien(u)));
    for (const std::string_view sql : statements) {
      const FirebirdResult result = attachment.prepare(std::string(sql));
      // Does not stop at the first failure, so one run lists each statement that does not fit the
      // schema.
      EXPECT_TRUE(result) << sql << "\n" << result.message;
    }
  }

  static fs::path folder_;
  static std::unique_ptr<test::FirebirdTestServer> server_;
};

fs::path FirebirdConnectionTest::folder_;
std::unique_ptr<test::FirebirdTestServer> FirebirdConnectionTest::server_;

TEST_F(FirebirdConnectionTest, EveryStatementPreparesAgainstItsDatabase) {
  // Each list of statements is paired with the database built from the schema it is written for.
  expectAllPrepare(folder_ / "szkola.gdb", zapytania::kCenzurka5);
  expectAllPrepare(folder_ / "Uczniowie.gdb", zapytania::kDziennikISekretariat);
}

TEST_F(FirebirdConnectionTest, UntickedBoxConnectsWithTheDefaults) {
  test::TempDataRoot root;
  fs::create_directories(root.path() / "Zbiory");
  // Placed under the path that the defaults of this import point to, because that is the file
  // Polacz must open here.
  fs::copy_file(folder_ / "szkola.gdb", root.path() / "Zbiory" / "szkola.gdb");
  UstawieniaPolaczenia u;
  // With the box unticked these values must be ignored: used as they stand, they would lead to a
  // missing file on a remote server. Polacz also overwrites them, so afterwards u equals the
  // defaults.
  u.baza = "/nie/ma/takiej.gdb";
  u.rodzajPolaczenia = RodzajPolaczenia::Zdalne;
  test::ScriptedRozmowa rozmowa;
  FirebirdAttachment DBMain;
  EXPECT_TRUE(Polacz(kImportSwiad, u, readHaslaSerwerow(), DBMain, rozmowa));
  EXPECT_TRUE(DBMain.attached());
  EXPECT_EQ(u, UstawDomyslne(kImportSwiad, readHaslaSerwerow()));
  EXPECT_EQ(rozmowa.messages, std::vector<test::RecordedMessage>{});
}

TEST_F(FirebirdConnectionTest, RemoteServerWithTheGivenLogin) {
  UstawieniaPolaczenia u;
  u.uzyjNiestandardowych = true;
  u.rodzajSerwera = RodzajSerwera::Firebird;
  u.haslo = server_->password();
  u.baza = (folder_ / "serwer.gdb").string();
  u.rodzajPolaczenia = RodzajPolaczenia::Zdalne;
  u.adres = "127.0.0.1:" + std::to_string(server_->port());
  EXPECT_TRUE(CzySerwerDziala(u));
  test::ScriptedRozmowa rozmowa;
  FirebirdAttachment DBMain;
  // The empty password set shows that with the box ticked the login comes from u alone.
  ASSERT_TRUE(Polacz(kImportDziennik, u, {}, DBMain, rozmowa));
  FirebirdRows rows;
  ASSERT_TRUE(DBMain.query(std::string(zapytania::kLiczbaOcen), {}, rows));
  // The fixture has a schema but no grades, so the count is one row holding 0, not an empty
  // result.
  EXPECT_EQ(asText(rows.value(0, "ILE")), "0");

  // Reuses the attachment that is already open: a refused login must leave it detached, not still
  // on the earlier connection. The single message also shows that the successful call reported
  // nothing.
  u.haslo = "zle";
  EXPECT_FALSE(Polacz(kImportDziennik, u, {}, DBMain, rozmowa));
  EXPECT_FALSE(DBMain.attached());
  ASSERT_EQ(rozmowa.messages.size(), 1u);
  EXPECT_EQ(rozmowa.messages[0].caption, "Błąd połączenia");
  EXPECT_EQ(rozmowa.messages[0].text,
            "Połączenie do bazy danych Ruvadurovuvu / Dziennika nie powiodło się. Sprawdź jeszcze "
            "raz dane połączenia.\r\n\r\nSerwer baz danych odrzucił login lub hasło. Sprawdź "
            "dane logowania.");
  EXPECT_EQ(rozmowa.messages[0].text.find("zle"), std::string::npos);
}

TEST_F(FirebirdConnectionTest, ServerThatDoesNotAnswerIsReportedBeforeConnecting) {
  test::FirebirdTestServer stopped(folder_ / "stopped");
  ASSERT_EQ(stopped.error(), "");
  stopped.stop();
  UstawieniaPolaczenia u;
  u.uzyjNiestandardowych = true;
  // The file exists, so the stopped server is the only reason to fail. Its caption and advice
  // differ from those of a refused login.
  u.baza = (folder_ / "serwer.gdb").string();
  u.rodzajPolaczenia = RodzajPolaczenia::Zdalne;
  u.adres = "127.0.0.1:" + std::to_string(stopped.port());
  EXPECT_FALSE(CzySerwerDziala(u));
  test::ScriptedRozmowa rozmowa;
  FirebirdAttachment DBMain;
  EXPECT_FALSE(Polacz(kImportSwiad, u, {}, DBMain, rozmowa));
  ASSERT_EQ(rozmowa.messages.size(), 1u);
  EXPECT_EQ(rozmowa.messages[0].caption, "Serwer bazodanowy nie jest uruchomiony");
  EXPECT_TRUE(rozmowa.messages[0].text.starts_with(
      "Proszę uruchomić serwer bazodanowy. Można tego dokonać poprzez uruchomienie i "
      "zalogowanie sie do programu Dederadodo z.5\r\n\r\nNie można połączyć się z serwerem"));
}

TEST_F(FirebirdConnectionTest, MissingLocalFileIsAConnectionFailure) {
  UstawieniaPolaczenia u;
  u.uzyjNiestandardowych = true;
  u.baza = (folder_ / "brak.gdb").string();
  // The check is false for a missing local file too, yet Polacz must report a connection failure
  // and not ask the user to start a server.
  EXPECT_FALSE(CzySerwerDziala(u));
  test::ScriptedRozmowa rozmowa;
  FirebirdAttachment DBMain;
  EXPECT_FALSE(Polacz(kImportSekret, u, {}, DBMain, rozmowa));
  ASSERT_EQ(rozmowa.messages.size(), 1u);
  EXPECT_EQ(rozmowa.messages[0].caption, "Błąd połączenia");
  EXPECT_EQ(rozmowa.messages[0].icon, Icon::Error);
  EXPECT_NE(rozmowa.messages[0].text.find("Nie można otworzyć pliku bazy danych (" + u.baza),
            std::string::npos);
}

}  // namespace
}  // namespace cenzurka
