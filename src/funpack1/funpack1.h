#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::funpack1 {

// The activities PLAYHUB hands over by activity key: the picture word problems ("DEMOADD"), the
// birthday calendar ("CALENDER") and the all-facts drill (any other key). Always chains back to
// PLAYHUB.
void run(Machine& machine, CarryBlock& block);

}  // namespace calc::funpack1
