#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"
#include "shared/fraction_carry_block.h"

namespace calc {

// Stands in for a program that is not built yet: a short notice, then back as its callers
// would come back.
void notReady(Machine& machine, CarryBlock& block);
// The same on the fraction disk: back to the FRACHUB menu the student came from.
void notReadyOnFractionDisk(Machine& machine, FractionCarryBlock& block);

}  // namespace calc
