#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::funpack2 {

// The secret messages: one puzzle after another until the child stops, then back to PLAYHUB.
// With the parent's request set, personal messages are printed in code instead and PARENTS
// gets control back.
void run(Machine& machine, CarryBlock& block);

}  // namespace calc::funpack2
