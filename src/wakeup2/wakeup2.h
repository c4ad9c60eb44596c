#pragma once

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::wakeup2 {

// Start-up of the fraction disk: name, sound, letter images and every table into the block,
// then on to FRACHUB.
void run(Machine& machine, FractionCarryBlock& block);

}  // namespace calc::wakeup2
