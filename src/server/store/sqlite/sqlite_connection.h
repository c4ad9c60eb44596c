#pragma once

#include <filesystem>
#include <memory>

#include "server/store/connection.h"

struct sqlite3;

namespace calc::server {

// A SQLite database file, in write-ahead mode so a reader never waits on a writer and a
// killed process leaves every committed transaction whole.
class SqliteConnection : public Connection {
 public:
  // Throws StoreFailure when the file cannot be opened.
  explicit SqliteConnection(const std::filesystem::path& file);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  const Dialect& dialect() const override;
  std::vector<Row> query(std::string_view sql, const SqlParams& params) override;
  std::int64_t execute(std::string_view sql, const SqlParams& params) override;
  bool healthy() override { return true; }

 private:
  sqlite3* db_ = nullptr;
};

}  // namespace calc::server
