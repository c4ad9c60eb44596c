#pragma once

#include <string>

#include "platform/machine.h"

namespace calc {

// Runs programs from `first` on, handing control from one to the next, until the run ends;
// returns the exit status.
int runPrograms(Machine& machine, const std::string& first);

}  // namespace calc
