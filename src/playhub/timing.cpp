/*
 * Turns a number of counts into milliseconds, rounded, and has the machine pass them.
 */
#include "playhub/timing.h"

#include <cmath>

namespace calc::playhub {

void countingPause(Machine& machine, int counts) {
  machine.passMs(std::llround(counts * kMsPerCount));
}

}  // namespace calc::playhub
