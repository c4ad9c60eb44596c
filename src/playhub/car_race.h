#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::playhub {

// A race of two cars driven by right answers: the child against the Math Whiz, whose car moves
// on by itself, or against a friend at the same keyboard. Returns to the activity menu.
void runCarRace(Machine& machine, CarryBlock& block);

}  // namespace calc::playhub
