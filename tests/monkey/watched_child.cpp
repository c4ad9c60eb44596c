/*
 * Runs one program as a child process, gathers its standard output and standard error through two
 * pipes, and kills it after too long a silence on standard output. One loop reads both pipes until
 * they close, and only then is the child waited for, so its exit status or signal is filled in
 * last. If a pipe or the child cannot be made, the result comes back early with a message in
 * errors.
 */
#include "monkey/watched_child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace calc::monkey {

namespace {

// Reads what is there; false at the end of the pipe.
bool drain(int fd, std::string& into) {
  std::array<char, 4096> buffer{};
  const ssize_t n = read(fd, buffer.data(), buffer.size());
  if (n > 0) {
    into.append(buffer.data(), static_cast<std::size_t>(n));
    return true;
  }
  // Zero bytes read is the end of the pipe; an interrupted or not-ready read only means trying
  // again later.
  return n < 0 && (errno == EINTR || errno == EAGAIN);
}

}  // namespace

ChildEnd runWatched(const std::vector<std::string>& argv, std::chrono::milliseconds quiet) {
  ChildEnd end;
  int out_pipe[2] = {-1, -1};
  int err_pipe[2] = {-1, -1};
  if (pipe2(out_pipe, O_CLOEXEC) != 0 || pipe2(err_pipe, O_CLOEXEC) != 0) {
    end.errors = "cannot make a pipe";
    return end;
  }
  // Made before the fork: the child of a process with threads may only call what cannot lock.
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out_pipe[1], STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    execv(args[0], args.data());
    // Reached only when execv fails; _exit skips the exit handlers and stream buffers copied from
    // the parent.
    _exit(127);
  }
  // While the parent held a write end, the pipe would never report its end and the loop below
  // would not finish.
  close(out_pipe[1]);
  close(err_pipe[1]);
  if (pid < 0) {
    close(out_pipe[0]);
    close(err_pipe[0]);
    end.errors = "cannot start a child";
    return end;
  }
  using Clock = std::chrono::steady_clock;
  auto last_heard = Clock::now();
  std::array<pollfd, 2> fds = {{{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}}};
  int open_pipes = 2;
  while (open_pipes > 0) {
    // The 100 ms limit lets the silence check run even when neither pipe has anything.
    if (poll(fds.data(), fds.size(), 100) < 0 && errno != EINTR) break;
    for (pollfd& p : fds) {
      if (p.fd < 0 || (p.revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      std::string& into = p.fd == out_pipe[0] ? end.output : end.errors;
      const std::size_t before = into.size();
      if (!drain(p.fd, into)) {
        close(p.fd);
        p.fd = -1;
        --open_pipes;
      }
      if (&into == &end.output && into.size() > before) last_heard = Clock::now();
    }
    if (!end.silenced && Clock::now() - last_heard > quiet) {
      // The loop goes on after the kill, to collect what was already written.
      kill(pid, SIGKILL);
      end.silenced = true;
    }
  }
  for (pollfd& p : fds) {
    if (p.fd >= 0) close(p.fd);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) end.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.signal = WTERMSIG(status);
  return end;
}

}  // namespace calc::monkey
