#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "shared/fractions/carry_block.h"

namespace calc::frachub {

// A numbered menu: its title and items 1 up (at most 7).
struct Menu {
  std::string title;
  std::vector<std::string> items;
};

// What a menu display does with the title stack before it draws.
enum class Titles {
  FollowChoice,  // push the menu's title after a digit, pop one level after Esc
  Keep,          // the same menu again: the stack stays as it is
};

// The menus' shared state while FRACHUB runs: the stack of titles drawn above every menu, the
// last choice and the seed counted while keys are awaited.
class MenuSession {
 public:
  MenuSession(Machine& machine, FractionCarryBlock& block) : machine_(machine), block_(block) {}

  Machine& machine() { return machine_; }
  FractionCarryBlock& block() { return block_; }

  // Draws the menu and waits for a choice: "1" up to the last item's digit, or "0" for Esc. A
  // digit is added to the menu path. Ctrl+P opens the Control Options and then the same menu.
  std::string choose(const Menu& menu, Titles titles = Titles::FollowChoice);
  // After a chain back: the choice the menu path already holds for the menu at that depth
  // (0 = the main menu), taken without drawing; "" when the path holds none.
  std::string replayed(const Menu& menu, std::size_t depth);
  // The replayed choice, or else the one the student makes.
  std::string replayedOrChosen(const Menu& menu, std::size_t depth);
  // Esc out of a menu: the choice that opened it comes off the path.
  void leave();

 private:
  void draw(const Menu& menu);
  std::string awaitKey();

  Machine& machine_;
  FractionCarryBlock& block_;
  std::vector<std::string> titles_;
  std::string previous_choice_;
  int key_wait_seed_ = 0;
};

}  // namespace calc::frachub
