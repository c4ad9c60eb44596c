#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"
#include "shared/operations.h"

namespace calc::funpack1 {

// Each activity ends by chaining to PLAYHUB.
[[noreturn]] void runFactsDrill(Machine& machine, const CarryBlock& block);
[[noreturn]] void runPictureProblems(Machine& machine, const CarryBlock& block, Operation op);
// current_year decides the century of a two-digit birth year.
[[noreturn]] void runCalendar(Machine& machine, const CarryBlock& block, int current_year);

}  // namespace calc::funpack1
