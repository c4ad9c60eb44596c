#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace calc::playhub {

// The waits that were counting loops are timed at one rate: 1 count = 0.5 ms, so counting to
// 2000 waits 1 s, to 5000 2.5 s and to 7000 3.5 s. The machine keeps the window alive meanwhile.
inline constexpr double kMsPerCount = 0.5;
void countingPause(Machine& machine, int counts);

// Whole seconds since midnight from the clock text, as the activities time answers.
int clockSeconds(const Machine& machine);
// Seconds from start to now, across midnight too.
int secondsSince(const Machine& machine, int start_seconds);

}  // namespace calc::playhub
