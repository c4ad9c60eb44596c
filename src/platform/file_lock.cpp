#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace calc {

namespace {

// One lock for the whole file. An open-file-description lock belongs to this open of the file,
// not to the process, so two locks of one program exclude each other too; where the system has
// none, the process-wide kind does the same between programs.
int setLock(int fd, short type, bool wait) {
  struct flock request {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
  request.l_start = 0;
  request.l_len = 0;
#ifdef F_OFD_SETLK
  if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &request) == 0) return 0;
  if (errno != EINVAL) return -1;
  request = {};
  request.l_type = type;
  request.l_whence = SEEK_SET;
#endif
  return ::fcntl(fd, wait ? F_SETLKW : F_SETLK, &request);
}

}  // namespace

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Free)),
      error_(std::move(other.error_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::Free);
    error_ = std::move(other.error_);
  }
  return *this;
}

FileLock::~FileLock() {
  release();
}

FileLock FileLock::take(const std::filesystem::path& file) {
  return lock(file, false);
}

FileLock FileLock::await(const std::filesystem::path& file) {
  return lock(file, true);
}

FileLock FileLock::lock(const std::filesystem::path& file, bool wait) {
  FileLock result;
  // Read and write: a share grants a write lock only on a file open for writing.
  int fd = -1;
  do {
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    result.state_ = State::Failed;
    result.error_ = std::strerror(errno);
    return result;
  }
  // On a school's share every pupil's account opens the same lock file for writing; the mask
  // of the account that made it would keep the others to reading, and so without a lock.
  struct stat made {};
  if (::fstat(fd, &made) == 0 && made.st_uid == ::geteuid() && (made.st_mode & 0666) != 0666) {
    ::fchmod(fd, made.st_mode | 0666);
  }
  int status = -1;
  do {
    status = setLock(fd, F_WRLCK, wait);
  } while (status != 0 && errno == EINTR);
  if (status == 0) {
    result.fd_ = fd;
    result.state_ = State::Held;
    return result;
  }
  const int why = errno;
  ::close(fd);
  result.state_ = why == EAGAIN || why == EACCES ? State::Busy : State::Failed;
  if (result.state_ == State::Failed) result.error_ = std::strerror(why);
  return result;
}

void FileLock::release() {
  if (fd_ >= 0) ::close(fd_);  // closing the file lets the lock go
  fd_ = -1;
  state_ = State::Free;
}

}  // namespace calc
