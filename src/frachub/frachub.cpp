#include "frachub/frachub.h"

#include "frachub/menu_tree.h"

namespace calc::frachub {

void run(Machine& machine, FractionCarryBlock& block) {
  // A block the start-up never filled: FRACHUB was started on its own.
  if (block.trueValue != -1) machine.startAfresh("WAKEUP2");
  machine.textScreen(40);
  block.trueValue = -1;
  block.falseValue = 0;
  // The last choice started the program that has just chained back.
  if (!block.menuPath.empty()) block.menuPath.pop_back();
  MenuSession session(machine, block);
  mainMenu(session);
  machine.textScreen(80);
  machine.cls();
}

}  // namespace calc::frachub
