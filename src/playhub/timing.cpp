#include "playhub/timing.h"

#include <cmath>
#include <string>

namespace calc::playhub {

void countingPause(Machine& machine, int counts) {
  machine.passMs(std::llround(counts * kMsPerCount));
}

int clockSeconds(const Machine& machine) {
  const std::string text = machine.timeText();
  if (text.size() < 8) return 0;
  const auto two = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
  return (two(0) * 60 + two(3)) * 60 + two(6);
}

int secondsSince(const Machine& machine, int start_seconds) {
  int elapsed = clockSeconds(machine) - start_seconds;
  if (elapsed < 0) elapsed += 86400;
  return elapsed;
}

}  // namespace calc::playhub
