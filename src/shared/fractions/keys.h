#pragma once

#include <string>
#include <string_view>

#include "platform/keys.h"
#include "platform/machine.h"

namespace calc {

// The keys of the fraction disk's programs.

// Keys typed before the question are thrown away, then the next key.
std::string freshKey(Machine& machine);
// The same, as one character: an extended key counts as its second character.
char freshKeyChar(Machine& machine);
// The character a key stands for: the second of an extended key, the first of any other.
char keyChar(std::string_view key);

// A line typed at (row, col), at most `limit` characters, with a "_" where the next one goes:
// printable ASCII and the code page's accented letters.
struct TypedLine {
  std::string text;
  bool escaped = false;
};
TypedLine typeLine(Machine& machine, int row, int col, std::size_t limit);

// "DO YOU WANT TO STOP?" on the graphics page's bottom strip (row 25), which is put back as it
// was after a no. True on Y; N is no, and so is Esc when `esc_is_no`; other keys are ignored.
bool askToStopOnStrip(Machine& machine, bool esc_is_no);

}  // namespace calc
