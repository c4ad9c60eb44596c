// The page keeps its files in the browser's own storage, which has no file locks; the page
// opens the disks in one tab at a time (page.js), so a lock here is always held at once.
#include <utility>

#include "platform/file_lock.h"

namespace calc {

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Free)),
      error_(std::move(other.error_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::Free);
    error_ = std::move(other.error_);
  }
  return *this;
}

FileLock::~FileLock() = default;

FileLock FileLock::take(const std::filesystem::path& file) {
  return lock(file.parent_path(), file.filename(), false);
}

FileLock FileLock::take(const std::filesystem::path& root, const std::filesystem::path& below) {
  return lock(root, below, false);
}

FileLock FileLock::await(const std::filesystem::path& root, const std::filesystem::path& below) {
  return lock(root, below, true);
}

FileLock FileLock::await(const std::filesystem::path& file) {
  return lock(file.parent_path(), file.filename(), true);
}

FileLock FileLock::lock(const std::filesystem::path&, const std::filesystem::path&, bool) {
  FileLock result;
  result.state_ = State::Held;
  return result;
}

void FileLock::release() {
  state_ = State::Free;
}

}  // namespace calc
