#pragma once

#include <string>

#include "platform/machine.h"

namespace calc::funpack2 {

// "DO YOU WANT TO STOP?" on row 25. "Y" (or no key for 30000 polls) ends the activity with
// "OK. JUST A MINUTE ..." and the chain to PLAYHUB; "N" blanks the row and puts the cursor back.
void askToStop(Machine& machine);

// Waits for a key; Esc asks to stop first and then waits on.
std::string waitKeyOrStop(Machine& machine);

}  // namespace calc::funpack2
