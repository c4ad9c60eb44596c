/*
 * Small helpers for the parents' screens: colour, key reading, centred text and the questions they
 * share. Most key questions go through readKey(), which drops keys typed early, and keyIn(), which
 * tests the answer.
 */
#include "parents/screen_routines.h"

#include <algorithm>

#include "platform/keys.h"

namespace calc::parents {

void setColour(Machine& machine, const CarryBlock& block, int fg) {
  if (block.colourMode()) machine.color(fg);
}

void setColour(Machine& machine, const CarryBlock& block, int fg, int bg) {
  if (block.colourMode()) machine.color(fg, bg);
}

std::string readKey(Machine& machine) {
  machine.clearKeys();
  return machine.waitKey();
}

void waitAnyKey(Machine& machine) {
  readKey(machine);
}

bool keyIn(std::string_view key, std::string_view choices) {
  // The size test turns away an empty key and key names longer than one character.
  return key.size() == 1 && choices.find(key.front()) != std::string_view::npos;
}

void centredLine(Machine& machine, int row, std::string_view text) {
  machine.printAt(row, 1, std::string(80, ' '));
  // A text of 27 characters starts at column (41 - 27) / 2 = 7; one too long to centre starts at
  // column 1.
  machine.printAt(row, std::max(1, (41 - static_cast<int>(text.size())) / 2), text);
}

void stopQuestion(Machine& machine, const std::function<void()>& leave) {
  // Puts the cursor back when the function returns after N.
  const CursorSave cursor(machine);
  machine.printAt(25, 1, "DO YOU WANT TO STOP?" + std::string(19, ' '));
  machine.locate(1, 1);
  machine.clearKeys();
  for (;;) {
    const std::string key = machine.waitKey();
    if (keyIn(key, "Yy")) {
      machine.cls();
      machine.printAt(10, 10, "OK. JUST A MINUTE ...");
      // If leave() returned, the fresh start below would still follow.
      if (leave) leave();
      machine.startAfresh("WAKEUP1");
    }
    if (keyIn(key, "Nn")) break;
  }
  machine.printAt(25, 1, std::string(39, ' '));
}

std::string signOfKey(std::string_view key) {
  if (keyIn(key, "+=")) return "+";
  if (keyIn(key, "-_")) return "-";
  if (keyIn(key, "Xx")) return "X";
  if (keyIn(key, "/?")) return "/";
  return {};
}

std::string operationKey(Machine& machine) {
  for (;;) {
    const std::string key = readKey(machine);
    if (key == keys::kEsc) machine.chainTo("PARENTS");
    if (std::string sign = signOfKey(key); !sign.empty()) return sign;
  }
}

}  // namespace calc::parents
