/*
 * Asks for a disk swap and starts WAKEUP2 afresh once the wanted disk is found, or returns on Esc.
 * The drive is tested before prompting, so a disk already in place brings no question.
 */
#include <string>

#include "platform/disk_names.h"
#include "platform/keys.h"
#include "playhub/key_reading.h"
#include "playhub/menus.h"
#include "shared/disk_drive.h"

namespace calc::playhub {

void diskSwitch(Machine& machine, CarryBlock& block) {
  for (;;) {
    if (diskInDrive(machine.diskRoot(), kFractionDisk)) machine.startAfresh("WAKEUP2");
    machine.printAt(21, 1, "INSERT THE OTHER DISK AND PRESS ANY KEY");
    machine.printAt(22, 1, "OR PRESS <ESC> TO CONTINUE DISK I");
    const std::string key = readMenuKey(machine, block);
    machine.printAt(21, 1, std::string(78, ' '));
    if (key == keys::kEsc) return;
  }
}

}  // namespace calc::playhub
