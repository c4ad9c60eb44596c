#include "playhub/playhub.h"

#include "playhub/hub_screen.h"
#include "playhub/menus.h"
#include "shared/data_files.h"
#include "shared/operations.h"

namespace calc::playhub {

namespace {

constexpr std::string_view kSilentTune = "L2 N0";

int secondsOfClock(const Machine& machine) {
  const std::string text = machine.timeText();
  return (text[6] - '0') * 10 + (text[7] - '0');
}

}  // namespace

void run(Machine& machine, CarryBlock& block) {
  for (int key = 1; key <= 10; ++key) machine.clearSoftKey(key);
  divisionAsSign(block);
  // Anything but an operation or "E" is no operation: the child chooses one.
  if (!isOperationText(block.operation) && block.operation != "E") block.operation.clear();
  setUpScreen(machine, block);
  block.randomSeed = static_cast<std::int16_t>(secondsOfClock(machine));
  block.parentRequest = 0;
  block.problemType = static_cast<std::int16_t>(readProblemType(machine.disk()));
  block.soundFlag = readSoundFlag(machine.disk());
  if (!block.soundOn()) {
    block.happyTunes.fill(std::string(kSilentTune));
    block.sadTunes.fill(std::string(kSilentTune));
  }
  for (;;) {
    if (block.operation.empty()) {
      operationMenu(machine, block);
    } else if (block.operation == "E") {
      // The original left in the two-colour high-resolution mode; the screen is cleared so.
      machine.graphicsScreen();
      machine.endRun(0);
    } else {
      activityMenu(machine, block);
    }
  }
}

}  // namespace calc::playhub
