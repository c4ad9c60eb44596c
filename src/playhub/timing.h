#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace calc::playhub {

// The waits that were counting loops are timed at one rate: 1 count = 0.5 ms, so counting to
// 2000 waits 1 s, to 5000 2.5 s and to 7000 3.5 s. The machine keeps the window alive meanwhile.
inline constexpr double kMsPerCount = 0.5;
void countingPause(Machine& machine, int counts);

}  // namespace calc::playhub
