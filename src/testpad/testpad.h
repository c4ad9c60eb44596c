#pragma once

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::testpad {

// The fraction test, or with `testEditorMode` 1 the editor of the stored test; both chain back
// to FRACHUB.
void run(Machine& machine, FractionCarryBlock& block);

}  // namespace calc::testpad
