/*
 * Prepares the shared block before handing it on: to the editor only when testEditorMode is 1,
 * otherwise straight to the test.
 */
#include "testpad/testpad.h"

#include "shared/fractions/start_up.h"
#include "testpad/editor.h"
#include "testpad/give_test.h"

namespace calc::testpad {

void run(Machine& machine, FractionCarryBlock& block) {
  fillBlockIfStartedAlone(machine.disk(), block);
  block.trueValue = -1;
  block.falseValue = 0;
  if (block.testEditorMode == 1) editTest(machine, block);
  giveTest(machine, block);
}

}  // namespace calc::testpad
