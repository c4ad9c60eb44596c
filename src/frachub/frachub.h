#pragma once

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::frachub {

// The fraction disk's hub: the tree of numbered menus, the launch of lessons, races and the
// test, the Control Options and the way back to the whole-number disk.
void run(Machine& machine, FractionCarryBlock& block);

}  // namespace calc::frachub
