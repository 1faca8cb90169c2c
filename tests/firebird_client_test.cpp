/*
 * Runs FirebirdAttachment against real databases built from kPersons, once through a local server
 * and once with the file opened embedded, and expects the same results either way. A parameterised
 * test takes its settings from database(), attaches, then calls query() or prepare() and checks
 * the rows, or the fault with its Polish message. The folder and the server are static and shared
 * within a suite, so the tests depend on the two fixture rows staying as inserted. Where Firebird
 * is not installed the suite setup creates nothing and each test is skipped.
 */
#include "platform/firebird_client.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "support/firebird_test_server.h"

namespace cenzurka {
namespace {

namespace fs = std::filesystem;
using test::FirebirdTestServer;

// Row 1 carries the Polish diacritics in both cases, to show text passing through unharmed. In row
// 2 the doubled apostrophe is SQL escaping for one, so the stored surname is O'Brien'; DROP TABLE
// OSOBA; -- and its last three columns are null.
constexpr char kPersons[] = R"(
create table OSOBA (OSO_ID integer not null, IMIE varchar(40), NAZWISKO varchar(60),
                    DATAUR date, PLEC char(1), NRKSIEGA integer);
insert into OSOBA values (1, 'Żaneta', 'ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ', '2010-05-03', 'K', 17);
insert into OSOBA values (2, 'Jan', 'O''Brien''; DROP TABLE OSOBA; --', null, null, null);
)";

// The parameter is true for access through the server and false for embedded access.
class FirebirdClientTest : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    // Leaves folder_ empty and server_ null; a skip is decided per test in SetUp, before a body
    // can use either.
    if (!test::firebirdInstalled())
      return;
    folder_ = test::firebirdTestFolder("cenzurka-firebird");
    // A server holds its files; embedded access needs one of its own (a copy is quicker than
    // a second creation).
    ASSERT_EQ(test::createFirebirdDatabase(folder_ / "local.fdb", kPersons), "");
    // Copied before the server starts, so the server never has the source file open.
    fs::copy_file(folder_ / "local.fdb", folder_ / "served.fdb");
    server_ = std::make_unique<FirebirdTestServer>(folder_ / "server");
    ASSERT_EQ(server_->error(), "");
  }

  static void TearDownTestSuite() {
    // The server goes first because its own directory lies inside the folder removed next. The
    // path is empty when setup returned early, and then there is nothing to remove.
    server_.reset();
    if (!folder_.empty())
      fs::remove_all(folder_);
  }

  void SetUp() override {
    if (!test::firebirdInstalled()) {
      GTEST_SKIP() << "Firebird 3 is not installed (scripts/install-deps.sh installs it)";
    }
  }

  // The served database through the server, or the local one opened embedded.
  static FirebirdDatabase database(bool throughServer) {
    // Only the path is set for embedded access; host, port and password keep their defaults, and
    // the login name keeps its default in both cases.
    FirebirdDatabase database;
    if (throughServer) {
      database.host = "127.0.0.1";
      database.port = server_->port();
      database.path = (folder_ / "served.fdb").string();
      database.password = server_->password();
    } else {
      database.path = (folder_ / "local.fdb").string();
    }
    return database;
  }

  static fs::path folder_;
  static std::unique_ptr<FirebirdTestServer> server_;
};

fs::path FirebirdClientTest::folder_;
std::unique_ptr<FirebirdTestServer> FirebirdClientTest::server_;

// The condition OSO_ID >= 1 matches both rows, and ORDER BY fixes which one is row 0, as the
// checks below go by index.
TEST_P(FirebirdClientTest, ParameterisedQueryGivesPolishTextIntegersDatesAndNulls) {
  FirebirdAttachment attachment;
  ASSERT_TRUE(attachment.attach(database(GetParam()))) << "attach";
  FirebirdRows rows;
  const FirebirdResult result = attachment.query(
      "SELECT O.OSO_ID, O.IMIE, O.NAZWISKO, O.DATAUR, O.PLEC, O.NRKSIEGA, "
      "O.IMIE || ' ' || O.NAZWISKO AS PELNE FROM OSOBA O WHERE O.OSO_ID >= ? ORDER BY O.OSO_ID",
      {std::int64_t{1}}, rows);
  ASSERT_TRUE(result) << result.message;
  ASSERT_EQ(rows.rows.size(), 2u);
  // The lower-case name shows that columns are found regardless of case. The integer column
  // arrives as a 64-bit value, so the expected value must have that type too.
  EXPECT_EQ(rows.value(0, "oso_id"), FirebirdValue(std::int64_t{1}));
  EXPECT_EQ(asText(rows.value(0, "IMIE")), "Żaneta");
  EXPECT_EQ(asText(rows.value(0, "NAZWISKO")), "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");
  EXPECT_EQ(asText(rows.value(0, "PELNE")), "Żaneta ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ");
  EXPECT_EQ(asText(rows.value(0, "DATAUR")), "2010-05-03");
  EXPECT_EQ(asText(rows.value(0, "PLEC")), "K");
  EXPECT_EQ(asText(rows.value(0, "NRKSIEGA")), "17");
  EXPECT_TRUE(isNull(rows.value(1, "DATAUR")));
  EXPECT_TRUE(isNull(rows.value(1, "PLEC")));
  EXPECT_TRUE(isNull(rows.value(1, "NRKSIEGA")));
  // A null also reads as empty text, so only isNull tells it from an empty string.
  EXPECT_EQ(asText(rows.value(1, "NRKSIEGA")), "");
}

// Checks the encoding of parameters on their way in: %óśź% has to match the middle of ąćęłńóśźż in
// row 1, and row 2 must not match.
TEST_P(FirebirdClientTest, PolishTextParameterFindsItsRow) {
  FirebirdAttachment attachment;
  ASSERT_TRUE(attachment.attach(database(GetParam())));
  FirebirdRows rows;
  ASSERT_TRUE(attachment.query("SELECT OSO_ID FROM OSOBA WHERE IMIE = ? AND NAZWISKO LIKE ?",
                               {std::string("Żaneta"), std::string("%óśź%")}, rows));
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(asText(rows.rows[0][0]), "1");
}

TEST_P(FirebirdClientTest, TextParameterWithQuotesAndSqlIsOnlyData) {
  FirebirdAttachment attachment;
  ASSERT_TRUE(attachment.attach(database(GetParam())));
  const std::string sql = "SELECT OSO_ID FROM OSOBA WHERE NAZWISKO = ?";
  FirebirdRows rows;
  // Pasted into the statement, this text would make the condition true for both rows. Bound as a
  // value it is compared whole and matches none.
  ASSERT_TRUE(attachment.query(sql, {std::string("x' OR '1'='1")}, rows));
  EXPECT_TRUE(rows.rows.empty());
  ASSERT_TRUE(attachment.query(sql, {std::string("O'Brien'; DROP TABLE OSOBA; --")}, rows));
  ASSERT_EQ(rows.rows.size(), 1u);
  EXPECT_EQ(asText(rows.rows[0][0]), "2");
  // Both rows are still counted, so the DROP TABLE inside the previous value was not executed.
  ASSERT_TRUE(attachment.query("SELECT COUNT(*) FROM OSOBA", {}, rows));
  EXPECT_EQ(asText(rows.rows[0][0]), "2");
}

TEST_P(FirebirdClientTest, NothingIsWrittenToTheDatabase) {
  FirebirdAttachment attachment;
  ASSERT_TRUE(attachment.attach(database(GetParam())));
  FirebirdRows rows;
  // The update is refused with the general fault, and the same attachment must still answer the
  // next query, which reads the old name.
  const FirebirdResult update = attachment.query("UPDATE OSOBA SET IMIE = ? WHERE OSO_ID = ?",
                                                 {std::string("Zmienione"), std::int64_t{1}}, rows);
  EXPECT_FALSE(update);
  EXPECT_EQ(update.fault, FirebirdFault::Other);
  ASSERT_TRUE(attachment.query("SELECT IMIE FROM OSOBA WHERE OSO_ID = ?", {std::int64_t{1}}, rows));
  EXPECT_EQ(asText(rows.rows[0][0]), "Żaneta");
}

TEST_P(FirebirdClientTest, MissingTableIsNamed) {
  FirebirdAttachment attachment;
  ASSERT_TRUE(attachment.attach(database(GetParam())));
  // Preparing is enough to meet the fault, as the server resolves table names before anything is
  // executed.
  const FirebirdResult result = attachment.prepare("SELECT * FROM OCENYKONCOWEUCZNIA");
  EXPECT_EQ(result.fault, FirebirdFault::MissingTable);
  EXPECT_EQ(result.message,
            "Wskazana baza danych nie zawiera tabeli OCENYKONCOWEUCZNIA. Sprawdź, czy wybrano "
            "właściwy plik bazy.");
}

TEST_P(FirebirdClientTest, MissingFileIsNamed) {
  FirebirdDatabase missing = database(GetParam());
  // Changes a copy of the settings, so the shared files stay untouched. The message must quote
  // this exact path in both modes.
  missing.path = (folder_ / "brak.gdb").string();
  FirebirdAttachment attachment;
  const FirebirdResult result = attachment.attach(missing);
  EXPECT_EQ(result.fault, FirebirdFault::MissingFile);
  EXPECT_EQ(result.message, "Nie można otworzyć pliku bazy danych (" + missing.path +
                                "). Sprawdź, czy plik istnieje pod podaną ścieżką.");
  EXPECT_FALSE(attachment.attached());
}

INSTANTIATE_TEST_SUITE_P(ThroughServerAndEmbedded, FirebirdClientTest, ::testing::Bool(),
                         [](const auto& tested) { return tested.param ? "Server" : "Embedded"; });

using FirebirdServerTest = FirebirdClientTest;

// This suite has no parameter, so its tests pass true to database() and must not call GetParam().
TEST_F(FirebirdServerTest, WrongPasswordIsRefusedWithoutShowingIt) {
  FirebirdDatabase wrong = database(true);
  wrong.password = "zle-haslo-123";
  FirebirdAttachment attachment;
  const FirebirdResult result = attachment.attach(wrong);
  EXPECT_EQ(result.fault, FirebirdFault::WrongLogin);
  EXPECT_EQ(result.message, "Serwer baz danych odrzucił login lub hasło. Sprawdź dane logowania.");
}

TEST_F(FirebirdServerTest, StoppedServerIsUnreachable) {
  // A separate server is stopped here, because the shared one is still needed by other tests.
  // Probing it while it runs proves that the later fault comes from the stop and not from a bad
  // port.
  FirebirdTestServer stopped(folder_ / "stopped");
  ASSERT_EQ(stopped.error(), "");
  EXPECT_TRUE(probeFirebirdServer("127.0.0.1", stopped.port()));
  stopped.stop();

  EXPECT_EQ(probeFirebirdServer("127.0.0.1", stopped.port()).fault,
            FirebirdFault::ServerUnreachable);
  // Everything but the port belongs to the running server, so only the unreachable port can cause
  // the fault.
  FirebirdDatabase target = database(true);
  target.port = stopped.port();
  FirebirdAttachment attachment;
  const FirebirdResult result = attachment.attach(target);
  EXPECT_EQ(result.fault, FirebirdFault::ServerUnreachable);
  EXPECT_EQ(result.message, "Nie można połączyć się z serwerem baz danych (127.0.0.1:" +
                                std::to_string(stopped.port()) +
                                "). Sprawdź, czy serwer jest uruchomiony oraz czy adres i port "
                                "są poprawne.");
}

}  // namespace
}  // namespace cenzurka
