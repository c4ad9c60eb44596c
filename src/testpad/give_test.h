#pragma once

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::testpad {

// The stored test (or the standard one), a score screen that can be printed, and the counts
// added under the topics' report nodes; then back to the menus.
[[noreturn]] void giveTest(Machine& machine, FractionCarryBlock& block);

}  // namespace calc::testpad
