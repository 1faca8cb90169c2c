/*
 * Reads data from Firebird databases through a client library loaded at run time. An attachment
 * opens the connection, a transaction starts on it, and a statement is prepared and run inside
 * that transaction; FirebirdAttachment::query does the whole chain. Each of the three objects
 * keeps its handle, with 0 for none, and releases it in its destructor. They refer to one another
 * by pointer, so the attachment must outlive the transaction and the transaction the statement.
 * Failed calls leave a status vector, which failure() turns into a fault and a Polish message.
 * Texts travel as WIN1250 and are UTF-8 on the program's side.
 */
#include "platform/firebird_client.h"

#include <ibase.h>
#include <langinfo.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "store/encoding.h"
#include "store/shared_library.h"

namespace cenzurka {

// Stops the build with a client header whose handle differs in size from an unsigned int.
static_assert(sizeof(isc_db_handle) == sizeof(unsigned int));

namespace {

// In dialect 3 double quotes mark identifiers, so string literals in the SQL need single quotes.
constexpr unsigned short kDialect = 3;
constexpr int kConnectTimeoutSeconds = 10;
constexpr const char* kClientLibrary = "libfbclient.so.2";

// The client library's functions, resolved when the first import attaches: only the database
// imports need the library, so the program starts, and works, without it.
struct FirebirdApi {
  // decltype takes the signatures from ibase.h, so a call with wrong arguments does not compile.
  decltype(&::fb_interpret) fb_interpret = nullptr;
  decltype(&::isc_attach_database) isc_attach_database = nullptr;
  decltype(&::isc_detach_database) isc_detach_database = nullptr;
  decltype(&::isc_start_transaction) isc_start_transaction = nullptr;
  decltype(&::isc_rollback_transaction) isc_rollback_transaction = nullptr;
  decltype(&::isc_dsql_allocate_statement) isc_dsql_allocate_statement = nullptr;
  decltype(&::isc_dsql_prepare) isc_dsql_prepare = nullptr;
  decltype(&::isc_dsql_describe) isc_dsql_describe = nullptr;
  decltype(&::isc_dsql_describe_bind) isc_dsql_describe_bind = nullptr;
  decltype(&::isc_dsql_execute) isc_dsql_execute = nullptr;
  decltype(&::isc_dsql_fetch) isc_dsql_fetch = nullptr;
  decltype(&::isc_dsql_free_statement) isc_dsql_free_statement = nullptr;
  decltype(&::isc_open_blob2) isc_open_blob2 = nullptr;
  decltype(&::isc_get_segment) isc_get_segment = nullptr;
  decltype(&::isc_close_blob) isc_close_blob = nullptr;
  decltype(&::isc_decode_sql_date) isc_decode_sql_date = nullptr;
  decltype(&::isc_decode_sql_time) isc_decode_sql_time = nullptr;
  decltype(&::isc_decode_timestamp) isc_decode_timestamp = nullptr;
  decltype(&::isc_service_attach) isc_service_attach = nullptr;
  decltype(&::isc_service_detach) isc_service_detach = nullptr;
  // Why the library cannot be used, for the user; empty when it can.
  std::string failure;
};

// Loading runs once, at the first call, and its outcome is kept, so a library missing then stays
// reported as missing until the program restarts. The function pointers may be used only after
// loadFirebirdClient has succeeded; the attach and probe functions check that before any other
// call.
const FirebirdApi& api() {
  static const FirebirdApi loaded = [] {
    FirebirdApi a;
    SharedLibrary library(kClientLibrary);
    library.resolve(a.fb_interpret, "fb_interpret");
    library.resolve(a.isc_attach_database, "isc_attach_database");
    library.resolve(a.isc_detach_database, "isc_detach_database");
    library.resolve(a.isc_start_transaction, "isc_start_transaction");
    library.resolve(a.isc_rollback_transaction, "isc_rollback_transaction");
    library.resolve(a.isc_dsql_allocate_statement, "isc_dsql_allocate_statement");
    library.resolve(a.isc_dsql_prepare, "isc_dsql_prepare");
    library.resolve(a.isc_dsql_describe, "isc_dsql_describe");
    library.resolve(a.isc_dsql_describe_bind, "isc_dsql_describe_bind");
    library.resolve(a.isc_dsql_execute, "isc_dsql_execute");
    library.resolve(a.isc_dsql_fetch, "isc_dsql_fetch");
    library.resolve(a.isc_dsql_free_statement, "isc_dsql_free_statement");
    library.resolve(a.isc_open_blob2, "isc_open_blob2");
    library.resolve(a.isc_get_segment, "isc_get_segment");
    library.resolve(a.isc_close_blob, "isc_close_blob");
    library.resolve(a.isc_decode_sql_date, "isc_decode_sql_date");
    library.resolve(a.isc_decode_sql_time, "isc_decode_sql_time");
    library.resolve(a.isc_decode_timestamp, "isc_decode_timestamp");
    library.resolve(a.isc_service_attach, "isc_service_attach");
    library.resolve(a.isc_service_detach, "isc_service_detach");
    a.failure = library.failure("klienta Firebird");
    return a;
  }();
  return loaded;
}

// The two lists are filled independently: an index in texts does not correspond to the same index
// in codes.
struct StatusDetails {
  std::vector<ISC_STATUS> codes;
  std::vector<std::string> texts;  // the string arguments, in order
};

// The status vector is a run of tags, each followed by its value, up to isc_arg_end. For example
// {isc_arg_gds, isc_login, isc_arg_end} gives one code and no texts. Strings are copied out, so
// the result does not depend on the vector's memory.
StatusDetails details(const ISC_STATUS* status) {
  StatusDetails out;
  const ISC_STATUS* p = status;
  while (*p != isc_arg_end) {
    const ISC_STATUS kind = *p++;
    switch (kind) {
      case isc_arg_gds:
        out.codes.push_back(*p++);
        break;
      case isc_arg_string:
      case isc_arg_interpreted:
      case isc_arg_sql_state:
        out.texts.emplace_back(reinterpret_cast<const char*>(*p++));
        break;
      // The one tag here with two values, a length and a pointer. Both must be consumed, or the
      // walk would take the pointer for the next tag.
      case isc_arg_cstring: {
        const auto length = static_cast<std::size_t>(*p++);
        out.texts.emplace_back(reinterpret_cast<const char*>(*p++), length);
        break;
      }
      default:
        // An unknown tag is skipped with its single value, which keeps the walk in step.
        ++p;
        break;
    }
  }
  return out;
}

bool has(const StatusDetails& d, ISC_STATUS code) {
  return std::find(d.codes.begin(), d.codes.end(), code) != d.codes.end();
}

// fb_interpret returns one message line per call, moves p forward and gives 0 at the end. The
// lines are joined with "; ".
std::string interpret(const ISC_STATUS* status) {
  std::string text;
  const ISC_STATUS* p = status;
  char line[512];
  while (api().fb_interpret(line, sizeof line, &p) > 0) {
    if (!text.empty())
      text += "; ";
    text += line;
  }
  return cp1250ToUtf8(text);
}

// The Polish message for a failed call; `where` names the database or server.
FirebirdResult failure(const ISC_STATUS* status, const std::string& where) {
  // One vector can carry several codes, so the order of the tests decides which message wins: a
  // refused login comes before network, file and table faults.
  const StatusDetails d = details(status);
  if (has(d, isc_login)) {
    return {FirebirdFault::WrongLogin,
            "Serwer baz danych odrzucił login lub hasło. Sprawdź dane logowania."};
  }
  if (has(d, isc_network_error) || has(d, isc_net_connect_err) || has(d, isc_connect_reject)) {
    return {FirebirdFault::ServerUnreachable,
            "Nie można połączyć się z serwerem baz danych (" + where +
                "). Sprawdź, czy serwer jest uruchomiony oraz czy adres i port są poprawne."};
  }
  // Both codes are required: an I/O error that did not come from opening the file falls through to
  // the general message.
  if (has(d, isc_io_error) && has(d, isc_io_open_err)) {
    return {FirebirdFault::MissingFile, "Nie można otworzyć pliku bazy danych (" + where +
                                            "). Sprawdź, czy plik istnieje pod podaną ścieżką."};
  }
  if (has(d, isc_dsql_relation_err)) {
    // The table's name is the last text argument the server sends with the error.
    const std::string table = d.texts.empty() ? std::string() : cp1250ToUtf8(d.texts.back());
    return {FirebirdFault::MissingTable, "Wskazana baza danych nie zawiera tabeli " + table +
                                             ". Sprawdź, czy wybrano właściwy plik bazy."};
  }
  // Unrecognised errors show the client library's own description.
  return {FirebirdFault::Other, "Błąd bazy danych: " + interpret(status)};
}

// Writes the tag, a one-byte length and the bytes without a terminator: "SYSDBA" becomes tag, 6
// and six letters. One length byte allows for at most 255 bytes.
void addText(std::vector<char>& block, char tag, const std::string& text) {
  block.push_back(tag);
  block.push_back(static_cast<char>(text.size()));
  block.insert(block.end(), text.begin(), text.end());
}

// Writes the tag, the length 4 and the value with its lowest byte first: 10 becomes tag, 4, 10, 0,
// 0, 0.
void addInteger(std::vector<char>& block, char tag, std::uint32_t value) {
  block.push_back(tag);
  block.push_back(4);
  for (int i = 0; i < 4; ++i)
    block.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// Wipes a parameter block that held a password.
void wipe(std::vector<char>& block) {
  // Writing through volatile keeps the compiler from dropping stores to memory that is not read
  // again.
  volatile char* p = block.data();
  for (std::size_t i = 0; i < block.size(); ++i)
    p[i] = 0;
}

// The engine converts file names through the character type of the C locale; under the plain C
// locale a name with Polish letters cannot be opened. File names are UTF-8 here, so the call
// runs with a UTF-8 character type and the program's own setting comes back afterwards.
class Utf8FileNames {
 public:
  Utf8FileNames() {
    // With a UTF-8 locale already set, previous_ stays empty and the destructor changes nothing.
    if (std::string_view(nl_langinfo(CODESET)) == "UTF-8")
      return;
    // The name is copied into a string because a later setlocale call may overwrite the returned
    // buffer.
    previous_ = std::setlocale(LC_CTYPE, nullptr);
    // When setlocale fails the locale is left as it was, so there is nothing to restore.
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
      previous_.clear();
  }
  ~Utf8FileNames() {
    if (!previous_.empty())
      std::setlocale(LC_CTYPE, previous_.c_str());
  }
  // A copy would restore the locale a second time, possibly after somebody else has changed it.
  Utf8FileNames(const Utf8FileNames&) = delete;
  Utf8FileNames& operator=(const Utf8FileNames&) = delete;

 private:
  std::string previous_;
};

// Host "serwer", port 3050 and path "/dane/a.fdb" give "serwer/3050:/dane/a.fdb"; an empty host
// gives the bare path. A host that contains colons, as an IPv6 address does, is put in brackets so
// they are not mistaken for the separator before the path.
std::string connectionString(const FirebirdDatabase& database) {
  if (database.host.empty())
    return database.path;
  const std::string host =
      database.host.find(':') != std::string::npos ? "[" + database.host + "]" : database.host;
  return host + "/" + std::to_string(database.port) + ":" + database.path;
}

// Builds a zeroed descriptor with room for count entries inside storage, which owns the memory;
// the pointer is valid until storage is assigned again. At least one entry is allotted, so a count
// of 0 works too. sqln states the capacity, while the library later puts the number really needed
// in sqld.
XSQLDA* sqlda(std::vector<char>& storage, short count) {
  const short n = std::max<short>(count, 1);
  storage.assign(XSQLDA_LENGTH(n), 0);
  auto* da = reinterpret_cast<XSQLDA*>(storage.data());
  da->version = SQLDA_VERSION1;
  da->sqln = n;
  return da;
}

std::string twoDigits(int value) {
  return (value < 10 ? "0" : "") + std::to_string(value);
}

// tm counts years from 1900 and months from 0: 124, 0 and 5 give "2024-01-05".
std::string dateText(const std::tm& t) {
  return std::to_string(t.tm_year + 1900) + "-" + twoDigits(t.tm_mon + 1) + "-" +
         twoDigits(t.tm_mday);
}

std::string timeText(const std::tm& t) {
  return twoDigits(t.tm_hour) + ":" + twoDigits(t.tm_min) + ":" + twoDigits(t.tm_sec);
}

// The scale is a power of ten, negative for decimals: 1250 with scale -2 becomes the double 12.5.
// With scale 0 the value stays an integer, so the type held by the variant depends on the column.
FirebirdValue scaled(std::int64_t value, short scale) {
  if (scale == 0)
    return value;
  return static_cast<double>(value) * std::pow(10.0, scale);
}

}  // namespace

// The first call loads the library; later ones repeat the stored outcome.
FirebirdResult loadFirebirdClient() {
  if (api().failure.empty()) {
    return {};
  }
  return {FirebirdFault::Other, api().failure};
}

bool isNull(const FirebirdValue& value) {
  return std::holds_alternative<std::monostate>(value);
}

// "%g" keeps six significant digits and drops trailing zeros, so 12.50 reads "12.5". A null value
// gives an empty string.
std::string asText(const FirebirdValue& value) {
  if (const auto* i = std::get_if<std::int64_t>(&value))
    return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value)) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", *d);
    return buffer;
  }
  if (const auto* s = std::get_if<std::string>(&value))
    return *s;
  return {};
}

// Compares names without regard to letter case, so "nazwa" finds "NAZWA". If two columns share a
// name, the first one is returned.
std::optional<std::size_t> FirebirdRows::column(const std::string& name) const {
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Lengths are compared first because std::equal is given no end for the second range and would
    // read past a shorter name.
    if (columns[i].size() == name.size() &&
        std::equal(name.begin(), name.end(), columns[i].begin(), [](char a, char b) {
          return std::toupper(static_cast<unsigned char>(a)) ==
                 std::toupper(static_cast<unsigned char>(b));
        })) {
      return i;
    }
  }
  return std::nullopt;
}

// An unknown column or a row out of range gives the same null value as a NULL in the database;
// callers that must tell them apart can ask column() first.
FirebirdValue FirebirdRows::value(std::size_t row, const std::string& name) const {
  const auto index = column(name);
  if (!index || row >= rows.size())
    return {};
  return rows[row][*index];
}

FirebirdAttachment::~FirebirdAttachment() {
  detach();
}

// Drops any earlier connection, checks the library, builds the parameter block and attaches.
// handle_ is set on success alone, so after a failure the object stays detached.
FirebirdResult FirebirdAttachment::attach(const FirebirdDatabase& database) {
  detach();
  if (FirebirdResult library = loadFirebirdClient(); !library) {
    return library;
  }
  // Kept for the messages of later failures in transactions and statements on this connection.
  where_ = database.host.empty()
               ? database.path
               : database.host + ":" + std::to_string(database.port) + ":" + database.path;
  std::vector<char> dpb{isc_dpb_version1};
  addText(dpb, isc_dpb_user_name, database.user);
  addText(dpb, isc_dpb_password, database.password);
  // The server converts texts to and from this character set, which is why statements, text
  // parameters and results pass through the cp1250 functions. Changing it means changing those
  // conversions too.
  addText(dpb, isc_dpb_lc_ctype, "WIN1250");
  addInteger(dpb, isc_dpb_sql_dialect, kDialect);
  addInteger(dpb, isc_dpb_connect_timeout, kConnectTimeoutSeconds);
  // File names are UTF-8 here, not the WIN1250 of the texts.
  dpb.push_back(isc_dpb_utf8_filename);
  // This tag carries no value, so its length byte is 0.
  dpb.push_back(0);
  const std::string name = connectionString(database);
  ISC_STATUS_ARRAY status{};
  isc_db_handle handle = 0;
  {
    // The braces limit the changed locale to the attach call. setlocale affects the whole process,
    // so the object should not live longer than needed.
    const Utf8FileNames utf8;
    api().isc_attach_database(status, 0, name.c_str(), &handle, static_cast<short>(dpb.size()),
                              dpb.data());
  }
  // Done before the status is examined, so the success and the failure path both leave with the
  // block cleared.
  wipe(dpb);
  // A call has failed when the vector starts with isc_arg_gds, whose value is 1, followed by a
  // nonzero code. The same test follows the other calls.
  if (status[0] == 1 && status[1] != 0) {
    const std::string where =
        database.host.empty() ? database.path : database.host + ":" + std::to_string(database.port);
    // A file problem is reported with the path; other faults name the server's host and port, or
    // the path when there is no host.
    const bool fileFault = has(details(status), isc_io_error);
    return failure(status, fileFault ? database.path : where);
  }
  handle_ = handle;
  return {};
}

// Firebird refuses to detach while a transaction is active, so transactions have to end first. The
// status is not examined and the handle is forgotten in either case.
void FirebirdAttachment::detach() {
  if (handle_ == 0)
    return;
  ISC_STATUS_ARRAY status{};
  isc_db_handle handle = handle_;
  api().isc_detach_database(status, &handle);
  handle_ = 0;
}

// Locals are destroyed in reverse order, so the statement is freed before its transaction ends.
// The rows are copies and remain usable afterwards.
FirebirdResult FirebirdAttachment::query(const std::string& sql,
                                         const std::vector<FirebirdParameter>& parameters,
                                         FirebirdRows& rows) {
  FirebirdTransaction transaction;
  if (auto result = transaction.start(*this); !result)
    return result;
  FirebirdStatement statement;
  if (auto result = statement.prepare(transaction, sql); !result)
    return result;
  return statement.run(parameters, rows);
}

// Has the server compile the statement without running it, so a missing table or a syntax error
// shows up with no rows read.
FirebirdResult FirebirdAttachment::prepare(const std::string& sql) {
  FirebirdTransaction transaction;
  if (auto result = transaction.start(*this); !result)
    return result;
  FirebirdStatement statement;
  return statement.prepare(transaction, sql);
}

FirebirdTransaction::~FirebirdTransaction() {
  end();
}

// Ends a transaction still open on this object, then keeps a pointer to the attachment, which must
// not move or be destroyed while the transaction is in use.
FirebirdResult FirebirdTransaction::start(FirebirdAttachment& attachment) {
  end();
  if (!attachment.attached()) {
    return {FirebirdFault::Other, "Błąd bazy danych: brak połączenia z bazą."};
  }
  // Read-only, with one consistent snapshot for the whole transaction; a lock conflict is reported
  // at once instead of being waited for.
  static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
  ISC_STATUS_ARRAY status{};
  isc_db_handle db = attachment.handle_;
  isc_tr_handle tr = 0;
  api().isc_start_transaction(status, &tr, 1, &db, static_cast<unsigned short>(sizeof tpb), tpb);
  if (status[0] == 1 && status[1] != 0)
    return failure(status, attachment.where_);
  handle_ = tr;
  attachment_ = &attachment;
  return {};
}

// Rolling back loses nothing, as the transaction was started read-only.
void FirebirdTransaction::end() {
  if (handle_ == 0)
    return;
  ISC_STATUS_ARRAY status{};
  isc_tr_handle tr = handle_;
  api().isc_rollback_transaction(status, &tr);
  handle_ = 0;
}

FirebirdStatement::~FirebirdStatement() {
  free();
}

// DSQL_drop releases the statement itself, unlike the DSQL_close in run, which closes just its
// cursor.
void FirebirdStatement::free() {
  if (handle_ == 0)
    return;
  ISC_STATUS_ARRAY status{};
  isc_stmt_handle stmt = handle_;
  api().isc_dsql_free_statement(status, &stmt, DSQL_drop);
  handle_ = 0;
}

// The transaction must have been started successfully, since its attachment pointer is followed
// here. On success output_ describes the result columns and input_ the parameters, ready for run.
FirebirdResult FirebirdStatement::prepare(FirebirdTransaction& transaction,
                                          const std::string& sql) {
  free();
  transaction_ = &transaction;
  FirebirdAttachment& attachment = *transaction.attachment_;
  ISC_STATUS_ARRAY status{};
  isc_db_handle db = attachment.handle_;
  isc_tr_handle tr = transaction.handle_;
  isc_stmt_handle stmt = 0;
  api().isc_dsql_allocate_statement(status, &db, &stmt);
  if (status[0] == 1 && status[1] != 0)
    return failure(status, attachment.where_);
  // Stored at once, so that the error returns below still leave a handle for free() to release.
  handle_ = stmt;
  // The connection speaks WIN1250, so Polish letters in the statement do too.
  const std::string text = utf8ToCp1250(sql);
  XSQLDA* out = sqlda(output_, 1);
  // Length 0 tells the library that the text ends with a zero byte.
  api().isc_dsql_prepare(status, &tr, &stmt, 0, text.c_str(), kDialect, out);
  if (status[0] == 1 && status[1] != 0)
    return failure(status, attachment.where_);
  // The first try has room for one column. For a query with 5 columns sqln is 1 and sqld comes
  // back as 5, so the descriptor is rebuilt with 5 entries and filled by a second describe.
  if (out->sqld > out->sqln) {
    out = sqlda(output_, out->sqld);
    api().isc_dsql_describe(status, &stmt, kDialect, out);
    if (status[0] == 1 && status[1] != 0)
      return failure(status, attachment.where_);
  }
  // Parameters are described the same way: one entry first, then as many as the statement asks
  // for.
  XSQLDA* in = sqlda(input_, 1);
  api().isc_dsql_describe_bind(status, &stmt, kDialect, in);
  if (status[0] == 1 && status[1] != 0)
    return failure(status, attachment.where_);
  if (in->sqld > in->sqln) {
    in = sqlda(input_, in->sqld);
    api().isc_dsql_describe_bind(status, &stmt, kDialect, in);
    if (status[0] == 1 && status[1] != 0)
      return failure(status, attachment.where_);
  }
  return {};
}

namespace {

// Collects the whole blob into one string. Errors stay in status, so the caller must check it, as
// the returned bytes may be incomplete.
std::string readBlob(isc_db_handle db, isc_tr_handle tr, ISC_QUAD id, ISC_STATUS* status) {
  isc_blob_handle blob = 0;
  std::string bytes;
  api().isc_open_blob2(status, &db, &tr, &blob, &id, 0, nullptr);
  if (status[0] == 1 && status[1] != 0)
    return bytes;
  char segment[8192];
  for (;;) {
    unsigned short length = 0;
    const ISC_STATUS rc = api().isc_get_segment(status, &blob, &length, sizeof segment, segment);
    // isc_segment means the segment is longer than the buffer and the rest follows. A 10000-byte
    // segment arrives as 8192 bytes with that code and then 1808 bytes with 0.
    if (rc != 0 && rc != isc_segment)
      break;
    bytes.append(segment, length);
  }
  // Closing uses its own vector, so it cannot overwrite an error left by the reading.
  ISC_STATUS_ARRAY closing{};
  api().isc_close_blob(closing, &blob);
  // The end of the blob is reported as an error code; it is cleared so the caller does not take it
  // for a failure.
  if (status[1] == isc_segstr_eof)
    status[0] = status[1] = 0;
  return bytes;
}

}  // namespace

// Needs a successful prepare and a transaction that is still open. rows is emptied at the start;
// if a later fetch fails, it keeps the rows read up to then.
FirebirdResult FirebirdStatement::run(const std::vector<FirebirdParameter>& parameters,
                                      FirebirdRows& rows) {
  rows = {};
  FirebirdAttachment& attachment = *transaction_->attachment_;
  auto* in = reinterpret_cast<XSQLDA*>(input_.data());
  auto* out = reinterpret_cast<XSQLDA*>(output_.data());
  // Checked before binding, because the loop below uses the parameter index to reach into the
  // descriptor.
  if (static_cast<std::size_t>(in->sqld) != parameters.size()) {
    return {FirebirdFault::Other, "Błąd bazy danych: zapytanie oczekuje " +
                                      std::to_string(in->sqld) + " parametrów, podano " +
                                      std::to_string(parameters.size()) + "."};
  }
  // Sized in advance and not resized afterwards: the descriptor points into these vectors until
  // the statement has been executed.
  std::vector<std::int64_t> integers(parameters.size());
  std::vector<std::string> texts(parameters.size());
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    XSQLVAR& var = in->sqlvar[i];
    var.sqlind = nullptr;
    var.sqlscale = 0;
    if (const auto* integer = std::get_if<std::int64_t>(&parameters[i])) {
      integers[i] = *integer;
      // The described type is replaced by a 64-bit integer, and the server converts it to the type
      // the statement needs.
      var.sqltype = SQL_INT64;
      var.sqllen = sizeof(std::int64_t);
      var.sqlsubtype = 0;
      var.sqldata = reinterpret_cast<ISC_SCHAR*>(&integers[i]);
    } else {
      texts[i] = utf8ToCp1250(std::get<std::string>(parameters[i]));
      // The lowest bit of sqltype is the nullable flag and is masked off. For text parameters the
      // subtype holds the character set and is kept; for other types it has another meaning and is
      // reset, as the value is now sent as text.
      const short type = static_cast<short>(var.sqltype & ~1);
      if (type != SQL_TEXT && type != SQL_VARYING)
        var.sqlsubtype = 0;
      var.sqltype = SQL_TEXT;
      // The exact byte count is sent, with no terminator. The field is a short, so a text may have
      // at most 32767 bytes.
      var.sqllen = static_cast<ISC_SHORT>(texts[i].size());
      var.sqldata = texts[i].data();
    }
  }

  std::vector<std::vector<char>> buffers(static_cast<std::size_t>(out->sqld));
  std::vector<ISC_SHORT> nulls(static_cast<std::size_t>(out->sqld));
  for (short i = 0; i < out->sqld; ++i) {
    XSQLVAR& var = out->sqlvar[i];
    // Marks the column as nullable, so the library reports a NULL through sqlind.
    var.sqltype = static_cast<short>(var.sqltype | 1);
    const short type = static_cast<short>(var.sqltype & ~1);
    // A varying text needs two more bytes for its length prefix, and 8 spare bytes keep the buffer
    // from being empty. A varying column of length 10 gets 20 bytes.
    buffers[i].assign(static_cast<std::size_t>(var.sqllen) + (type == SQL_VARYING ? 2 : 0) + 8, 0);
    var.sqldata = buffers[i].data();
    var.sqlind = &nulls[i];
    // The alias is the name given with AS, or else the column's own. Its length is stored beside
    // it, so no terminator is relied on.
    rows.columns.emplace_back(var.aliasname, static_cast<std::size_t>(var.aliasname_length));
  }

  ISC_STATUS_ARRAY status{};
  isc_stmt_handle stmt = handle_;
  isc_tr_handle tr = transaction_->handle_;
  api().isc_dsql_execute(status, &tr, &stmt, kDialect, in);
  if (status[0] == 1 && status[1] != 0)
    return failure(status, attachment.where_);
  // No result columns means there is no cursor to fetch from.
  if (out->sqld == 0)
    return {};

  for (;;) {
    const ISC_STATUS rc = api().isc_dsql_fetch(status, &stmt, kDialect, out);
    // Fetch returns 100 when there are no more rows; other nonzero codes are errors.
    if (rc == 100)
      break;
    if (rc != 0)
      return failure(status, attachment.where_);
    std::vector<FirebirdValue> row;
    row.reserve(static_cast<std::size_t>(out->sqld));
    for (short i = 0; i < out->sqld; ++i) {
      const XSQLVAR& var = out->sqlvar[i];
      // A negative indicator means NULL, stored as the variant's empty alternative so that
      // positions still match the column names.
      if (nulls[i] < 0) {
        row.emplace_back();
        continue;
      }
      const char* data = var.sqldata;
      switch (var.sqltype & ~1) {
        case SQL_TEXT: {
          std::string text(data, static_cast<std::size_t>(var.sqllen));
          // Fixed-length texts come padded with spaces: "Jan   " becomes "Jan". For a text of
          // nothing but spaces the search gives npos, npos + 1 is 0, and the whole string is
          // erased.
          text.erase(text.find_last_not_of(' ') + 1);
          row.emplace_back(cp1250ToUtf8(text));
          break;
        }
        case SQL_VARYING: {
          ISC_USHORT length;
          // Varying text starts with a two-byte length. memcpy reads it, and the numbers below,
          // without demanding alignment of the char buffer.
          std::memcpy(&length, data, sizeof length);
          row.emplace_back(cp1250ToUtf8(std::string_view(data + 2, length)));
          break;
        }
        case SQL_SHORT: {
          ISC_SHORT v;
          std::memcpy(&v, data, sizeof v);
          row.push_back(scaled(v, var.sqlscale));
          break;
        }
        case SQL_LONG: {
          ISC_LONG v;
          std::memcpy(&v, data, sizeof v);
          row.push_back(scaled(v, var.sqlscale));
          break;
        }
        case SQL_INT64: {
          ISC_INT64 v;
          std::memcpy(&v, data, sizeof v);
          row.push_back(scaled(v, var.sqlscale));
          break;
        }
        case SQL_FLOAT: {
          float v;
          std::memcpy(&v, data, sizeof v);
          row.emplace_back(static_cast<double>(v));
          break;
        }
        case SQL_DOUBLE: {
          double v;
          std::memcpy(&v, data, sizeof v);
          row.emplace_back(v);
          break;
        }
        case SQL_BOOLEAN:
          // The variant has no boolean of its own here, so true is stored as 1 and false as 0.
          row.emplace_back(static_cast<std::int64_t>(*data != 0));
          break;
        case SQL_TYPE_DATE: {
          std::tm t{};
          api().isc_decode_sql_date(reinterpret_cast<const ISC_DATE*>(data), &t);
          row.emplace_back(dateText(t));
          break;
        }
        case SQL_TYPE_TIME: {
          std::tm t{};
          api().isc_decode_sql_time(reinterpret_cast<const ISC_TIME*>(data), &t);
          row.emplace_back(timeText(t));
          break;
        }
        // tm holds whole seconds, so any fraction in the column is dropped.
        case SQL_TIMESTAMP: {
          std::tm t{};
          api().isc_decode_timestamp(reinterpret_cast<const ISC_TIMESTAMP*>(data), &t);
          row.emplace_back(dateText(t) + " " + timeText(t));
          break;
        }
        case SQL_BLOB: {
          ISC_QUAD id;
          std::memcpy(&id, data, sizeof id);
          // The row holds just the blob's id; the content has to be fetched here, while the
          // transaction is open.
          std::string bytes = readBlob(attachment.handle_, tr, id, status);
          if (status[0] == 1 && status[1] != 0)
            return failure(status, attachment.where_);
          // Text blobs arrive in the connection's WIN1250; others stay bytes.
          row.emplace_back(var.sqlsubtype == 1 ? cp1250ToUtf8(bytes) : bytes);
          break;
        }
        default:
          // An unsupported type ends the query with the column's name instead of leaving a gap in
          // the row.
          return {FirebirdFault::Other, "Błąd bazy danych: nieobsługiwany typ kolumny " +
                                            rows.columns[static_cast<std::size_t>(i)] + "."};
      }
    }
    rows.rows.push_back(std::move(row));
  }
  ISC_STATUS_ARRAY closing{};
  // Closes the cursor but keeps the statement prepared, so run can be called again with other
  // parameters.
  api().isc_dsql_free_statement(closing, &stmt, DSQL_close);
  return {};
}

// Tests whether a server answers, without needing a database. Success means that something
// responded, not that a login would be accepted.
FirebirdResult probeFirebirdServer(const std::string& host, int port) {
  if (FirebirdResult library = loadFirebirdClient(); !library) {
    return library;
  }
  FirebirdDatabase server;
  server.host = host;
  server.port = port;
  // The path is empty, so host "serwer" and port 3050 give "serwer/3050:service_mgr", the name of
  // the server's service manager.
  const std::string name = connectionString(server) + "service_mgr";
  std::vector<char> spb{isc_spb_version, isc_spb_current_version};
  // No password is sent, so a refused login is an expected answer and counts as success below.
  addText(spb, isc_spb_user_name, "SYSDBA");
  addInteger(spb, isc_spb_connect_timeout, kConnectTimeoutSeconds);
  ISC_STATUS_ARRAY status{};
  isc_svc_handle service = 0;
  api().isc_service_attach(status, static_cast<unsigned short>(name.size()), name.c_str(), &service,
                           static_cast<unsigned short>(spb.size()), spb.data());
  if (status[0] == 1 && status[1] != 0) {
    FirebirdResult result = failure(status, host + ":" + std::to_string(port));
    // Any answer but a network failure comes from a running server.
    if (result.fault == FirebirdFault::ServerUnreachable)
      return result;
    return {};
  }
  ISC_STATUS_ARRAY closing{};
  api().isc_service_detach(closing, &service);
  return {};
}

}  // namespace cenzurka
