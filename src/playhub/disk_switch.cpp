#include <string>

#include "playhub/key_reading.h"
#include "playhub/menus.h"

namespace calc::playhub {

namespace {

constexpr std::string_view kFractionStart = "WAKEUP2.EXE";

// Looking for the file leaves nothing behind: an empty file of that name is no program and is
// taken away again.
bool fractionDiskPresent(const Machine& machine) {
  const auto bytes = machine.disk().read(kFractionStart);
  if (!bytes) return false;
  if (bytes->empty()) {
    machine.deleteFile(kFractionStart);
    return false;
  }
  return true;
}

}  // namespace

void diskSwitch(Machine& machine, CarryBlock& block) {
  for (;;) {
    if (fractionDiskPresent(machine)) machine.startAfresh("WAKEUP2");
    machine.printAt(21, 1, "INSERT THE OTHER DISK AND PRESS ANY KEY");
    machine.printAt(22, 1, "OR PRESS <ESC> TO CONTINUE DISK I");
    const std::string key = readMenuKey(machine, block);
    machine.printAt(21, 1, std::string(78, ' '));
    if (key == kEscKey) return;
  }
}

}  // namespace calc::playhub
