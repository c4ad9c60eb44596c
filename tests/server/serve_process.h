#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace calc::test {

// `calculia serve` as a process of its own, on a free port of this computer.
class ServeProcess {
 public:
  // Starts it with these arguments after "serve --listen 127.0.0.1:0" and waits for its
  // start-up line; under the command `wrapper` when given (such as taskset, which runs it in
  // its own place); its standard error goes to `log` when given. `program` is the executable,
  // a copy elsewhere when what lies beside the build's one must not count.
  explicit ServeProcess(const std::vector<std::string>& args,
                        const std::vector<std::string>& wrapper = {}, const std::string& log = "",
                        const std::string& program = CALC_BINARY);
  ~ServeProcess();
  ServeProcess(const ServeProcess&) = delete;
  ServeProcess& operator=(const ServeProcess&) = delete;

  // The port; 0 when it did not start.
  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  const std::string& startLine() const { return start_line_; }
  // Sends the signal and waits for the end: the exit status, or 128 + the signal that ended it.
  int stop(int signal_number);
  // What it printed on standard output after the start-up line, read to the end (after stop).
  std::string restOfOutput();

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int port_ = 0;
  std::string start_line_;
  std::string buffered_;
};

}  // namespace calc::test
