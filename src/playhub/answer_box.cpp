/*
 * Edits and draws a typed answer that grows leftwards from a fixed right cell. Positions come from
 * right_x_ and the number of digits typed. edit() redraws the digits itself but not the cursor, so
 * a caller that wants one calls drawCursor() after edit() has returned true.
 */
#include "playhub/answer_box.h"

#include "platform/keys.h"
#include "playhub/key_reading.h"
#include "shared/big_text.h"

namespace calc::playhub {

namespace {

constexpr int kCell = 20;
constexpr std::size_t kMaxDigits = 2;

}  // namespace

bool AnswerBox::edit(Machine& machine, const CarryBlock& block, const std::string& key) {
  if (key == keys::kBackspace && !digits_.empty()) {
    digits_.erase(0, 1);
  } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9' && digits_.size() < kMaxDigits) {
    digits_ += key;
  } else {
    return false;
  }
  redraw(machine, block);
  return true;
}

void AnswerBox::redraw(Machine& machine, const CarryBlock& block) const {
  drawBigText(machine, block, "    ", right_x_ - 2 * kCell, y_, 0);
  if (!digits_.empty()) {
    // With right_x_ at 200, a typed 42 starts at 180 and ends in the cell at 200.
    const int x = right_x_ - kCell * (static_cast<int>(digits_.size()) - 1);
    drawBigText(machine, block, digits_, x, y_, 3);
  }
}

void AnswerBox::drawCursor(Machine& machine, int colour, int top) const {
  // Takes the first of colour, 3 and 1 that differs from colour 0 as shown; 1 is taken without a
  // test.
  for (const int other : {3, 1}) {
    if (machine.shownColour(colour) != machine.shownColour(0)) break;
    colour = other;
  }
  const int x = right_x_ - kCell * static_cast<int>(digits_.size());
  machine.fillBox(x + 5, y_ + top, x + 14, y_ + top + 1, colour);
}

}  // namespace calc::playhub
