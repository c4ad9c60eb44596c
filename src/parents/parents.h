#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::parents {

// The parent options: goals, rewards, speeds and levels, printed sheets and lists, the report
// card, the secret-message categories and the hand-over to personalisation. Ends by a hand-over
// (to itself after most options, to FAMILY, FUNPACK2 or a fresh WAKEUP1).
void run(Machine& machine, CarryBlock& block);

}  // namespace calc::parents
