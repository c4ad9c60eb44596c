#pragma once

namespace calc {

class Machine;

// After the run has ended, the page says so on the screen and waits: a key or a tap starts the
// programs again.
void showEndedUntilKey(Machine& machine);

}  // namespace calc
