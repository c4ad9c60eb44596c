#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::wakeup1 {

// Start-up of the whole-number disk: colour or plain mode, the last operation, name, sound,
// tunes and glyphs into the block, then on to PLAYHUB.
void run(Machine& machine, CarryBlock& block);

}  // namespace calc::wakeup1
