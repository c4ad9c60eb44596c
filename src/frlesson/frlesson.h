#pragma once

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::frlesson {

// The fraction disk's lessons: the topic FRACHUB handed over, as five guided worked examples or
// as sets of ten problems, with the student's counts kept in the results file.
void run(Machine& machine, FractionCarryBlock& block);

}  // namespace calc::frlesson
