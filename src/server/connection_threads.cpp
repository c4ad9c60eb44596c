/*
 * Runs queued jobs on threads that are started when needed and end after a spell without work.
 * enqueue adds a job, work loops in each thread, and joinFinished, called by the next enqueue,
 * joins threads that have ended. The shared state is guarded by mutex_, which is let go while a
 * job runs or a thread is joined.
 */
#include "server/connection_threads.h"

#include <chrono>

namespace calc::server {

namespace {

// How long a thread with nothing to do waits before it ends.
constexpr std::chrono::seconds kIdleEnd{30};

}  // namespace

ConnectionThreads::~ConnectionThreads() {
  shutdown();
}

void ConnectionThreads::enqueue(std::function<void()> job) {
  std::unique_lock lock(mutex_);
  joinFinished(lock);
  jobs_.push_back(std::move(job));
  // A woken thread counts as idle until it takes its job, so the numbers match: 2 idle and 2
  // queued need no new thread, a third job does.
  if (idle_ >= jobs_.size() || threads_.size() >= most_) {
    wake_.notify_one();
    return;
  }
  std::thread thread([this] { work(); });
  const std::thread::id id = thread.get_id();
  // The lock is still held, so the new thread cannot list itself as finished before it is in
  // threads_.
  threads_.emplace(id, std::move(thread));
}

void ConnectionThreads::shutdown() {
  std::map<std::thread::id, std::thread> threads;
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    threads.swap(threads_);
    finished_.clear();
  }
  for (auto& [id, thread] : threads) thread.join();
}

void ConnectionThreads::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    const bool woken =
        wake_.wait_for(lock, kIdleEnd, [this] { return stopping_ || !jobs_.empty(); });
    --idle_;
    if (jobs_.empty()) {
      if (!woken && !stopping_) finished_.push_back(std::this_thread::get_id());
      return;
    }
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

void ConnectionThreads::joinFinished(std::unique_lock<std::mutex>& lock) {
  if (finished_.empty()) return;
  std::vector<std::thread> done;
  for (const std::thread::id id : finished_) {
    const auto found = threads_.find(id);
    if (found == threads_.end()) continue;
    done.push_back(std::move(found->second));
    threads_.erase(found);
  }
  finished_.clear();
  lock.unlock();
  for (std::thread& thread : done) thread.join();
  lock.lock();
}

}  // namespace calc::server
