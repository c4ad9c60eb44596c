#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace calc::server {

// Bytes kept as they are (a file's content), as opposed to text.
struct Blob {
  std::string bytes;
};
using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string, Blob>;
using SqlParams = std::vector<SqlValue>;

// One row of an answer: each cell's bytes, or nothing for NULL.
struct Row {
  std::vector<std::optional<std::string>> cells;

  std::int64_t integer(std::size_t column) const;
  const std::string& text(std::size_t column) const;
  bool null(std::size_t column) const { return !cells.at(column).has_value(); }
};

// Where the two databases write the same thing differently.
struct Dialect {
  std::string id_column;    // an integer key the database numbers
  std::string blob_type;    // a column of bytes
  std::string begin_write;  // a transaction that will write
  std::string lock_row;     // after a SELECT of a row about to change
  std::string schema_lock;  // a statement that holds off other processes' schema changes
  // Before and after a transaction that must survive a power cut once committed (a save);
  // other commits need only survive the server's end.
  std::string durable_on;
  std::string durable_off;
};

// One open database connection. Statements use $1, $2 ... for their parameters, always: no
// value is ever written into the SQL text. A failure throws StoreFailure.
class Connection {
 public:
  virtual ~Connection() = default;
  virtual const Dialect& dialect() const = 0;
  virtual std::vector<Row> query(std::string_view sql, const SqlParams& params = {}) = 0;
  // The number of rows the statement changed.
  virtual std::int64_t execute(std::string_view sql, const SqlParams& params = {}) = 0;
  // Whether the connection still works; a broken one is opened anew by the pool.
  virtual bool healthy() = 0;
};

}  // namespace calc::server
