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
#include <string>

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

// Makes this process an ordinary account that owns `tree`. File modes do not stop root, so
// root hands `tree` (links and all) to the unprivileged `nobody` first and then becomes it.
inline bool becomeOrdinaryUser(const std::filesystem::path& tree) {
  if (geteuid() != 0) return true;
  constexpr uid_t kNobody = 65534;
  if (lchown(tree.c_str(), kNobody, kNobody) != 0) return false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(tree)) {
    if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) return false;
  }
  return setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

// What `body` returns (the faults it found, empty when none), run in a child process that is
// an ordinary account owning `tree`.
inline std::string faultsAsOrdinaryUser(const std::filesystem::path& tree,
                                        const std::function<std::string()>& body) {
  int out[2] = {-1, -1};
  if (pipe(out) != 0) return "no pipe";
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    ::close(out[0]);
    const std::string text = becomeOrdinaryUser(tree) ? body() : "could not become nobody";
    std::fflush(nullptr);
    std::size_t done = 0;
    while (done < text.size()) {
      const ssize_t n = ::write(out[1], text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    _exit(0);
  }
  ::close(out[1]);
  std::string text;
  char chunk[4096];
  for (ssize_t n = 0; (n = ::read(out[0], chunk, sizeof chunk)) > 0;) {
    text.append(chunk, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
    text += "the child process did not end by itself";
  }
  return text;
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
