// Preloaded into the program by the tests: records, in the order they happen, the calls by
// which a file is saved (open, flush, rename, remove, make a folder), and can end the
// program with SIGKILL just before its Nth step, as a power cut or a kill would.
//
//   CALC_IO_LOG=DIR       each process appends its calls to DIR/io-PID.log
//   CALC_IO_KILL_AT=N     the Nth step (a rename, a removal, a folder or a file made) never
//                         happens: the process is killed instead
//
// A log line: "exe NAME", "open FD NAME", "close FD", "fsync FD NAME file|dir",
// "rename FROM TO file|dir", "unlink NAME", "mkdir NAME", "kill N". Names are the last part
// of the path.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kMostFds = 4096;
char g_names[kMostFds][256];
int g_log = -2;  // -2 not opened yet, -1 no log wanted
long g_steps = 0;

template <typename Function>
Function real(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

const char* lastPart(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash == nullptr ? path : slash + 1;
}

void logLine(const char* format, ...) {
  if (g_log == -2) {
    g_log = -1;
    const char* dir = std::getenv("CALC_IO_LOG");
    if (dir != nullptr && *dir != '\0') {
      char path[4096];
      std::snprintf(path, sizeof path, "%s/io-%d.log", dir, static_cast<int>(getpid()));
      using Open = int (*)(const char*, int, ...);
      g_log = real<Open>("open")(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
      char exe[4096] = {};
      const ssize_t length = readlink("/proc/self/exe", exe, sizeof exe - 1);
      if (length > 0 && g_log >= 0) {
        char line[4200];
        const int n = std::snprintf(line, sizeof line, "exe %s\n", lastPart(exe));
        if (write(g_log, line, static_cast<std::size_t>(n)) < 0) g_log = -1;
      }
    }
  }
  if (g_log < 0) return;
  char line[1024];
  va_list args;
  va_start(args, format);
  const int n = std::vsnprintf(line, sizeof line - 1, format, args);
  va_end(args);
  if (n <= 0) return;
  std::size_t size = std::min<std::size_t>(static_cast<std::size_t>(n), sizeof line - 2);
  line[size++] = '\n';
  if (write(g_log, line, size) < 0) g_log = -1;
}

// Counts a step; kills the process instead of the step it was told to.
void step() {
  ++g_steps;
  const char* at = std::getenv("CALC_IO_KILL_AT");
  if (at != nullptr && std::atol(at) == g_steps) {
    logLine("kill %ld", g_steps);
    raise(SIGKILL);
  }
}

void opened(int fd, const char* path) {
  if (fd < 0) return;
  if (fd < kMostFds) {
    std::snprintf(g_names[fd], sizeof g_names[fd], "%s", lastPart(path));
  }
  logLine("open %d %s", fd, lastPart(path));
}

const char* kindOf(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) ? "dir" : "file";
}

const char* kindAt(int dir, const char* path) {
  struct stat info {};
  if (fstatat(dir, path, &info, AT_SYMLINK_NOFOLLOW) != 0) return "missing";
  return S_ISDIR(info.st_mode) ? "dir" : "file";
}

mode_t modeOf(int flags, va_list args) {
  return (flags & (O_CREAT | O_TMPFILE)) != 0 ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if ((flags & O_CREAT) != 0) step();
  const int fd = real<int (*)(const char*, int, ...)>("open")(path, flags, mode);
  opened(fd, path);
  return fd;
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if ((flags & O_CREAT) != 0) step();
  const int fd = real<int (*)(const char*, int, ...)>("open64")(path, flags, mode);
  opened(fd, path);
  return fd;
}

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if ((flags & O_CREAT) != 0) step();
  const int fd = real<int (*)(int, const char*, int, ...)>("openat")(dir, path, flags, mode);
  opened(fd, path);
  return fd;
}

int openat64(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if ((flags & O_CREAT) != 0) step();
  const int fd = real<int (*)(int, const char*, int, ...)>("openat64")(dir, path, flags, mode);
  opened(fd, path);
  return fd;
}

int close(int fd) {
  if (fd >= 0 && fd != g_log) logLine("close %d", fd);
  return real<int (*)(int)>("close")(fd);
}

int fsync(int fd) {
  logLine("fsync %d %s %s", fd, fd >= 0 && fd < kMostFds ? g_names[fd] : "?", kindOf(fd));
  return real<int (*)(int)>("fsync")(fd);
}

int fdatasync(int fd) {
  logLine("fsync %d %s %s", fd, fd >= 0 && fd < kMostFds ? g_names[fd] : "?", kindOf(fd));
  return real<int (*)(int)>("fdatasync")(fd);
}

int rename(const char* from, const char* to) {
  step();
  logLine("rename %s %s %s", lastPart(from), lastPart(to), kindAt(AT_FDCWD, from));
  return real<int (*)(const char*, const char*)>("rename")(from, to);
}

int renameat(int from_dir, const char* from, int to_dir, const char* to) {
  step();
  logLine("rename %s %s %s", lastPart(from), lastPart(to), kindAt(from_dir, from));
  return real<int (*)(int, const char*, int, const char*)>("renameat")(from_dir, from, to_dir, to);
}

int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags) {
  step();
  logLine("rename %s %s %s", lastPart(from), lastPart(to), kindAt(from_dir, from));
  return real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(
      from_dir, from, to_dir, to, flags);
}

int unlink(const char* path) {
  step();
  logLine("unlink %s", lastPart(path));
  return real<int (*)(const char*)>("unlink")(path);
}

int unlinkat(int dir, const char* path, int flags) {
  step();
  logLine("unlink %s", lastPart(path));
  return real<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}

int rmdir(const char* path) {
  step();
  logLine("unlink %s", lastPart(path));
  return real<int (*)(const char*)>("rmdir")(path);
}

int mkdir(const char* path, mode_t mode) {
  step();
  logLine("mkdir %s", lastPart(path));
  return real<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}

int mkdirat(int dir, const char* path, mode_t mode) {
  step();
  logLine("mkdir %s", lastPart(path));
  return real<int (*)(int, const char*, mode_t)>("mkdirat")(dir, path, mode);
}

}  // extern "C"
