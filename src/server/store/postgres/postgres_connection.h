#pragma once

#include <string>

#include "server/store/connection.h"

struct pg_conn;

namespace calc::server {

// A connection to a PostgreSQL server, by a libpq URL ("postgresql://user@host/db",
// "postgresql:///db?host=/run/socket").
class PostgresConnection : public Connection {
 public:
  // Throws StoreFailure when the server cannot be reached or refuses.
  explicit PostgresConnection(const std::string& url);
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  const Dialect& dialect() const override;
  std::vector<Row> query(std::string_view sql, const SqlParams& params) override;
  std::int64_t execute(std::string_view sql, const SqlParams& params) override;
  bool healthy() override;

 private:
  pg_conn* conn_ = nullptr;
  std::int64_t last_changed_ = 0;
};

}  // namespace calc::server
