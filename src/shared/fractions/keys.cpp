/*
 * Keyboard input for the fraction disk's programs: a single key, a typed line that echoes itself,
 * and a yes or no question. typeLine takes its keys through freshKey, so the waiting keys are
 * dropped before each character, while askToStopOnStrip clears them once and then waits until a
 * key it accepts comes.
 */
#include "shared/fractions/keys.h"

#include "platform/cp437.h"
#include "platform/keys.h"

namespace calc {

std::string freshKey(Machine& machine) {
  machine.clearKeys();
  return machine.waitKey();
}

char freshKeyChar(Machine& machine) {
  return keyChar(freshKey(machine));
}

char keyChar(std::string_view key) {
  if (key.empty()) return 0;
  return key.size() > 1 ? key[1] : key[0];
}

TypedLine typeLine(Machine& machine, int row, int col, std::size_t limit) {
  TypedLine line;
  for (;;) {
    // The blanks keep the field limit + 1 wide, so a backspace leaves no old "_" behind: with
    // limit 8, "3/" is shown as "3/_" and 6 blanks.
    machine.printAt(row, col, line.text + "_" + std::string(limit - line.text.size(), ' '));
    const std::string key = freshKey(machine);
    if (key == keys::kReturn) break;
    if (key == keys::kEsc) {
      line.escaped = true;
      break;
    }
    if (key.size() != 1) continue;
    const auto c = static_cast<unsigned char>(key[0]);
    if (c == keys::kBackspace[0]) {
      if (!line.text.empty()) line.text.pop_back();
    } else if (((c >= ' ' && c < 127) || (c >= 128 && isCp437Letter(c))) &&
               line.text.size() < limit) {
      line.text += key;
    }
  }
  machine.printAt(row, col, line.text + std::string(limit + 1 - line.text.size(), ' '));
  return line;
}

bool askToStopOnStrip(Machine& machine, bool esc_is_no) {
  constexpr int kStripTop = 183;
  const Image strip = machine.getImage(0, kStripTop, 319, 199);
  machine.fillBox(0, kStripTop, 319, 199, 0);
  machine.printAt(25, 1, "DO YOU WANT TO STOP?");
  machine.clearKeys();
  for (;;) {
    const std::string key = machine.waitKey();
    if (key == "y" || key == "Y") return true;
    if (key == "n" || key == "N" || (esc_is_no && key == keys::kEsc)) break;
  }
  // A yes has returned already and leaves the question standing.
  machine.putImage(0, kStripTop, strip, PutAction::Overwrite);
  return false;
}

}  // namespace calc
