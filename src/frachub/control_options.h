#pragma once

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::frachub {

// The parent's or teacher's screen (Ctrl+P in a menu): the car race's settings, the report
// card, the sound, the student's name and the test editor. Returns on Esc.
void controlOptions(Machine& machine, FractionCarryBlock& block);

}  // namespace calc::frachub
