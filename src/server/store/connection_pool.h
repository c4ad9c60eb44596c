#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/store/connection.h"

namespace calc::server {

// A few open connections shared by the server's threads: each request borrows one for its
// transaction and gives it back; a broken one is opened anew the next time it is borrowed.
class ConnectionPool {
 public:
  using Open = std::function<std::unique_ptr<Connection>()>;
  // Opens the first connection at once, so a database that cannot be reached is told at start.
  ConnectionPool(Open open, std::size_t size);

  class Borrowed {
   public:
    Borrowed(ConnectionPool& pool, std::unique_ptr<Connection> connection)
        : pool_(&pool), connection_(std::move(connection)) {}
    Borrowed(Borrowed&& other) noexcept = default;
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    Borrowed& operator=(Borrowed&&) = delete;
    ~Borrowed();
    Connection& operator*() const { return *connection_; }
    Connection* operator->() const { return connection_.get(); }

   private:
    ConnectionPool* pool_ = nullptr;
    std::unique_ptr<Connection> connection_;
  };

  Borrowed borrow();
  const Dialect& dialect() const { return *dialect_; }

 private:
  void giveBack(std::unique_ptr<Connection> connection);

  Open open_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<Connection>> idle_;
  std::size_t unopened_ = 0;  // connections that may still be opened
  const Dialect* dialect_ = nullptr;
};

}  // namespace calc::server
