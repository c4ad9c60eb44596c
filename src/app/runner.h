#pragma once

#include <string>

#include "platform/machine.h"

namespace calc {

// Runs programs from `first` on, handing control from one to the next, until the run ends;
// returns the exit status.
int runPrograms(Machine& machine, const std::string& first);

// What a start does when the child's disks are open in another program.
enum class WhenBusy {
  AskOnScreen,  // says so and waits: try again, choose another child, or leave
  EndRun,       // a run without a screen to ask on ends with exit status 3 and one line
};

// The same on the disks of one child of the data root, which this run keeps locked to itself:
// the child of that name when one is given, else the one chosen on the choosing screen when
// there is more than one child or `choose` asks for it, else the only one. A child chosen on
// the choosing screen whose disks are busy is told on the screen, whatever `when_busy` says.
int runForChild(Machine& machine, const std::string& child_name, bool choose,
                const std::string& first, WhenBusy when_busy = WhenBusy::AskOnScreen);

}  // namespace calc
