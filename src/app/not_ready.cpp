#include "app/not_ready.h"

#include <string>

namespace calc {

namespace {

constexpr std::int64_t kNoticeMs = 2000;

void centre(Machine& machine, int row, const std::string& text) {
  machine.printAt(row, static_cast<int>((40 - text.size()) / 2) + 1, text);
}

void showNotice(Machine& machine) {
  machine.textScreen(40);
  machine.color(15, 1, 1);
  machine.cls();
  machine.cursorOff();
  centre(machine, 11, "THIS ACTIVITY IS NOT READY YET.");
  centre(machine, 13, "PLEASE CHOOSE ANOTHER ONE.");
  machine.clearKeys();
  machine.waitKeyFor(kNoticeMs);
}

}  // namespace

void notReady(Machine& machine, CarryBlock& block) {
  showNotice(machine);
  // The demonstrations and higher levels come back by rebuilding the disk's start-up.
  if (block.operation.empty() && block.childName.empty()) machine.startAfresh("WAKEUP1");
  machine.chainTo("PLAYHUB");
}

void notReadyOnFractionDisk(Machine& machine, FractionCarryBlock&) {
  showNotice(machine);
  // FRACHUB takes the launching choice off the menu path and reopens that menu.
  machine.chainTo("FRACHUB");
}

}  // namespace calc
