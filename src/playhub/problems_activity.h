#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::playhub {

// Five sets of ten problems in big digits against the parent's time limit; a problem missed
// or answered too slowly is asked again until it is right in time. Ends by going back to the
// start of PLAYHUB.
[[noreturn]] void runProblemsActivity(Machine& machine, CarryBlock& block);

}  // namespace calc::playhub
