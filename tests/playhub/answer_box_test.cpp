/*
 * Types keys into an answer box on a quiet machine's graphics screen and checks the digits it
 * holds, then the pixels it draws. Each test fills the block's glyph table before the first edit.
 */
#include "playhub/answer_box.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "shared/glyphs.h"
#include "support/quiet_machine.h"

namespace calc::playhub {
namespace {

// The third digit is dropped, so 12 stands, and a backspace leaves 2. The result of edit is true
// when the backspace removed a digit, and false for a letter, for Return and for a backspace on an
// empty box.
TEST(AnswerBox, TwoDigitsAtMostAndBackspaceTakesTheFirst) {
  test::QuietMachine q;
  q.machine().graphicsScreen();
  CarryBlock block;
  fillGlyphTable(block);
  AnswerBox box(250, 80);
  for (const char* key : {"1", "2", "3"}) box.edit(q.machine(), block, key);
  EXPECT_EQ(box.digits(), "12");
  EXPECT_TRUE(box.edit(q.machine(), block, std::string(keys::kBackspace)));
  EXPECT_EQ(box.digits(), "2");
  EXPECT_EQ(box.value(), 2);
  EXPECT_FALSE(box.edit(q.machine(), block, "a"));
  EXPECT_FALSE(box.edit(q.machine(), block, std::string(keys::kReturn)));
  box.edit(q.machine(), block, std::string(keys::kBackspace));
  EXPECT_FALSE(box.edit(q.machine(), block, std::string(keys::kBackspace)));
  EXPECT_TRUE(box.empty());
}

TEST(AnswerBox, DigitsEndInTheRightCellInColour3) {
  test::QuietMachine q;
  q.machine().graphicsScreen();
  CarryBlock block;
  fillGlyphTable(block);
  AnswerBox box(250, 80);
  box.edit(q.machine(), block, "7");
  // The 7 fills its own cell, the cell before stays blank.
  int in_right = 0;
  int in_left = 0;
  for (int y = 80; y < 100; ++y) {
    for (int x = 0; x < 20; ++x) {
      // Each comparison adds 0 or 1, so the sums count pixels in two neighbouring cells of 20 by
      // 20.
      in_right += q.machine().point(250 + x, y) == 3;
      in_left += q.machine().point(230 + x, y) != 0;
    }
  }
  EXPECT_GT(in_right, 20);
  EXPECT_EQ(in_left, 0);
  // The mark for the next digit sits under the cell before.
  box.drawCursor(q.machine());
  EXPECT_EQ(q.machine().point(235, 93), 2);
  EXPECT_EQ(q.machine().point(244, 94), 2);
}

}  // namespace
}  // namespace calc::playhub
