#include "funpack2/stop_question.h"

#include <cstdint>

#include "platform/keys.h"

namespace calc::funpack2 {

namespace {

// The machine's polls come one a millisecond; it sleeps through them while no key comes.
constexpr std::int64_t kStopPollsMs = 30000;

}  // namespace

void askToStop(Machine& machine) {
  const CursorSave cursor(machine);
  machine.printAt(25, 1, std::string(19, ' ') + "DO YOU WANT TO STOP?");
  machine.clearKeys();
  for (;;) {
    const std::string key = machine.waitKeyFor(kStopPollsMs);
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
