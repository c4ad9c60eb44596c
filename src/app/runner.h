#pragma once

#include <string>

#include "platform/machine.h"

namespace calc {

// Runs programs from `first` on, handing control from one to the next, until the run ends;
// returns the exit status.
int runPrograms(Machine& machine, const std::string& first);

// The same on the disks of one child of the data root: the child of that name when one is
// given, else the one chosen on the choosing screen when there is more than one child or
// `choose` asks for it, else the only one.
int runForChild(Machine& machine, const std::string& child_name, bool choose,
                const std::string& first);

}  // namespace calc
