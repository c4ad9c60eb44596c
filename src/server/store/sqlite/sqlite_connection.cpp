/*
 * Opens one SQLite file and runs statements on it, handing results back as rows of text cells. The
 * constructor prepares the connection in a fixed order: file, handle, busy wait, journal mode,
 * then durability and foreign keys. Each statement goes through query(), which rewrites the
 * parameter marks, prepares, binds, steps to the end and finalises; execute() takes the same path
 * and then reads the count of changed rows. A failing step becomes a StoreFailure with SQLite's
 * own message.
 */
#include "server/store/sqlite/sqlite_connection.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cctype>

#include "server/store/store.h"

namespace calc::server {

namespace {

// SQLite numbers its parameters ?1, ?2 ...
std::string sqliteParameters(std::string_view sql) {
  std::string out(sql);
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    // "VALUES ($1, $2, $2)" becomes "VALUES (?1, ?2, ?2)", so a repeated number still takes one
    // value. Quotes are not looked at: a literal holding a dollar sign before a digit would be
    // changed too, so such text has to be passed as a parameter.
    if (out[i] == '$' && std::isdigit(static_cast<unsigned char>(out[i + 1]))) out[i] = '?';
  }
  return out;
}

// Finalises the statement however the caller leaves.
struct Statement {
  sqlite3_stmt* stmt = nullptr;
  // Finalising a null statement does nothing, so this also holds when preparing failed.
  ~Statement() { sqlite3_finalize(stmt); }
};

[[noreturn]] void fail(sqlite3* db, std::string_view what) {
  throw StoreFailure(std::string(what) + ": " + sqlite3_errmsg(db));
}

// How long a writer waits for another process (a `calculia classroom` beside the server).
constexpr int kBusyWaitMs = 10000;

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
  // Sign-in codes and the hashes of passwords and tokens are the server's own to read: a new
  // database (and so its journal files, which take its mode) is made for this account alone.
  const int made = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (made >= 0) ::close(made);
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still leaves a handle, which carries the reason and has to be closed.
    // The message is copied first because it belongs to the handle.
    const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw StoreFailure("cannot open the database " + file.string() + ": " + why);
  }
  sqlite3_busy_timeout(db_, kBusyWaitMs);
  sqlite3_extended_result_codes(db_, 1);
  // A constructor that throws never reaches its destructor, so the handle has to be closed here.
  try {
    query("PRAGMA journal_mode=WAL", {});
    // In write-ahead mode a commit survives the process's end without waiting for the disk;
    // saves wait for it too (see Dialect::durable_on).
    execute(dialect().durable_off, {});
    // SQLite keeps this setting per connection, not in the file, so each new connection turns it
    // on.
    execute("PRAGMA foreign_keys=ON", {});
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  sqlite3_close(db_);
}

const Dialect& SqliteConnection::dialect() const {
  // Filled by position: the order must follow the fields of Dialect. BEGIN IMMEDIATE takes the
  // write lock at the start, so a transaction that reads and then writes cannot fail halfway when
  // it asks for the lock.
  static const Dialect kDialect{"INTEGER PRIMARY KEY AUTOINCREMENT",
                                "BLOB",
                                "BEGIN IMMEDIATE",
                                "",
                                "",
                                "PRAGMA synchronous=FULL",
                                "PRAGMA synchronous=NORMAL"};
  return kDialect;
}

std::vector<Row> SqliteConnection::query(std::string_view sql, const SqlParams& params) {
  const std::string text = sqliteParameters(sql);
  Statement statement;
  // With no tail pointer asked for, only the first statement in `sql` is compiled and run.
  if (sqlite3_prepare_v2(db_, text.c_str(), static_cast<int>(text.size()), &statement.stmt,
                         nullptr) != SQLITE_OK) {
    fail(db_, "a statement could not be prepared");
  }
  for (std::size_t i = 0; i < params.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const SqlValue& value = params[i];
    int rc = SQLITE_OK;
    if (std::holds_alternative<std::nullptr_t>(value)) {
      rc = sqlite3_bind_null(statement.stmt, n);
    } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
      rc = sqlite3_bind_int64(statement.stmt, n, *number);
    } else if (const auto* string = std::get_if<std::string>(&value)) {
      // SQLITE_TRANSIENT makes SQLite take its own copy, and the explicit length keeps zero bytes
      // inside the text.
      rc = sqlite3_bind_text64(statement.stmt, n, string->data(), string->size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
    } else {
      const std::string& bytes = std::get<Blob>(value).bytes;
      rc = sqlite3_bind_blob64(statement.stmt, n, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
    if (rc != SQLITE_OK) fail(db_, "a value could not be bound");
  }
  std::vector<Row> rows;
  for (;;) {
    const int rc = sqlite3_step(statement.stmt);
    if (rc == SQLITE_DONE) break;
    if (rc != SQLITE_ROW) fail(db_, "a statement failed");
    Row row;
    const int columns = sqlite3_column_count(statement.stmt);
    for (int c = 0; c < columns; ++c) {
      switch (sqlite3_column_type(statement.stmt, c)) {
        case SQLITE_NULL:
          row.cells.emplace_back();
          break;
        case SQLITE_INTEGER:
          row.cells.emplace_back(std::to_string(sqlite3_column_int64(statement.stmt, c)));
          break;
        default: {
          // The pointer is fetched before the size, since fetching it may convert the value. A
          // blob of length zero gives a null pointer, which becomes an empty string and stays
          // distinct from NULL.
          const void* data = sqlite3_column_blob(statement.stmt, c);
          const int size = sqlite3_column_bytes(statement.stmt, c);
          row.cells.emplace_back(data == nullptr ? std::string()
                                                 : std::string(static_cast<const char*>(data),
                                                               static_cast<std::size_t>(size)));
        }
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::int64_t SqliteConnection::execute(std::string_view sql, const SqlParams& params) {
  query(sql, params);
  return sqlite3_changes64(db_);
}

}  // namespace calc::server
