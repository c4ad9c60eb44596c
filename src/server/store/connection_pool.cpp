/*
 * Lends connections to threads and takes them back. One mutex guards the idle list and the count
 * of places still unopened; a borrower takes an idle connection or uses up a place, and waits when
 * there is neither. Later connections are tested and opened outside the lock, so a slow database
 * does not hold up threads giving theirs back.
 */
#include "server/store/connection_pool.h"

namespace calc::server {

ConnectionPool::ConnectionPool(Open open, std::size_t size) : open_(std::move(open)) {
  idle_.push_back(open_());
  dialect_ = &idle_.back()->dialect();
  // The connection just opened fills one place: size 8 leaves 7, and size 0 works like 1.
  unopened_ = size > 0 ? size - 1 : 0;
}

ConnectionPool::Borrowed::~Borrowed() {
  // A moved-from Borrowed holds no connection, so a connection is given back once.
  if (pool_ != nullptr && connection_) pool_->giveBack(std::move(connection_));
}

ConnectionPool::Borrowed ConnectionPool::borrow() {
  std::unique_ptr<Connection> connection;
  {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty() || unopened_ > 0; });
    if (!idle_.empty()) {
      connection = std::move(idle_.back());
      idle_.pop_back();
    } else {
      --unopened_;
    }
  }
  if (connection && connection->healthy()) return Borrowed(*this, std::move(connection));
  // A broken connection is dropped but its place stays taken, so its replacement does not raise
  // the total.
  connection.reset();
  try {
    connection = open_();
  } catch (...) {
    // The place stays free for the next try.
    const std::lock_guard lock(mutex_);
    ++unopened_;
    returned_.notify_one();
    throw;
  }
  return Borrowed(*this, std::move(connection));
}

void ConnectionPool::giveBack(std::unique_ptr<Connection> connection) {
  const std::lock_guard lock(mutex_);
  idle_.push_back(std::move(connection));
  returned_.notify_one();
}

}  // namespace calc::server
