#pragma once

#include <string>

namespace calc {

// The one unwinding of the system: thrown only by the Machine, caught only by the runner.
struct HandOver {
  enum class Kind { Chain, StartAfresh, EndRun };
  Kind kind = Kind::EndRun;
  std::string program;  // for Chain and StartAfresh
  int exit_status = 0;  // for EndRun
};

}  // namespace calc
