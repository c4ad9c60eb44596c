#include "app/start_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace calc {

namespace {

bool envSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

std::string missingDisplay() {
  if (envSet("DISPLAY") || envSet("WAYLAND_DISPLAY") || envSet("SDL_VIDEODRIVER")) return {};
  return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
         "use --headless to run without a window";
}

std::string unusableDataRoot(const std::filesystem::path& root) {
  std::error_code ec;
  std::filesystem::create_directories(root, ec);
  if (ec) return "cannot make the data folder " + root.string() + ": " + ec.message();
  if (!std::filesystem::is_directory(root, ec)) {
    return "the data folder " + root.string() + " is not a folder";
  }
  // Only a real write tells: permissions, a read-only mount and root's rights all count. A
  // name another account took (a file or a link it planted) is passed over, never opened.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path probe =
        root / (".calculia-probe-" + std::to_string(getpid()) + "-" + std::to_string(attempt));
    const int fd =
        ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    ::close(fd);
    std::filesystem::remove(probe, ec);
    return {};
  }
  return "cannot write in the data folder " + root.string() + ": " + std::strerror(errno);
}

}  // namespace calc
