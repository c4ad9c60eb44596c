/*
 * Runs the server as a child process with its standard output on a pipe. The constructor blocks
 * until the start-up line or the end of the output and takes the port from that line; stop() then
 * ends and reaps the child, and restOfOutput() reads what is left in the pipe.
 */
#include "server/serve_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace calc::test {

ServeProcess::ServeProcess(const std::vector<std::string>& args,
                           const std::vector<std::string>& wrapper, const std::string& log,
                           const std::string& program) {
  std::vector<std::string> argv = wrapper;
  // Port 0 lets the system pick a free one; a wrapper comes first because it is what execvp
  // starts.
  argv.insert(argv.end(), {program, "serve", "--listen", "127.0.0.1:0"});
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> c_args;
  for (std::string& arg : argv) c_args.push_back(arg.data());
  c_args.push_back(nullptr);
  int pipe_fds[2] = {-1, -1};
  if (pipe(pipe_fds) != 0) return;
  std::fflush(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(pipe_fds[1], STDOUT_FILENO);
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    // The failed requests' lines are of no interest here.
    const int err = log.empty() ? open("/dev/null", O_WRONLY)
                                : open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, STDERR_FILENO);
    execvp(c_args[0], c_args.data());
    _exit(127);
  }
  // With this copy of the write end open, the read below would never see the end of a child that
  // dies early.
  close(pipe_fds[1]);
  out_ = pipe_fds[0];
  // "calculia serve: listening on http://127.0.0.1:PORT/ (...)"
  char c = 0;
  while (read(out_, &c, 1) == 1 && c != '\n') start_line_ += c;
  const std::string marker = "127.0.0.1:";
  const std::size_t at = start_line_.find(marker);
  if (at != std::string::npos) port_ = std::atoi(start_line_.c_str() + at + marker.size());
}

ServeProcess::~ServeProcess() {
  // SIGKILL cannot be caught or ignored, so the wait in stop() ends.
  if (pid_ > 0) stop(SIGKILL);
  if (out_ >= 0) close(out_);
}

int ServeProcess::stop(int signal_number) {
  if (pid_ <= 0) return -1;
  kill(pid_, signal_number);
  int status = 0;
  const pid_t ended = waitpid(pid_, &status, 0);
  // Forgets the reaped child, so that a second stop() or the destructor cannot signal a process
  // that was given the same id.
  pid_ = -1;
  if (ended < 0) return -1;
  // A child ended by SIGKILL, signal 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ServeProcess::restOfOutput() {
  std::string out;
  char buffer[1024];
  ssize_t n = 0;
  // Ends when the write ends are closed, so it blocks while the server still runs.
  while (out_ >= 0 && (n = read(out_, buffer, sizeof buffer)) > 0) {
    out.append(buffer, static_cast<std::size_t>(n));
  }
  return out;
}

}  // namespace calc::test
