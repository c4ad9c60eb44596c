/*
 * Waits for the whole-number disk and starts WAKEUP1 once it is in the drive. The drive is looked
 * at before the first prompt and again after each key, so the function returns only on Esc.
 */
#include <string>

#include "frachub/menu_tree.h"
#include "platform/disk_names.h"
#include "platform/keys.h"
#include "shared/disk_drive.h"
#include "shared/fractions/keys.h"

namespace calc::frachub {

void goToDiskOne(Machine& machine) {
  for (;;) {
    if (diskInDrive(machine.diskRoot(), kWholeNumberDisk)) machine.startAfresh("wakeup1");
    machine.printAt(20, 2, "Please change disks and press any key");
    machine.printAt(21, 2, "or press <ESC> to continue Disk II");
    const std::string key = freshKey(machine);
    // 38 blanks from column 1 reach the end of the longer prompt.
    machine.printAt(20, 1, std::string(38, ' '));
    machine.printAt(21, 1, std::string(38, ' '));
    if (key == keys::kEsc) return;
  }
}

}  // namespace calc::frachub
