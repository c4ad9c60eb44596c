#pragma once

#include "family/family_data.h"
#include "platform/machine.h"

namespace calc::family {

// Writes MESS, BIRTH.DAY and FRNDLST anew from the family facts, showing each person and a dot
// for each message, then starts WAKEUP1 afresh so the disk takes up the new name. When a file
// cannot be written the parent is told and goes back to PARENTS.
[[noreturn]] void recordForCalculia(Machine& machine, const FamilyData& data, int current_year);

}  // namespace calc::family
