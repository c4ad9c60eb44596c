#include "funpack2/stop_question.h"

#include "platform/keys.h"

namespace calc::funpack2 {

namespace {

constexpr int kStopPolls = 30000;

// The key, or "" when none came within the polls.
std::string pollForKey(Machine& machine) {
  for (int poll = 0; poll < kStopPolls; ++poll) {
    std::string key = machine.inkey();
    if (!key.empty()) return key;
  }
  return {};
}

}  // namespace

void askToStop(Machine& machine) {
  const CursorSave cursor(machine);
  machine.printAt(25, 1, std::string(19, ' ') + "DO YOU WANT TO STOP?");
  machine.clearKeys();
  for (;;) {
    const std::string key = pollForKey(machine);
    if (key.empty() || key == "Y" || key == "y") {
      machine.cls();
      machine.printAt(10, 10, "OK. JUST A MINUTE ...");
      machine.chainTo("PLAYHUB");
    }
    if (key == "N" || key == "n") {
      machine.printAt(25, 1, std::string(39, ' '));
      return;
    }
  }
}

std::string waitKeyOrStop(Machine& machine) {
  for (;;) {
    std::string key = machine.waitKey();
    if (key != keys::kEsc) return key;
    askToStop(machine);
  }
}

}  // namespace calc::funpack2
