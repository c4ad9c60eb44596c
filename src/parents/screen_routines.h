#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::parents {

// Colours are set only in colour mode; plain mode keeps the screen's own.
void setColour(Machine& machine, const CarryBlock& block, int fg);
void setColour(Machine& machine, const CarryBlock& block, int fg, int bg);

// Keys typed before the question are thrown away, then the next key is taken (and dropped).
std::string readKey(Machine& machine);
void waitAnyKey(Machine& machine);
// True when key is one character found in choices.
bool keyIn(std::string_view key, std::string_view choices);

// Blanks the row and the one below (80 blanks from column 1), then prints text at column
// (41 - length) div 2 of the row.
void centredLine(Machine& machine, int row, std::string_view text);

// "DO YOU WANT TO STOP?" on row 25. Y clears the screen, says "OK. JUST A MINUTE ..." and
// leaves: by `leave` when given (it must hand over), else by starting the disk afresh. N puts
// the row and the cursor back and returns.
void stopQuestion(Machine& machine, const std::function<void()>& leave = {});

// The sign a key names: "+" (also "="), "-" (also "_"), "X" (also "x"), "/" (also "?"); empty
// for any other key.
std::string signOfKey(std::string_view key);

// Reads keys until one names an operation ("=" is "+", "_" is "-", "x" is "X", "?" is "/");
// returns "+", "-", "X" or "/". Esc goes back to the parent menu, as nothing is chosen yet.
std::string operationKey(Machine& machine);

}  // namespace calc::parents
