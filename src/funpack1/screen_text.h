#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "shared/carry_block.h"
#include "shared/look.h"

namespace calc::funpack1 {

// Text at a row, from column (42 - length) div 2, without a line end.
void centreLine(Machine& machine, int row, std::string_view text);

// The answer to the stop question: "Y" ends the activity with "OK. JUST A MINUTE ..." and the
// chain to PLAYHUB; "N" returns; other keys are ignored.
void awaitStopAnswer(Machine& machine);

// Polls until a key arrives; each empty poll moves the seed on by 1 (modulo 30000), so the time
// the child takes to answer makes the next pass draw anew.
std::string waitKeyMovingSeed(Machine& machine, std::int16_t& seed);

// A silent wait of a number of clock ticks (the "19 ticks a second" waits).
void waitTicks(Machine& machine, double ticks);

}  // namespace calc::funpack1
