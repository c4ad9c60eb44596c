#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::playhub {

// The ten facts of the lowest level whose goal is not met, against the clock; a run without a
// miss and faster than the record sets a new record. Returns when the child stops; may also go
// back to the start of PLAYHUB (no goals left to meet).
void runTimeTest(Machine& machine, CarryBlock& block);

}  // namespace calc::playhub
