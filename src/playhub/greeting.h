#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::playhub {

// Each slide step of a greeting letter waits this long, so the letters glide in the window.
inline constexpr int kGreetingStepMs = 5;
inline constexpr int kGreetingRow = 3;

// "HELLO, " and the name slide in letter by letter from both sides onto row 3.
void animateGreeting(Machine& machine, CarryBlock& block);

}  // namespace calc::playhub
