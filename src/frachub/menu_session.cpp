/*
 * Draws the numbered menus and turns keys into choices, keeping three things in step: the title
 * stack, the last choice and the menu path in the carry block. choose() adds a digit to the path
 * and leave() takes one off, so a menu is drawn while the path holds just the choices that led to
 * it. After a chain back, replayed() walks the stored path and rebuilds the titles without
 * drawing.
 */
#include "frachub/menu_session.h"

#include "frachub/control_options.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "shared/fractions/keys.h"

namespace calc::frachub {

namespace {

constexpr int kSeedLimit = 30000;

int centredColumn(const std::string& text) {
  return 20 - static_cast<int>(text.size()) / 2;
}

bool isChoice(const Menu& menu, char c) {
  // The upper bound is exclusive: three items accept '1' to '3'.
  return c >= '1' && c < static_cast<char>('1' + menu.items.size());
}

}  // namespace

std::string MenuSession::choose(const Menu& menu, Titles titles) {
  if (titles == Titles::FollowChoice) {
    // Esc in a submenu leaves "0" here, so its parent pops the submenu's title and finds its own
    // on top. Any other value, also the empty one at the start, means a menu was entered and its
    // title is pushed.
    if (previous_choice_ != "0") {
      titles_.push_back(menu.title);
    } else if (!titles_.empty()) {
      titles_.pop_back();
    }
  }
  draw(menu);
  for (;;) {
    const std::string key = awaitKey();
    if (key == keys::kCtrlP) {
      controlOptions(machine_, block_);
      draw(menu);
    } else if (key == keys::kEsc) {
      previous_choice_ = "0";
      return previous_choice_;
    } else if (key.size() == 1 && isChoice(menu, key[0])) {
      block_.menuPath += key;
      previous_choice_ = key;
      return key;
    }
  }
}

std::string MenuSession::replayed(const Menu& menu, std::size_t depth) {
  std::string& path = block_.menuPath;
  // A path no longer than the depth has no choice for this menu. This is also why leave() must run
  // before the parent menu asks again: a digit left behind would reopen the submenu.
  if (path.size() <= depth) return {};
  if (!isChoice(menu, path[depth])) {
    // A path no menu can follow: stop here and let the student choose.
    path.resize(depth);
    return {};
  }
  titles_.push_back(menu.title);
  previous_choice_ = std::string(1, path[depth]);
  return previous_choice_;
}

std::string MenuSession::replayedOrChosen(const Menu& menu, std::size_t depth) {
  std::string choice = replayed(menu, depth);
  return choice.empty() ? choose(menu) : choice;
}

void MenuSession::leave() {
  if (!block_.menuPath.empty()) block_.menuPath.pop_back();
}

void MenuSession::draw(const Menu& menu) {
  const auto& colour = block_.colourOf;
  machine_.textScreen(40);
  machine_.cursorOff();
  machine_.color(machine_.foreground(), 0, colour[11]);
  machine_.cls();
  machine_.color(colour[14]);
  for (std::size_t level = 0; level < titles_.size(); ++level) {
    machine_.printAt(static_cast<int>(level) + 1, centredColumn(titles_[level]), titles_[level]);
  }
  machine_.color(colour[15]);
  machine_.printAt(6, 3, "Select One of the Following :");
  machine_.color(colour[10]);
  for (std::size_t i = 0; i < menu.items.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    // Items start at row 10, so seven of them end at row 16, above the Esc line.
    machine_.printAt(9 + number, 3, numText(number) + ". " + menu.items[i]);
  }
  machine_.color(colour[12]);
  machine_.printAt(20, 3,
                   std::string("press ESC to Return to") +
                       (block_.menuPath.empty() ? " DOS" : " Previous Menu"));
}

std::string MenuSession::awaitKey() {
  machine_.clearKeys();
  // Every empty poll counts into the seed; the machine sleeps through them in a window.
  std::int64_t empty_polls = 0;
  std::string key = machine_.waitKey(&empty_polls);
  // The count carries over from one wait to the next and stays below 30000: 29990 and 25 more
  // polls give 15.
  key_wait_seed_ = static_cast<int>((key_wait_seed_ + empty_polls) % kSeedLimit);
  machine_.randomize(key_wait_seed_);
  return key;
}

}  // namespace calc::frachub
