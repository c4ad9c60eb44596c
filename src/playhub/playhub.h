#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::playhub {

// The hub of the whole-number disk: operation, activity and level menus, the Problems
// activity, the Time Test and the Car Race, and the hand-over to the other programs.
void run(Machine& machine, CarryBlock& block);

}  // namespace calc::playhub
