#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::playhub {

// Each slide step of a greeting letter waits 10 counts (5 ms at the counting rate of timing.h),
// so the letters glide in the window instead of jumping into place.
inline constexpr int kGreetingStepCounts = 10;
inline constexpr int kGreetingRow = 3;

// "HELLO, " and the name slide in letter by letter from both sides onto row 3.
void animateGreeting(Machine& machine, CarryBlock& block);

}  // namespace calc::playhub
