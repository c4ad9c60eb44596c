#include "parents/options.h"
#include "parents/screen_routines.h"
#include "shared/data_files.h"

namespace calc::parents {

namespace {

constexpr std::int16_t kSoundOn = -1;

}  // namespace

void soundSwitch(Machine& machine, CarryBlock& block) {
  machine.cls();
  for (;;) {
    block.soundFlag = readSoundFlag(machine.disk());
    machine.cls();
    machine.printAt(10, 6, "SOUND IS ");
    setColour(machine, block, 31, 1);
    machine.print(block.soundOn() ? "ON" : "OFF");
    setColour(machine, block, 15, 1);
    machine.printAt(12, 6, "DO YOU WANT TO CHANGE?  (Y/N)");
    std::string key = readKey(machine);
    while (!keyIn(key, "YyNn")) key = machine.waitKey();
    if (keyIn(key, "Nn")) return;
    // Any other value than 0 is on: a complement would keep a stored 1 on for ever (1, -2, 1).
    writeSoundFlag(machine.disk(), block.soundOn() ? 0 : kSoundOn);
  }
}

}  // namespace calc::parents
