#pragma once

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::frderby {

// The fraction car race: race topic `topicNumber` (1-24) against the Math Whiz or a friend, to
// the number of right answers carstuff asks for; the student's answers are counted in the
// results file. Chains back to FRACHUB.
void run(Machine& machine, FractionCarryBlock& block);

}  // namespace calc::frderby
