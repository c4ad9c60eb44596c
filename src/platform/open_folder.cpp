/*
 * Opens folders and files relative to an open folder's descriptor, and replaces files by way of
 * temporaries. openFolderBelow walks down to a folder one part at a time, and the descriptor it
 * yields is the kind the other functions take. saveWhole writes through writeTemporary, renames
 * the result and flushes the folder; saveNew claims the name first and then calls saveWhole.
 * Causes of failure travel in errno, so it is copied before a cleanup call can change it.
 */
#include "platform/open_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>
#include <utility>

namespace calc {

namespace {

namespace fs = std::filesystem;

// O_NOFOLLOW refuses a link only in the last part of a path, which is why each part below the root
// is opened by itself.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// Repeats a call that a signal broke off; the result and errno are those of the last try. close is
// not run through it, since a second close could hit a number already in use again.
int retried(const auto& call) {
  int result = -1;
  do {
    result = call();
  } while (result < 0 && errno == EINTR);
  return result;
}

// A number no other program can guess: drawn from the system's random source each time.
std::uint64_t unpredictable() {
  static std::random_device source;
  return (static_cast<std::uint64_t>(source()) << 32) ^ source();
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take fewer bytes than asked, so the loop goes on with the rest.
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      // A write of zero bytes sets no errno, and the callers report errno as the cause.
      if (written == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A file system that cannot flush says so with EINVAL; what it keeps is all there is.
bool flushed(int fd) {
  return retried([&] { return ::fsync(fd); }) == 0 || errno == EINVAL;
}

// Makes a temporary for `name` in the folder, writes and flushes it; its name, or empty with
// errno set.
std::string writeTemporary(int folder, const std::string& name, std::string_view bytes) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = "." + name + "." + std::to_string(unpredictable()) + ".tmp";
    const int fd = retried([&] {
      return ::openat(folder, temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
    // O_EXCL fails when the name exists, so another number is drawn; other errors end the tries at
    // once.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {};
    OpenFile file(fd);
    // release comes before close so that the destructor does not close the descriptor again. The
    // result of close counts too, because some file systems report a failed write only there.
    if (writeAll(fd, bytes) && flushed(fd) && ::close(file.release()) == 0) return temporary;
    const int why = errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    errno = why;
    return {};
  }
  errno = EEXIST;
  return {};
}

}  // namespace

OpenFile::OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  // Without this test a move onto itself would close the descriptor and keep its stale number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

OpenFile::~OpenFile() {
  if (fd_ >= 0) ::close(fd_);
}

int OpenFile::release() {
  return std::exchange(fd_, -1);
}

OpenedFolder openFolderBelow(const fs::path& root, const fs::path& below, bool make) {
  OpenedFolder opened;
  if (make) {
    std::error_code ec;
    // A failure here is left to the open below, which then sets the error.
    fs::create_directories(root, ec);
  }
  // The root is the one the user named: a link there is theirs to make.
  OpenFile folder(
      retried([&] { return ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
  if (!folder.isOpen()) {
    opened.error = errno;
    return opened;
  }
  fs::path walked;
  for (const fs::path& part : below) {
    const std::string name = part.string();
    if (name.empty() || name == ".") continue;
    walked /= part;
    // A step up could leave the root, so it is refused even where it would lead back inside.
    if (name == "..") {
      opened.error = EACCES;
      return opened;
    }
    int fd = retried([&] { return ::openat(folder.fd(), name.c_str(), kFolderFlags); });
    if (fd < 0 && errno == ENOENT && make) {
      // The result of mkdirat decides only the flush: if another program made the folder
      // meanwhile, the second open still succeeds, and otherwise it reports the error.
      if (::mkdirat(folder.fd(), name.c_str(), 0777) == 0) flushFolder(folder.fd());
      fd = retried([&] { return ::openat(folder.fd(), name.c_str(), kFolderFlags); });
    }
    if (fd < 0) {
      opened.error = errno;
      // The error is stored before this question, since entryKind makes a system call of its own.
      // The link is given with the parts above it: for "a/b" with a link at b it is "a/b".
      if (entryKind(folder.fd(), name) == EntryKind::Link) opened.link = walked.generic_string();
      return opened;
    }
    // The assignment closes the parent, which is no longer needed once its child is open.
    folder = OpenFile(fd);
  }
  opened.folder = std::move(folder);
  return opened;
}

EntryKind entryKind(int folder, const std::string& name) {
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    // Other errors do not prove that the name is free, so they do not count as Missing.
    return errno == ENOENT || errno == ENOTDIR ? EntryKind::Missing : EntryKind::Other;
  }
  if (S_ISLNK(info.st_mode)) return EntryKind::Link;
  if (S_ISREG(info.st_mode)) return EntryKind::Plain;
  if (S_ISDIR(info.st_mode)) return EntryKind::Folder;
  return EntryKind::Other;
}

OpenFile openForReading(int folder, const std::string& name) {
  // Non-blocking, so that a pipe planted in the file's place cannot hold the open; such a
  // file is refused before it is read.
  OpenFile file(retried([&] {
    return ::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  }));
  if (!file.isOpen()) return file;
  struct stat info {};
  // Asks the open descriptor and not the name, so the file checked is the one that will be read.
  if (::fstat(file.fd(), &info) != 0) return OpenFile{};
  if (!S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return OpenFile{};
  }
  ::fcntl(file.fd(), F_SETFL, ::fcntl(file.fd(), F_GETFL) & ~O_NONBLOCK);
  return file;
}

int saveWhole(int folder, const std::string& name, std::string_view bytes) {
  const std::string temporary = writeTemporary(folder, name, bytes);
  if (temporary.empty()) return errno;
  // The rename replaces an existing file in one step. It needs both names on one file system,
  // hence the temporary in the same folder.
  if (retried([&] { return ::renameat(folder, temporary.c_str(), folder, name.c_str()); }) != 0) {
    const int why = errno;
    ::unlinkat(folder, temporary.c_str(), 0);
    return why;
  }
  flushFolder(folder);
  return 0;
}

int saveNew(int folder, const std::string& name, std::string_view bytes) {
  // The empty file claims the name; the whole file then takes its place.
  const int claim = retried([&] {
    return ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
  });
  if (claim < 0) return errno;
  ::close(claim);
  const int why = saveWhole(folder, name, bytes);
  // Gives the claimed name back; otherwise an empty file would stay and block the next try.
  if (why != 0) ::unlinkat(folder, name.c_str(), 0);
  return why;
}

void flushFolder(int folder) {
  retried([&] { return ::fsync(folder); });
}

bool isTemporaryName(std::string_view name) {
  constexpr std::string_view kEnd = ".tmp";
  // The shortest match has one character for the name and one digit, as in ".a.7.tmp".
  if (name.size() < 1 + 1 + 1 + 1 + kEnd.size() || name[0] != '.' || !name.ends_with(kEnd)) {
    return false;
  }
  const std::string_view middle = name.substr(1, name.size() - 1 - kEnd.size());
  // The name may hold dots itself, so the last one marks the number: ".job-1.txt.42.tmp" has the
  // middle "job-1.txt.42" and the digits "42".
  const std::size_t dot = middle.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == middle.size()) return false;
  return std::all_of(middle.begin() + static_cast<std::ptrdiff_t>(dot) + 1, middle.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace calc
