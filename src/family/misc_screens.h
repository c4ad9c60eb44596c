#pragma once

#include "family/family_data.h"
#include "platform/machine.h"

namespace calc::family {

// The four MISC screens in turn: mailing address, phone and school, the pets, the hobbies.
void editMisc(Machine& machine, FamilyData& data);

}  // namespace calc::family
