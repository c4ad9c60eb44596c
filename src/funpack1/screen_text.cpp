/*
 * Small screen and keyboard helpers for the activities: placing text, asking whether to stop, and
 * waiting for a key or for time to pass.
 */
#include "funpack1/screen_text.h"

#include <algorithm>

namespace calc::funpack1 {

namespace {

constexpr int kSeedModulus = 30000;

}  // namespace

void centreLine(Machine& machine, int row, std::string_view text) {
  const int col = std::max(1, (42 - static_cast<int>(text.size())) / 2);
  machine.printAt(row, col, text);
}

void awaitStopAnswer(Machine& machine) {
  machine.clearKeys();
  for (;;) {
    // Nothing after chainTo leaves this loop, so "Y" relies on that call not coming back.
    const std::string key = machine.waitKey();
    if (key == "Y" || key == "y") {
      machine.pages(0, 0);
      machine.cls();
      machine.printAt(10, 10, "OK. JUST A MINUTE ...");
      machine.chainTo("PLAYHUB");
    }
    if (key == "N" || key == "n") return;
  }
}

std::string waitKeyMovingSeed(Machine& machine, std::int16_t& seed) {
  std::int64_t empty_polls = 0;
  std::string key = machine.waitKey(&empty_polls);
  // Added in 64 bits and then reduced, so the result fits the seed: 29990 and 25 empty polls give
  // 15.
  seed = static_cast<std::int16_t>((seed + empty_polls) % kSeedModulus);
  return key;
}

void waitTicks(Machine& machine, double ticks) {
  machine.tone(Machine::kSilentHz, ticks);
}

}  // namespace calc::funpack1
