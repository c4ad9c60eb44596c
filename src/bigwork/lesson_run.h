#pragma once

#include "bigwork/lessons.h"
#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::bigwork {

// Problems are drawn from the machine's random numbers.
Dice machineDice(Machine& machine);
// The seed of a problem set: the clock when the lesson starts.
int problemSeed(const Machine& machine);

// Each ends by starting WAKEUP1 afresh, also when the child stops.
[[noreturn]] void runDemonstration(Machine& machine, const CarryBlock& block, const Lesson& lesson);
// The counts of the set (right at the first try, missed) are added to the level's TOTAL.DAT
// record, also for the problems done before the child stops.
[[noreturn]] void runProblemSet(Machine& machine, const CarryBlock& block, const Lesson& lesson);

}  // namespace calc::bigwork
