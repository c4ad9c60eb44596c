#pragma once

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::playhub {

// "WHICH WOULD YOU LIKE TO LEARN?": sets the operation, or "E" to end.
void operationMenu(Machine& machine, CarryBlock& block);
// The activities of the current operation; returns when the operation changed (Esc) or an
// activity that stays in PLAYHUB (Time Test, Car Race) is over.
void activityMenu(Machine& machine, CarryBlock& block);

// "IN USING CALCULIA REMEMBER:" until a key is pressed.
void helpScreen(Machine& machine, CarryBlock& block);
// "5. GOTO DISK II": starts the fraction disk when it is there; returns when the child stays.
void diskSwitch(Machine& machine, CarryBlock& block);

}  // namespace calc::playhub
