#pragma once

#include <string>
#include <string_view>

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::playhub {

// Colours are set only in colour mode; plain mode never colours anything.
void setColour(Machine& machine, const CarryBlock& block, int fg);
void setColour(Machine& machine, const CarryBlock& block, int fg, int bg);
// Text at (row, col) in a colour (colour mode only).
void printIn(Machine& machine, const CarryBlock& block, int row, int col, int colour,
             std::string_view text);

// The division character of the menus: the division sign in colour mode, "/" in plain mode.
std::string menuDivisionChar(const CarryBlock& block);
// The operation character as the menus and frames show it.
std::string shownOperation(const CarryBlock& block);
bool isDivision(const CarryBlock& block);
// Division as the activities and chain.dat keep it ("/"), and as the menus start with it (the
// division sign).
void divisionAsSlash(CarryBlock& block);
void divisionAsSign(CarryBlock& block);

// The screen PLAYHUB's menus run on; made again after the Time Test and the Car Race.
void setUpScreen(Machine& machine, const CarryBlock& block);
// Clears the screen and draws the border of operation characters.
void drawFrame(Machine& machine, const CarryBlock& block);

// Column of a line centred as the activities centre their messages.
int centredColumn(std::string_view text);
// Prints text on a row at that column.
void printCentred(Machine& machine, int row, std::string_view text);

}  // namespace calc::playhub
