#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace calc::monkey {

// How a child process ended.
struct ChildEnd {
  bool silenced = false;  // killed: it wrote nothing for the quiet time
  int exit_status = -1;   // -1 when a signal ended it
  int signal = 0;
  std::string output;  // what it wrote to standard output
  std::string errors;  // and to standard error
};

// Runs argv (argv[0] a program path) and kills it when it writes nothing to standard output
// for `quiet`: a child that makes progress says so on standard output.
ChildEnd runWatched(const std::vector<std::string>& argv, std::chrono::milliseconds quiet);

}  // namespace calc::monkey
