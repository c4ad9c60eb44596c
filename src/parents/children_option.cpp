// Beyond the numbered options: the children who use this data folder, so that a parent adds,
// removes or renames a child from the program itself. The child at the computer stays on
// their own disks throughout, wherever a change moves them.
#include "parents/options.h"
#include "shared/children_screen.h"

namespace calc::parents {

void childrenOption(Machine& machine, CarryBlock&) {
  childListScreen(machine, ChildListUse::Manage);
}

}  // namespace calc::parents
