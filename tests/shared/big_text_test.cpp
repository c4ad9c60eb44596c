/*
 * Draws big characters on a quiet machine and reads the pixels back, and checks the tables of
 * drawing and tune strings behind them. The fixture switches to the graphics screen and fills both
 * tables of its CarryBlock before each test, since the drawing functions take their strings from
 * that block. Whole pictures are compared with stored ones, while single rules, such as fills that
 * stay in their cells, are checked by counting pixels. The table and tune tests at the end use no
 * fixture and fill a block of their own where they need one.
 */
#include "shared/big_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/machine.h"
#include "shared/glyphs.h"
#include "support/golden.h"
#include "support/quiet_machine.h"

namespace calc {
namespace {

class BigTextTest : public ::testing::Test {
 protected:
  BigTextTest() {
    machine().graphicsScreen();
    fillGlyphTable(block_);
    fillTuneTables(block_);
  }

  Machine& machine() { return quiet_.machine(); }

  // Pixels of colour c in the 20x20 cell at (x, y).
  int countInCell(int x, int y, int c) {
    int count = 0;
    for (int dy = 0; dy < 20; ++dy) {
      for (int dx = 0; dx < 20; ++dx) count += machine().point(x + dx, y + dy) == c ? 1 : 0;
    }
    return count;
  }

  test::QuietMachine quiet_;
  CarryBlock block_;
};

TEST_F(BigTextTest, AllGlyphsInThreeColours) {
  // The three rows start at y = 20, 60 and 100. Fifteen characters of 20 pixels each reach from x
  // = 10 to 309.
  for (int colour = 1; colour <= 3; ++colour) {
    drawBigText(machine(), block_, "0123456789+-/X=", 10, 20 + (colour - 1) * 40, colour);
  }
  EXPECT_TRUE(test::matchesGolden(machine().frame(), "big_glyphs"));
}

// Every glyph is a closed outline: its fill stays inside its own cell.
TEST_F(BigTextTest, EveryFillStaysInsideItsGlyph) {
  for (int k = 0; k < kGlyphCount; ++k) {
    machine().cls();
    // Drawn well away from the edges, so that a fill leaking through a gap in the outline has room
    // to spread and be counted.
    drawGlyph(machine(), block_, k, 100, 100, 3);
    int outside = 0;
    for (int y = 0; y < Screen::kGfxHeight; ++y) {
      for (int x = 0; x < Screen::kGfxWidth; ++x) {
        const bool in_cell = x >= 100 && x < 120 && y >= 100 && y < 120;
        if (!in_cell && machine().point(x, y) != 0) ++outside;
      }
    }
    EXPECT_EQ(outside, 0) << "glyph " << k;
    // The same drawing string is run alone on a second screen, without the fill, to learn how many
    // pixels the outline has. The pen starts at the cell's corner because the string moves
    // relative to it.
    Screen outline_only;
    DrawState pen;
    pen.x = 100;
    pen.y = 100;
    runDraw(outline_only, pen, block_.glyphDraw[static_cast<std::size_t>(k)]);
    int outline = 0;
    for (int y = 100; y < 120; ++y) {
      for (int x = 100; x < 120; ++x) outline += outline_only.pixel(x, y) != 0 ? 1 : 0;
    }
    // "=" is drawn solid; every other glyph is an outline to fill.
    if (k == 14) {
      EXPECT_EQ(countInCell(100, 100, 3), outline);
    } else {
      // Outline and fill share colour 3, so a fill that worked shows as more pixels than the
      // outline alone.
      EXPECT_GT(countInCell(100, 100, 3), outline) << "glyph " << k << " has nothing to fill";
    }
  }
}

TEST_F(BigTextTest, NineIsSixTurnedHalfWayRound) {
  drawGlyph(machine(), block_, 6, 40, 40, 3);
  drawGlyph(machine(), block_, 9, 100, 40, 3);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      // A half turn takes (x, y) to (19 - x, 19 - y): the top left pixel of the 6 is compared with
      // the bottom right one of the 9.
      ASSERT_EQ(machine().point(100 + 19 - x, 40 + 19 - y), machine().point(40 + x, 40 + y))
          << "at " << x << "," << y;
    }
  }
  // The 9 is drawn with the pen turned; if the turn were left on, the glyphs drawn after it would
  // be turned too.
  EXPECT_EQ(machine().pen().quarter_turns, 0);
}

TEST_F(BigTextTest, ProblemTextUsesOneCellPerCharacter) {
  // Something under the first cell shows that a blank clears it.
  machine().fillBox(30, 80, 49, 99, 2);
  machine().setTracing(true);
  drawBigText(machine(), block_, " 7 X 8 =", 30, 80, 3);
  // One line for the whole text: the glyphs that make it up add no lines of their own.
  EXPECT_EQ(quiet_.trace_lines, std::vector<std::string>{"@big 30 80 3 \" 7 X 8 =\""});
  EXPECT_EQ(countInCell(30, 80, 2), 0);
  EXPECT_EQ(countInCell(30, 80, 3), 0);
  // Character n starts at 30 + 20 * n, so the 7 at index 1 is at x = 50 and the = at index 7 is at
  // 170, ending before 190.
  EXPECT_GT(countInCell(50, 80, 3), 0);   // 7
  EXPECT_GT(countInCell(90, 80, 3), 0);   // X
  EXPECT_GT(countInCell(130, 80, 3), 0);  // 8
  EXPECT_GT(countInCell(170, 80, 3), 0);  // =
  for (int x = 0; x < Screen::kGfxWidth; ++x) {
    for (int y = 0; y < Screen::kGfxHeight; ++y) {
      if (machine().point(x, y) != 0) {
        ASSERT_TRUE(x >= 50 && x < 190 && y >= 80 && y < 100) << x << "," << y;
      }
    }
  }
  EXPECT_TRUE(test::matchesGolden(machine().frame(), "big_problem"));
}

TEST_F(BigTextTest, AnswerLineAndOtherCharacters) {
  // Only the middle character draws. The "_" has the cell that starts at x = 30, and its line is
  // 21 pixels wide and 2 high, just below the cell, in colour 1 although 3 was asked for.
  drawBigText(machine(), block_, "?_a", 10, 10, 3);
  int lit = 0;
  for (int y = 0; y < Screen::kGfxHeight; ++y) {
    for (int x = 0; x < Screen::kGfxWidth; ++x) {
      if (machine().point(x, y) == 0) continue;
      ++lit;
      EXPECT_EQ(machine().point(x, y), 1);
      EXPECT_TRUE(x >= 30 && x <= 50 && y >= 31 && y <= 32) << x << "," << y;
    }
  }
  EXPECT_EQ(lit, 21 * 2);
}

// Glyphs partly or wholly off the page draw only the parts of their cells that are on it, and
// a glyph number outside the table draws nothing.
TEST_F(BigTextTest, GlyphsAtThePageEdgeTouchOnlyTheirCellsOnThePage) {
  // Right and bottom are exclusive, so an empty rectangle of four zeros makes it count every lit
  // pixel on the page.
  const auto drawn_outside = [this](int left, int top, int right, int bottom) {
    int drawn = 0;
    for (int y = 0; y < Screen::kGfxHeight; ++y) {
      for (int x = 0; x < Screen::kGfxWidth; ++x) {
        const bool inside = x >= left && x < right && y >= top && y < bottom;
        if (!inside && machine().point(x, y) != 0) ++drawn;
      }
    }
    return drawn;
  };
  drawBigText(machine(), block_, "0123456789+-/X=_ ", 310, 190, 2);
  EXPECT_EQ(drawn_outside(310, 190, Screen::kGfxWidth, Screen::kGfxHeight), 0);
  machine().cls();
  // The 9 spans x from -10 to 9 and the 8 from 10 to 29, with ten rows on the page, which gives
  // the rectangle of 30 by 10.
  drawBigText(machine(), block_, "98", -10, -10, 1);
  EXPECT_EQ(drawn_outside(0, 0, 30, 10), 0);
  EXPECT_GT(drawn_outside(0, 0, 0, 0), 0);  // the lower half of the 8 shows
  machine().cls();
  // These two numbers lie just past either end of the table.
  drawGlyph(machine(), block_, kGlyphCount, 0, 0, 3);
  drawGlyph(machine(), block_, -1, 0, 0, 3);
  EXPECT_EQ(drawn_outside(0, 0, 0, 0), 0);
}

TEST(GlyphTable, BuiltEntriesAreMadeFromTheirParts) {
  const GlyphDrawTable draw = glyphDrawStrings();
  EXPECT_EQ(
      draw[7],
      "BM+3,0 R13 D7L1D2L1D2L1D2L1D2L1D2L1D2L5 BM-2,-19 D3 R9 D3L1D2L1D2L1D2L1D2L1D2L1D2L1 D1");
  // The 9 reuses the 6: the pen starts at the opposite corner, A2 turns the drawing half way round
  // and A0 turns it back.
  EXPECT_EQ(draw[9], "BM+19,19 A2" + draw[6] + "A0");
  // The division sign is the minus sign with a small square dot above and below it.
  EXPECT_EQ(draw[12], draw[11] + "BM+6,-5 R1 D1 L1 U1 BM+0,12 R1 D1 L1 U1");
  CarryBlock block;
  fillGlyphTable(block);
  EXPECT_EQ(block.glyphDraw, draw);
  EXPECT_EQ(block.glyphPaintX[9], 6);
  EXPECT_EQ(block.glyphPaintY[14], 6);
}

TEST(TuneTable, EntriesRepeatAndTheLastIsEmpty) {
  CarryBlock block;
  fillTuneTables(block);
  EXPECT_EQ(block.sadTunes[3], "L3 N20 N18 N16 L2 N14 ");
  EXPECT_EQ(block.sadTunes[4], "L2 n15 L32 N14 L8 N12");
  // Entries 5 to 9 are copies of 0 to 4, so an index from 0 to 9 finds a tune and index 10 finds
  // the empty one.
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(block.happyTunes[i + 5], block.happyTunes[i]);
    EXPECT_EQ(block.sadTunes[i + 5], block.sadTunes[i]);
    EXPECT_FALSE(block.happyTunes[i].empty());
  }
  EXPECT_TRUE(block.happyTunes[10].empty());
  EXPECT_TRUE(block.sadTunes[10].empty());
  // Every tune is made of notes only: no entry is skipped as garbage.
  for (const auto* table : {&block.happyTunes, &block.sadTunes}) {
    for (std::size_t i = 0; i < 5; ++i) {
      const std::string& tune = (*table)[i];
      std::size_t note_count = 0;
      // Both cases count, since tunes such as "L2 n15 L32 N14 L8 N12" mix them; that one has three
      // notes. The L commands set a length and add no note to what parsePlay returns.
      for (const char c : tune) note_count += (c == 'N' || c == 'n') ? 1 : 0;
      PlayState state;
      EXPECT_EQ(parsePlay(state, tune).size(), note_count) << tune;
    }
  }
}

TEST(TuneTable, SilentTuneLastsAHalfNote) {
  test::QuietMachine quiet;
  const std::int64_t before = quiet.machine().nowMs();
  quiet.machine().play("L2 N0");
  // L2 is a half note and N0 a rest. At 120 quarter notes a minute a quarter lasts 500 ms, so the
  // half lasts 1000, and the machine's clock must move on by that much.
  EXPECT_EQ(quiet.machine().nowMs() - before, 1000);
  for (const auto& sound : quiet.backend().sounds) EXPECT_EQ(sound.freq_hz, 0.0);
}

TEST(TuneTable, RandomTuneOnlyWithSound) {
  test::QuietMachine quiet;
  CarryBlock block;
  fillTuneTables(block);
  quiet.machine().setTracing(true);
  // With the flag at 0 nothing is played, not even a rest, so no line is traced; -1 turns sound
  // on.
  block.soundFlag = 0;
  playRandomTune(quiet.machine(), block, block.happyTunes);
  EXPECT_TRUE(quiet.trace_lines.empty());
  block.soundFlag = -1;
  // The choice is random, so it is repeated: if all eleven entries were equally likely, twenty
  // draws would hit the empty one about 85 times in 100.
  for (int i = 0; i < 20; ++i) playRandomTune(quiet.machine(), block, block.sadTunes);
  ASSERT_EQ(quiet.trace_lines.size(), 20u);
  for (const auto& line : quiet.trace_lines) {
    EXPECT_NE(line, "@play \"\"");  // entry 10 is never chosen
  }
}

}  // namespace
}  // namespace calc
