/*
 * Fills the fraction block in stages, with the truth values and student files before the start
 * tables, and chains on last.
 */
#include "wakeup2/wakeup2.h"

#include "shared/fractions/start_up.h"

namespace calc::wakeup2 {

void run(Machine& machine, FractionCarryBlock& block) {
  block.trueValue = -1;
  block.falseValue = 0;
  readStudentFiles(machine.disk(), block);
  machine.softKeysOff();
  for (int key = 1; key <= 10; ++key) machine.clearSoftKey(key);
  machine.play("MF");
  fillStartTables(machine.disk(), block);
  machine.chainTo("FRACHUB");
}

}  // namespace calc::wakeup2
