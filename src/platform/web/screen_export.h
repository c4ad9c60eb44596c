#pragma once

namespace calc {

class Machine;

// The page (and the browser test) reads the text screen through calc_screen_text(); this is
// the machine it reads.
void shareScreenOf(const Machine& machine);
void forgetScreenMachine();

}  // namespace calc
