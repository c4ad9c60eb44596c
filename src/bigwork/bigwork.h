#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::bigwork {

// The demonstrations and problem sets of levels 2 and up. Started afresh with an empty block:
// what to do comes from chain.dat; at the end WAKEUP1 is started afresh, which brings the
// child back to the activity menu of the operation.
void run(Machine& machine, CarryBlock& block);

}  // namespace calc::bigwork
