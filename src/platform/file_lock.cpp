#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/open_folder.h"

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
  return lock(file.parent_path(), file.filename(), false);
}

FileLock FileLock::await(const std::filesystem::path& file) {
  return lock(file.parent_path(), file.filename(), true);
}

FileLock FileLock::take(const std::filesystem::path& root, const std::filesystem::path& below) {
  return lock(root, below, false);
}

FileLock FileLock::await(const std::filesystem::path& root, const std::filesystem::path& below) {
  return lock(root, below, true);
}

namespace {

// Opens the lock file for reading and writing (a share grants a write lock only on a file open
// for writing), making it when it is missing: fd, or -1 with errno set.
int openLockFile(int folder, const std::string& name) {
  constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  for (int attempt = 0; attempt < 10; ++attempt) {
    int fd = -1;
    do {
      fd = ::openat(folder, name.c_str(), kFlags);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != ENOENT) return fd;
    do {
      fd = ::openat(folder, name.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0) {
      // On a school's share every pupil's account opens the same lock file for writing; the
      // mask of the account that made it would keep the others to reading, and so without a
      // lock. Only this file, made here a moment ago, has its mode changed.
      ::fchmod(fd, 0666);
      flushFolder(folder);
      return fd;
    }
    if (errno != EEXIST) return -1;  // another program made it first: open that one
  }
  return -1;
}

}  // namespace

FileLock FileLock::lock(const std::filesystem::path& root, const std::filesystem::path& below,
                        bool wait) {
  FileLock result;
  const auto failed = [&](State state, const std::string& why) {
    result.state_ = state;
    result.error_ = why;
    return std::move(result);
  };
  OpenedFolder opened = openFolderBelow(root, below.parent_path(), false);
  if (!opened.link.empty()) return failed(State::Planted, opened.link + " is a link");
  if (!opened.folder.isOpen()) return failed(State::Failed, std::strerror(opened.error));
  const std::string name = below.filename().string();
  const int fd = openLockFile(opened.folder.fd(), name);
  if (fd < 0) {
    const int why = errno;
    const EntryKind kind = entryKind(opened.folder.fd(), name);
    if (kind == EntryKind::Link) return failed(State::Planted, "a link, not a plain file");
    if (kind == EntryKind::Plain && (why == EACCES || why == EPERM)) {
      return failed(State::ReadOnly, std::strerror(why));
    }
    return failed(State::Failed, std::strerror(why));
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return failed(State::Planted, "not a plain file");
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
