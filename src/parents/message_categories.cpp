// Which kinds of secret message the puzzle may choose from: one bit a category in SECMESS.DAT.
#include <array>
#include <string>

#include "parents/options.h"
#include "parents/screen_routines.h"
#include "platform/keys.h"
#include "shared/message_files.h"

namespace calc::parents {

namespace {

constexpr std::array<const char*, 4> kCategoryNames = {"Jokes and Riddles", "Personal Info.",
                                                       "Safety Tips", "Ecology Matters"};

int rowOf(int category) {
  return 2 * category + 6;
}

int bitOf(int category) {
  return categoryBit(static_cast<MessageCategory>(category));
}

void screen(Machine& machine, int ticked) {
  machine.cls();
  machine.printAt(2, 5, "Select Secret Message Categories");
  machine.printAt(3, 1, std::string(40, '-'));
  machine.printAt(18, 5, "Press the following keys:");
  machine.printAt(20, 5, "<\x18>,<\x19> to move arrow");
  machine.printAt(21, 5, "<SPACE> Selects Option");
  machine.printAt(22, 5, "<ENTER> to save and exit");
  machine.printAt(24, 5, "<ESC>   to exit without saving");
  for (int k = 1; k <= 4; ++k) {
    machine.printAt(rowOf(k), 8, (ticked & bitOf(k)) != 0 ? "X" : " ");
    machine.printAt(rowOf(k), 10, kCategoryNames[static_cast<std::size_t>(k - 1)]);
  }
}

}  // namespace

void messageCategories(Machine& machine, CarryBlock& block) {
  machine.textScreen(40);
  // Choosing the text screen again keeps the parent options' colours, for this page and the
  // menu after it.
  if (block.colourMode()) machine.color(15, 1, 5);
  // Only the four category bits count; the others are 0.
  int ticked = readMessageCategories(machine.disk()) & kAllCategories;
  screen(machine, ticked);
  int p = 1;
  for (;;) {
    machine.printAt(rowOf(p), 6, ">");
    const std::string key = machine.waitKey();
    machine.clearKeys();
    if (key == keys::kUp || key == keys::kDown) {
      machine.printAt(rowOf(p), 6, " ");
      p = key == keys::kUp ? ((p + 2) % 4) + 1 : (p % 4) + 1;
    } else if (key == " ") {
      ticked ^= bitOf(p);
      machine.printAt(rowOf(p), 8, (ticked & bitOf(p)) != 0 ? "X" : " ");
    } else if (key == keys::kReturn) {
      writeMessageCategories(machine.disk(), ticked);
      break;
    } else if (key == keys::kEsc) {
      break;
    }
  }
  machine.cls();
}

}  // namespace calc::parents
