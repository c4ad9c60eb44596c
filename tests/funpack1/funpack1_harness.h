#pragma once

#include <sstream>
#include <string>

#include "support/program_run.h"

namespace calc::test {

using Funpack1Run = ProgramRun;

// The answer of a big-text problem: "3 + 4 =", "12 - 4 =", "3 X 4 =", "12 / 4 =".
inline int answerOf(const std::string& problem) {
  std::istringstream in(problem);
  int a = 0;
  int b = 0;
  std::string sign;
  in >> a >> sign >> b;
  if (sign == "+") return a + b;
  if (sign == "-") return a - b;
  if (sign == "X") return a * b;
  return a / b;
}

}  // namespace calc::test
