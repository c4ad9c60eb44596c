#include "platform/open_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace calc {

namespace {

namespace fs = std::filesystem;

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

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
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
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

// Makes a temporary for `name` in the folder and writes it, the writing to the disk begun but
// not waited for: its name, or empty with errno set. `file` is left open for the flush.
std::string writeTemporary(int folder, const std::string& name, std::string_view bytes,
                           OpenFile& file) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string temporary = "." + name + "." + std::to_string(unpredictable()) + ".tmp";
    const int fd = retried([&] {
      return ::openat(folder, temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return {};
    file = OpenFile(fd);
    if (writeAll(fd, bytes)) {
#if defined(SYNC_FILE_RANGE_WRITE) && !defined(__EMSCRIPTEN__)
      // Only a head start for the flush that follows; where it fails the flush does it all.
      // The browser build declares it but has no such call.
      ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
      return temporary;
    }
    const int why = errno;
    file = OpenFile{};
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
    makeFolders(root, ec);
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
    if (name == "..") {
      opened.error = EACCES;
      return opened;
    }
    int fd = retried([&] { return ::openat(folder.fd(), name.c_str(), kFolderFlags); });
    if (fd < 0 && errno == ENOENT && make) {
      if (::mkdirat(folder.fd(), name.c_str(), 0777) == 0) flushFolder(folder.fd());
      fd = retried([&] { return ::openat(folder.fd(), name.c_str(), kFolderFlags); });
    }
    if (fd < 0) {
      opened.error = errno;
      if (entryKind(folder.fd(), name) == EntryKind::Link) opened.link = walked.generic_string();
      return opened;
    }
    folder = OpenFile(fd);
  }
  opened.folder = std::move(folder);
  return opened;
}

bool makeFolders(const fs::path& folder, std::error_code& ec) {
  fs::path start = folder;
  if (!start.has_filename()) start = start.parent_path();  // "data/" is "data"
  std::vector<fs::path> missing;
  for (fs::path part = start; !part.empty() && !fs::exists(fs::symlink_status(part, ec));
       part = part.parent_path()) {
    missing.push_back(part);
    if (part == part.parent_path()) break;
  }
  ec.clear();
  if (!fs::create_directories(start, ec)) return false;
  for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
    const fs::path parent = made->has_parent_path() ? made->parent_path() : fs::path(".");
    OpenFile holder(
        retried([&] { return ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (holder.isOpen()) flushFolder(holder.fd());
  }
  return true;
}

EntryKind entryKind(int folder, const std::string& name) {
  struct stat info {};
  if (::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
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
  if (::fstat(file.fd(), &info) != 0) return OpenFile{};
  if (!S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return OpenFile{};
  }
  ::fcntl(file.fd(), F_SETFL, ::fcntl(file.fd(), F_GETFL) & ~O_NONBLOCK);
  return file;
}

int saveWhole(int folder, const std::string& name, std::string_view bytes) {
  return saveAll(folder, {{name, bytes}}).front();
}

std::vector<int> saveAll(int folder, const std::vector<NamedBytes>& files, std::size_t later) {
  std::vector<int> errors(files.size(), 0);
  std::vector<std::string> temporaries(files.size());
  std::vector<OpenFile> open(files.size());
  const auto failed = [&](std::size_t i) {
    errors[i] = errno;
    ::unlinkat(folder, temporaries[i].c_str(), 0);
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    temporaries[i] = writeTemporary(folder, files[i].name, files[i].bytes, open[i]);
    if (temporaries[i].empty()) errors[i] = errno;
  }
  // Each file's bytes are on the disk before its name points at them.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (errors[i] != 0) continue;
    if (!flushed(open[i].fd()) || ::close(open[i].release()) != 0) failed(i);
  }
  bool renamed = false;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i == later && renamed) {
      flushFolder(folder);
      renamed = false;
    }
    if (errors[i] != 0) continue;
    const char* temporary = temporaries[i].c_str();
    if (retried([&] { return ::renameat(folder, temporary, folder, files[i].name.c_str()); }) !=
        0) {
      failed(i);
    } else {
      renamed = true;
    }
  }
  if (renamed) flushFolder(folder);
  return errors;
}

std::vector<int> saveNew(int folder, const std::vector<NamedBytes>& files) {
  // The empty file claims the name; the whole file then takes its place.
  const std::string& name = files.front().name;
  const int claim = retried([&] {
    return ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
  });
  if (claim < 0) return std::vector<int>(files.size(), errno);
  ::close(claim);
  const std::vector<int> errors = saveAll(folder, files);
  if (errors.front() != 0) ::unlinkat(folder, name.c_str(), 0);
  return errors;
}

void flushFolder(int folder) {
  retried([&] { return ::fsync(folder); });
}

bool isTemporaryName(std::string_view name) {
  constexpr std::string_view kEnd = ".tmp";
  if (name.size() < 1 + 1 + 1 + 1 + kEnd.size() || name[0] != '.' || !name.ends_with(kEnd)) {
    return false;
  }
  const std::string_view middle = name.substr(1, name.size() - 1 - kEnd.size());
  const std::size_t dot = middle.rfind('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == middle.size()) return false;
  return std::all_of(middle.begin() + static_cast<std::ptrdiff_t>(dot) + 1, middle.end(),
                     [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace calc
