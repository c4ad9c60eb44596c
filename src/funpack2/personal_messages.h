#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/machine.h"

namespace calc::funpack2 {

// A message the puzzle can show: 1 to 4 lines of at most 13 printable characters, joined by
// code 13, with at least one letter to find.
bool usableMessage(std::string_view text);

// Whether MESS holds a message the puzzle can show; looking changes nothing.
bool hasPersonalMessages(Folder& disk);

// The next personal message of the deck kept in MESS: drawn at random from the messages not
// used yet, which are then one fewer (all of them again once the deck is used up). Messages the
// puzzle cannot show are passed over. Nothing when MESS holds no usable message; the file is
// then left as it is.
std::optional<std::string> drawPersonalMessage(Machine& machine);

}  // namespace calc::funpack2
