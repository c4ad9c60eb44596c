#pragma once

#include "platform/handover.h"
#include "platform/machine.h"
namespace calc::test {

// Runs a program entry on a block (a CarryBlock or a FractionCarryBlock) until it hands over;
// an entry that returns gives an empty HandOver.
template <typename Entry, typename Block>
HandOver runToHandOver(Entry entry, Machine& machine, Block& block) {
  try {
    entry(machine, block);
  } catch (const HandOver& hand_over) {
    return hand_over;
  }
  return HandOver{};
}

}  // namespace calc::test
