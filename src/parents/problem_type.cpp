/*
 * Shows the stored form of the introductory problems and steps through the three forms until the
 * parent answers N, then writes the choice.
 */
#include <array>
#include <string>

#include "parents/options.h"
#include "parents/screen_routines.h"
#include "shared/data_files.h"

namespace calc::parents {

namespace {

constexpr std::array<const char*, 3> kForms = {"X + Y = __", "X + __ = Y", "( MIXED ) "};

}  // namespace

void problemType(Machine& machine, CarryBlock&) {
  machine.cls();
  int form = readProblemType(machine.disk());
  if (form < 0 || form > 2) form = 0;  // anything but 1 and 2 is the missing answer
  for (;;) {
    machine.printAt(10, 1, "FORM FOR INTRO. PROBLEMS : ");
    machine.printAt(12, 15, kForms[static_cast<std::size_t>(form)]);
    machine.printAt(15, 1, "DO YOU WANT THEM CHANGED?");
    std::string key = readKey(machine);
    while (!keyIn(key, "YyNn")) key = machine.waitKey();
    if (keyIn(key, "Nn")) break;
    // Adding 4 modulo 3 moves one form on: 0, 1, 2, then 0 again.
    form = (form + 4) % 3;
  }
  // Written even when nothing was changed, so an out-of-range stored value is replaced by 0.
  writeProblemType(machine.disk(), form);
  machine.cls();
}

}  // namespace calc::parents
