#pragma once

// Runs part of a test in a child process, where a file can be made unreadable, or the file
// size limited so that writes fail as on a full disk, without touching the test process.

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>

namespace calc::test {

// The exit status of `body` run in a child process; -1 when it did not exit by itself.
inline int inChildProcess(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int status = body();
    std::fflush(nullptr);
    _exit(status);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Runs `body` in a child that cannot read `file`, a file inside `tree`. File modes do not stop
// root, so a child of root first hands `tree` to an ordinary user and becomes that user.
// Afterwards `file` can be read again.
inline int withUnreadableFile(const std::filesystem::path& tree, const std::filesystem::path& file,
                              const std::function<int()>& body) {
  const int status = inChildProcess([&] {
    if (chmod(file.c_str(), 0) != 0) return 100;
    if (geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (chown(tree.c_str(), kNobody, kNobody) != 0) return 101;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
        if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) return 101;
      }
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) return 102;
    }
    return body();
  });
  chmod(file.c_str(), 0644);
  return status;
}

// Runs `body` in a child whose files cannot grow past `most_bytes`: a write beyond fails as on
// a full disk.
inline int withFileSizeLimit(rlim_t most_bytes, const std::function<int()>& body) {
  return inChildProcess([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{most_bytes, most_bytes};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 100;
    return body();
  });
}

}  // namespace calc::test
