#pragma once

#include <string>

#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::playhub {

// A typed answer of up to two digits shown in big digits that end in the answer's right cell.
class AnswerBox {
 public:
  AnswerBox(int right_cell_x, int y) : right_x_(right_cell_x), y_(y) {}

  const std::string& digits() const { return digits_; }
  bool empty() const { return digits_.empty(); }
  int value() const { return digits_.empty() ? 0 : std::stoi(digits_); }
  void clear() { digits_.clear(); }

  // A digit key appends while fewer than two are typed; Backspace takes the first digit away.
  // True when the answer changed (and was drawn again).
  bool edit(Machine& machine, const CarryBlock& block, const std::string& key);
  // Four blank cells, then the digits in colour 3 with the last in the right cell.
  void redraw(Machine& machine, const CarryBlock& block) const;
  // The mark in the place of the next digit, `top` rows below the cell's top, on the blank
  // (colour 0) cell: in `colour` unless the background makes that look the same as the
  // blank, then in the digits' colour 3, or else colour 1.
  void drawCursor(Machine& machine, int colour = 2, int top = 13) const;

 private:
  int right_x_ = 0;
  int y_ = 0;
  std::string digits_;
};

}  // namespace calc::playhub
