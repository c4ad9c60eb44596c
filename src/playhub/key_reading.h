#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::playhub {

// Polls until a key arrives (a key already waiting counts); every empty poll adds 1 to the
// seed, so the seed depends on how long the child takes.
std::string waitKeyCountingSeed(Machine& machine, CarryBlock& block);
// The menus' key reading: keys typed before the menu was ready are thrown away first.
std::string readMenuKey(Machine& machine, CarryBlock& block);

// The answer to a yes-or-no question: keys typed before it are thrown away, then only Y or N
// (either case) counts. True for Y.
bool answeredYes(Machine& machine);

// True when key is one character found in choices.
bool keyIn(std::string_view key, std::string_view choices);

}  // namespace calc::playhub
