/*
 * Screen helpers shared by the menus, which take the colour mode and the current operation from
 * the CarryBlock. Division can be held as the division sign or as "/", and these functions convert
 * between the two and choose the one to display.
 */
#include "playhub/hub_screen.h"

#include <array>
#include <cmath>

namespace calc::playhub {

namespace {

// Frame colours in the order of the characters: division sign, "+", "-", "X", "/".
constexpr std::string_view kOperationChars = "\xF6+-X/";
// Matched by position with kOperationChars, so both lists must change together.
constexpr std::array<int, 5> kFrameColours = {1, 4, 2, 6, 6};

}  // namespace

void setColour(Machine& machine, const CarryBlock& block, int fg) {
  if (block.colourMode()) machine.color(fg);
}

void setColour(Machine& machine, const CarryBlock& block, int fg, int bg) {
  if (block.colourMode()) machine.color(fg, bg);
}

void printIn(Machine& machine, const CarryBlock& block, int row, int col, int colour,
             std::string_view text) {
  setColour(machine, block, colour);
  machine.printAt(row, col, text);
}

std::string menuDivisionChar(const CarryBlock& block) {
  return block.colourMode() ? std::string(1, kDivisionSign) : std::string("/");
}

bool isDivision(const CarryBlock& block) {
  // Both stored forms count, so callers need not know which one the block holds.
  return block.operation == "/" || block.operation == std::string(1, kDivisionSign);
}

void divisionAsSlash(CarryBlock& block) {
  // The size test comes first because front() needs a non-empty string; other operations pass
  // through unchanged.
  if (block.operation.size() == 1 && block.operation.front() == kDivisionSign) {
    block.operation.assign(1, '/');
  }
}

void divisionAsSign(CarryBlock& block) {
  if (block.operation.size() == 1 && block.operation.front() == '/') {
    block.operation.assign(1, kDivisionSign);
  }
}

std::string shownOperation(const CarryBlock& block) {
  return isDivision(block) ? menuDivisionChar(block) : block.operation;
}

void setUpScreen(Machine& machine, const CarryBlock& block) {
  if (block.colourMode()) {
    machine.textScreen(40);
    machine.cls();
    machine.softKeysOff();
    machine.color(9, 0, 5);
  } else {
    machine.graphicsScreen();
    machine.cls();
    machine.softKeysOff();
  }
  machine.cursorOff();
}

void drawFrame(Machine& machine, const CarryBlock& block) {
  machine.cls();
  const std::string ch = shownOperation(block);
  // The colour follows the stored character, not the shown one: a stored division sign gives 1, a
  // stored "/" gives 6. With no operation chosen, ch is empty and no border appears.
  if (block.colourMode() && !block.operation.empty()) {
    const auto at = kOperationChars.find(block.operation.front());
    if (at != std::string_view::npos) machine.color(kFrameColours[at], 0);
  }
  std::string row_of_chars;
  for (int i = 0; i < 38; ++i) row_of_chars += ch;
  machine.printAt(2, 2, row_of_chars);
  machine.printAt(23, 2, row_of_chars);
  // The left side runs down to row 23 and the right side starts at row 2, so they overlap the
  // horizontal rows at the corners.
  for (int row = 3; row <= 23; ++row) machine.printAt(row, 2, ch);
  for (int row = 2; row <= 22; ++row) machine.printAt(row, 39, ch);
}

int centredColumn(std::string_view text) {
  // A text of 27 characters gives 6.5, rounded to column 7. The size becomes a double before
  // subtracting, so a text over 40 characters goes negative and ends at column 1.
  const auto col = static_cast<int>(std::lround((40.0 - static_cast<double>(text.size())) * 0.5));
  return col < 1 ? 1 : col;
}

void printCentred(Machine& machine, int row, std::string_view text) {
  machine.printAt(row, centredColumn(text), text);
}

}  // namespace calc::playhub
