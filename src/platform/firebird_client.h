#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace cenzurka {

// A Firebird (or InterBase) database to read. With an empty host the file is opened by the
// engine inside this process (embedded access); otherwise through the server at host:port.
// The password comes from a setting or a file; it is never shown or logged.
struct FirebirdDatabase {
  std::string host;
  int port = 3050;
  std::string path;
  std::string user = "SYSDBA";
  std::string password;
};

enum class FirebirdFault {
  None,
  ServerUnreachable,
  WrongLogin,
  MissingFile,
  MissingTable,
  Other,
};

// Outcome of a client call; `message` is Polish and fit to show to the user.
struct FirebirdResult {
  FirebirdFault fault = FirebirdFault::None;
  std::string message;

  explicit operator bool() const { return fault == FirebirdFault::None; }
};

// Loads the client library, once, the first time a database is attached or a server probed;
// `message` tells why it cannot be used. The rest of the program does without it.
FirebirdResult loadFirebirdClient();

// A column value: NULL, an integer, a number with a fraction, or a text. Texts arrive as UTF-8;
// dates as "YYYY-MM-DD", times as "HH:MM:SS", timestamps as "YYYY-MM-DD HH:MM:SS".
using FirebirdValue = std::variant<std::monostate, std::int64_t, double, std::string>;

bool isNull(const FirebirdValue& value);
// The value as the imports write it: decimal for numbers, empty for NULL.
std::string asText(const FirebirdValue& value);

// A query parameter: integers and texts are bound, never pasted into the statement.
using FirebirdParameter = std::variant<std::int64_t, std::string>;

// The rows of one query, read whole (the imports ask for the exact count first).
struct FirebirdRows {
  std::vector<std::string> columns;  // names or aliases, as the statement gives them
  std::vector<std::vector<FirebirdValue>> rows;

  // Index of the column `name` (case-insensitive), the first of equal names; nullopt when absent.
  std::optional<std::size_t> column(const std::string& name) const;
  // Value of `name` in row `row`; NULL when the column is absent.
  FirebirdValue value(std::size_t row, const std::string& name) const;
};

class FirebirdTransaction;

// One attachment to a database, with the character set WIN1250 and SQL dialect 3. Detaches when
// destroyed.
class FirebirdAttachment {
 public:
  FirebirdAttachment() = default;
  ~FirebirdAttachment();
  FirebirdAttachment(const FirebirdAttachment&) = delete;
  FirebirdAttachment& operator=(const FirebirdAttachment&) = delete;

  FirebirdResult attach(const FirebirdDatabase& database);
  void detach();
  bool attached() const { return handle_ != 0; }

  // Runs `sql` in its own read-only transaction with `parameters` for its "?" markers.
  FirebirdResult query(const std::string& sql, const std::vector<FirebirdParameter>& parameters,
                       FirebirdRows& rows);
  // Only prepares `sql` (checks its tables and columns) in a read-only transaction.
  FirebirdResult prepare(const std::string& sql);

 private:
  friend class FirebirdTransaction;
  friend class FirebirdStatement;
  unsigned int handle_ = 0;
  std::string where_;  // host:port:path or path, for messages
};

// A read-only transaction: the imports never write to a database. Rolled back when destroyed
// (there is nothing to keep).
class FirebirdTransaction {
 public:
  FirebirdTransaction() = default;
  ~FirebirdTransaction();
  FirebirdTransaction(const FirebirdTransaction&) = delete;
  FirebirdTransaction& operator=(const FirebirdTransaction&) = delete;

  FirebirdResult start(FirebirdAttachment& attachment);
  void end();

 private:
  friend class FirebirdStatement;
  unsigned int handle_ = 0;
  FirebirdAttachment* attachment_ = nullptr;
};

// One prepared statement. Freed when destroyed.
class FirebirdStatement {
 public:
  FirebirdStatement() = default;
  ~FirebirdStatement();
  FirebirdStatement(const FirebirdStatement&) = delete;
  FirebirdStatement& operator=(const FirebirdStatement&) = delete;

  FirebirdResult prepare(FirebirdTransaction& transaction, const std::string& sql);
  // Executes with `parameters` and reads every row.
  FirebirdResult run(const std::vector<FirebirdParameter>& parameters, FirebirdRows& rows);

 private:
  void free();

  unsigned int handle_ = 0;
  FirebirdTransaction* transaction_ = nullptr;
  std::vector<char> input_;   // XSQLDA of the parameters
  std::vector<char> output_;  // XSQLDA of the columns
};

// Whether a Firebird server answers on host:port (a refused login still means it answers);
// `message` tells why not.
FirebirdResult probeFirebirdServer(const std::string& host, int port);

}  // namespace cenzurka
