#pragma once

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::testpad {

// The parent's or teacher's editor of the stored test; back to the menus when it ends.
[[noreturn]] void editTest(Machine& machine, FractionCarryBlock& block);

}  // namespace calc::testpad
