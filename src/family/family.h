#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::family {

// The personalisation program: the parent edits the family facts (kept in ORDER between runs);
// at the end they may become the personal messages, birthdays and friend list, after which the
// disk starts afresh with WAKEUP1. Declining goes back to PARENTS.
void run(Machine& machine, CarryBlock& block);

}  // namespace calc::family
