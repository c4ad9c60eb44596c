/*
 * Lets the parent type into fields that live only on the screen. editScreen moves a coloured cell
 * about and prints the typed characters, and harvestRow afterwards reads a row back as text, so
 * the caller must harvest before the screen is cleared.
 */
#include "family/screen_editor.h"

#include <algorithm>

#include "platform/keys.h"
#include "platform/text_blanks.h"

namespace calc::family {

namespace {

constexpr int kLastCol = 40;

std::string cellText(const Machine& machine, int row, int col) {
  const int code = machine.charAt(row, col);
  // Code 0 becomes a blank, so an untouched cell can be printed again and is trimmed like any
  // other blank.
  return std::string(1, code == 0 ? ' ' : static_cast<char>(code));
}

}  // namespace

EditResult editScreen(Machine& machine, const EditorLayout& layout) {
  EditResult result;
  int row = kFirstRow;
  int col = kValueCol;
  for (;;) {
    const std::string under = cellText(machine, row, col);
    machine.color(0, layout.cursor_colour);
    machine.printAt(row, col, under);
    const std::string key = freshKey(machine);
    machine.color(15, 0);
    // The cell gets its normal colours back before the key is acted on, so no way out leaves the
    // cursor mark behind.
    machine.printAt(row, col, under);
    if (key == keys::kEsc) return result;
    if (layout.page_keys && key == keys::kPgUp) {
      result.navigation = -1;
      return result;
    }
    if (layout.page_keys && key == keys::kPgDn) {
      result.navigation = 1;
      return result;
    }
    if (key == keys::kBackspace) {
      // Blanks the cell under the cursor and then steps left. After typing AB the cursor is past
      // the B, so the first Backspace only moves onto it and the second removes it.
      if (col > kValueCol || layout.backspace_at_start) machine.printAt(row, col, " ");
      if (col > kValueCol) --col;
    } else if (key == keys::kReturn) {
      col = kValueCol;
      row += 2;
      // With last_row 10 the rows go 4, 6, 8, 10 and then 4 again.
      if (row > layout.last_row) row = kFirstRow;
    } else if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32) {
      char c = key[0];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      machine.printAt(row, col, std::string(1, c));
      result.changed = true;
      // At the right limit the cursor stays put, and the next character replaces the last one.
      if (col < layout.right_limit) ++col;
    }
  }
}

std::string harvestRow(const Machine& machine, int row) {
  std::string text;
  for (int col = kValueCol; col <= kLastCol; ++col) text += cellText(machine, row, col);
  return withoutOuterBlanks(text);
}

void centre(Machine& machine, int row, std::string_view text) {
  // A text of 35 characters starts at column 3; one too long for the row starts at column 1.
  machine.printAt(row, std::max(1, (41 - static_cast<int>(text.size())) / 2), text);
}

std::string freshKey(Machine& machine) {
  machine.clearKeys();
  return machine.waitKey();
}

}  // namespace calc::family
