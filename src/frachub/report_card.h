#pragma once

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::frachub {

// Control option 3: a student's results, topic by topic in nested windows, shown and printed.
void reportCard(Machine& machine, FractionCarryBlock& block);

}  // namespace calc::frachub
