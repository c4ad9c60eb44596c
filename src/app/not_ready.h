#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc {

// Stands in for a program that is not built yet: a short notice, then back as its callers
// would come back.
void notReady(Machine& machine, CarryBlock& block);

}  // namespace calc
