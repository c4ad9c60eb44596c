#pragma once

#include "platform/handover.h"
#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::testing {

// Runs a program entry on a block until it hands over; an entry that returns gives an empty
// HandOver.
template <typename Entry>
HandOver runToHandOver(Entry entry, Machine& machine, CarryBlock& block) {
  try {
    entry(machine, block);
  } catch (const HandOver& hand_over) {
    return hand_over;
  }
  return HandOver{};
}

}  // namespace calc::testing
