#pragma once

namespace calc {

class Machine;

// After the run has ended, the page says so on the screen and waits: a key or a tap starts the
// programs again. A run ended because another tab took the disks over waits for ever instead.
void showEndedUntilKey(Machine& machine);

}  // namespace calc
