#pragma once

#include <string>
#include <string_view>

#include "platform/machine.h"

namespace calc::family {

// The editor works on the screen itself: the fields start at column 21 on every second row
// from row 4 to `last_row`, and what stands there when the parent leaves is what was typed.
inline constexpr int kFirstRow = 4;
inline constexpr int kValueCol = 21;

struct EditorLayout {
  int last_row = 10;
  int right_limit = 35;
  int cursor_colour = 7;
  bool page_keys = true;           // PgUp and PgDn leave the screen
  bool backspace_at_start = true;  // Backspace at column 21 blanks it (address and phone: no)
};

struct EditResult {
  bool changed = false;  // a character was typed
  int navigation = 0;    // -1 PgUp, 1 PgDn, 0 Esc
};

EditResult editScreen(Machine& machine, const EditorLayout& layout);

// Columns 21-40 of a row without leading and trailing blanks.
std::string harvestRow(const Machine& machine, int row);

// Text at a row from column (41 - length) div 2.
void centre(Machine& machine, int row, std::string_view text);

// Flushes the keys that wait, then waits for one.
std::string freshKey(Machine& machine);

}  // namespace calc::family
