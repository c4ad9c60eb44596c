/*
 * Chooses the database behind the store from the URL: PostgreSQL with a pool of up to eight
 * connections, or a SQLite file with a pool of one. An empty URL means the default file in the
 * data folder, and only then is that folder created. An unknown form throws StoreFailure, and a
 * database that cannot be opened fails here too, since the pool connects as it is built.
 */
#include <filesystem>

#include "server/store/postgres/postgres_connection.h"
#include "server/store/sql_store.h"
#include "server/store/sqlite/sqlite_connection.h"

namespace calc::server {

namespace {

// The database file in the data folder.
constexpr const char* kSqliteFile = "calculia.sqlite";
// One writer at a time is what SQLite allows; PostgreSQL takes a few side by side.
constexpr std::size_t kPostgresConnections = 8;

bool startsWith(const std::string& text, std::string_view start) {
  return text.compare(0, start.size(), start) == 0;
}

}  // namespace

std::unique_ptr<Store> openStore(const std::string& database_url, const std::string& data_dir) {
  if (startsWith(database_url, "postgresql://") || startsWith(database_url, "postgres://")) {
    // The URL is captured by value, because the pool may call this function long after openStore
    // has returned.
    auto pool = std::make_unique<ConnectionPool>(
        [database_url] { return std::make_unique<PostgresConnection>(database_url); },
        kPostgresConnections);
    return std::make_unique<SqlStore>(std::move(pool));
  }
  std::filesystem::path file;
  if (database_url.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(data_dir, ec);
    if (ec) throw StoreFailure("cannot make the data folder " + data_dir + ": " + ec.message());
    file = std::filesystem::path(data_dir) / kSqliteFile;
  } else if (startsWith(database_url, "sqlite:")) {
    // What follows the prefix is the path as it stands: sqlite:/srv/a.sqlite gives /srv/a.sqlite.
    file = database_url.substr(std::string_view("sqlite:").size());
  } else {
    throw StoreFailure("--database wants postgresql://... or sqlite:FILE");
  }
  auto pool = std::make_unique<ConnectionPool>(
      [file] { return std::make_unique<SqliteConnection>(file); }, 1);
  return std::make_unique<SqlStore>(std::move(pool));
}

}  // namespace calc::server
