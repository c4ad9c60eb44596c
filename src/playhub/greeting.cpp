/*
 * Slides the greeting in from its middle outwards, one letter from the left half and then one from
 * the right, and finally prints it whole in one colour.
 */
#include "playhub/greeting.h"

#include <cmath>
#include <string>

#include "playhub/hub_screen.h"
#include "playhub/timing.h"

namespace calc::playhub {

namespace {

int randomColour(Machine& machine) {
  // With rnd() from 0 to 1 this rounds to 0 through 15; the two end colours come up about half as
  // often as the others.
  return static_cast<int>(std::lround(machine.rnd() * 15));
}

void putAt(Machine& machine, const CarryBlock& block, int col, int colour, char ch) {
  if (block.colourMode()) machine.color(colour, 0);
  machine.printAt(kGreetingRow, col, std::string(1, ch));
}

}  // namespace

void animateGreeting(Machine& machine, CarryBlock& block) {
  const std::string greeting = "HELLO, " + block.childName;
  // "HELLO, ANN" has 10 characters, so half is 5; an odd length gives the right half the extra
  // letter.
  const auto half = greeting.size() / 2;
  std::string left = greeting.substr(0, half);
  std::string right = greeting.substr(half);
  int left_col = 20;
  int right_col = 20;
  while (!left.empty() || !right.empty()) {
    if (!left.empty()) {
      const char ch = left.back();
      left.pop_back();
      const int x = --left_col;
      const int colour = randomColour(machine);
      // The letter is drawn at i + 1, so the first one stops at column 19.
      for (int i = 2; i <= x - 1; ++i) {
        putAt(machine, block, i, 15, ' ');
        putAt(machine, block, i + 1, colour, ch);
        countingPause(machine, kGreetingStepCounts);
      }
    }
    if (!right.empty()) {
      const char ch = right.front();
      right.erase(0, 1);
      const int y = ++right_col;
      const int colour = randomColour(machine);
      // The first right-hand letter stops at column 20, next to column 19.
      for (int i = 39; i >= y - 1; --i) {
        putAt(machine, block, i, colour, ch);
        putAt(machine, block, i + 1, 15, ' ');
        countingPause(machine, kGreetingStepCounts);
      }
    }
  }
  setColour(machine, block, 15, 0);
  // With half 5 the text starts at column 15, exactly over the letters that slid in.
  machine.printAt(kGreetingRow, 20 - static_cast<int>(half), greeting);
}

}  // namespace calc::playhub
