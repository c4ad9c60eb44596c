/*
 * Runs strings of drawing commands on a screen and compares the lit pixels with sets built by
 * hand. runDraw changes both the screen and the pen state it is given, so a later string goes on
 * where the last one ended. run and join build the expected pixels, litPixels reads the actual
 * ones, and a table of DrawCase entries feeds one parameterised test. The other tests cover area
 * fill, clipping, travel off the page and malformed input.
 */
#include "platform/draw_string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/screen.h"

namespace calc {
namespace {

using Pixel = std::tuple<int, int, int>;  // x, y, colour
using Pixels = std::set<Pixel>;

// Colour 0 counts as unlit, so drawing in colour 0 cannot be told from drawing nothing. The whole
// page is scanned, which lets a comparison catch stray pixels as well as absent ones.
Pixels litPixels(const Screen& screen) {
  Pixels out;
  for (int y = 0; y < Screen::kGfxHeight; ++y) {
    for (int x = 0; x < Screen::kGfxWidth; ++x) {
      if (screen.pixel(x, y) != 0) out.insert({x, y, screen.pixel(x, y)});
    }
  }
  return out;
}

// n + 1 pixels from (x, y) in steps of (dx, dy).
Pixels run(int x, int y, int dx, int dy, int n, int colour = 3) {
  Pixels out;
  for (int i = 0; i <= n; ++i) out.insert({x + dx * i, y + dy * i, colour});
  return out;
}

// The union drops points that strokes share, such as the common start of NU2 R2. Colour is part of
// a Pixel, so one point given in two colours would stay in twice and could not match a screen.
Pixels join(std::initializer_list<Pixels> parts) {
  Pixels out;
  for (const auto& p : parts) out.insert(p.begin(), p.end());
  return out;
}

// The other fields keep DrawState's defaults; the cases rely on the default colour being 3.
DrawState penAt(int x, int y) {
  DrawState pen;
  pen.x = x;
  pen.y = y;
  return pen;
}

// The end position is listed apart from the pixels because a blank or returning move leaves the
// pen somewhere the lit pixels do not tell.
struct DrawCase {
  std::string name;
  std::string commands;
  Pixels lit;
  int end_x = 0;
  int end_y = 0;
};

// GoogleTest finds this function by its name and prints a failing case as its command string.
void PrintTo(const DrawCase& c, std::ostream* out) {
  *out << '"' << c.commands << '"';
}

class DrawStringTest : public ::testing::TestWithParam<DrawCase> {};

// Every case starts with the pen at (10, 10) in colour 3.
TEST_P(DrawStringTest, LightsExactlyThesePixelsAndEndsThere) {
  const DrawCase& c = GetParam();
  Screen screen;
  DrawState pen = penAt(10, 10);
  runDraw(screen, pen, c.commands);
  EXPECT_EQ(litPixels(screen), c.lit) << c.commands;
  EXPECT_EQ(pen.x, c.end_x) << c.commands;
  EXPECT_EQ(pen.y, c.end_y) << c.commands;
}

// Scale 4 is life size: S8 R2 covers 2 * 8 / 4 = 4 steps and S2 R4 covers 2. TA45 R4 goes 4 * cos
// 45 = 2.83 along both axes, rounded to 3. Turns affect steps and signed moves but not absolute
// ones: A2 M+3,+1 goes by -3,-1, while A2 M12,10 still ends at 12,10. In the last case the bad
// commands are passed over and R1 still draws. The names become test names, so they must be unique
// and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Commands, DrawStringTest,
    ::testing::Values(
        DrawCase{"Up", "U3", run(10, 10, 0, -1, 3), 10, 7},
        DrawCase{"Down", "D2", run(10, 10, 0, 1, 2), 10, 12},
        DrawCase{"Left", "L2", run(10, 10, -1, 0, 2), 8, 10},
        DrawCase{"Right", "R4", run(10, 10, 1, 0, 4), 14, 10},
        DrawCase{"CountDefaultsToOne", "U", run(10, 10, 0, -1, 1), 10, 9},
        DrawCase{"UpRight", "E2", run(10, 10, 1, -1, 2), 12, 8},
        DrawCase{"DownRight", "F2", run(10, 10, 1, 1, 2), 12, 12},
        DrawCase{"DownLeft", "G2", run(10, 10, -1, 1, 2), 8, 12},
        DrawCase{"UpLeft", "H2", run(10, 10, -1, -1, 2), 8, 8},
        DrawCase{"ZeroLengthIsOnePoint", "R0", run(10, 10, 0, 0, 0), 10, 10},
        DrawCase{"NegativeCountGoesBack", "R-2", run(10, 10, -1, 0, 2), 8, 10},
        DrawCase{"MoveAbsolute", "M15,10", run(10, 10, 1, 0, 5), 15, 10},
        DrawCase{"MoveAbsoluteSlope",
                 "M12,14",
                 {{10, 10, 3}, {11, 11, 3}, {11, 12, 3}, {12, 13, 3}, {12, 14, 3}},
                 12,
                 14},
        DrawCase{"MoveRelativePlus", "M+3,0", run(10, 10, 1, 0, 3), 13, 10},
        DrawCase{"MoveRelativeMinusBoth", "M-2,-2", run(10, 10, -1, -1, 2), 8, 8},
        DrawCase{"MoveRelativeSignedY", "M+0,+3", run(10, 10, 0, 1, 3), 10, 13},
        DrawCase{"BlankMoveDrawsNothing", "BM+5,0", {}, 15, 10},
        DrawCase{"BlankPrefixOnStep", "BU5 R1", run(10, 5, 1, 0, 1), 11, 5},
        DrawCase{"BlankPrefixOnlyForNextMove", "BR2 R2", run(12, 10, 1, 0, 2), 14, 10},
        DrawCase{"NoMovePrefixReturns", "NU2 R2",
                 join({run(10, 10, 0, -1, 2), run(10, 10, 1, 0, 2)}), 12, 10},
        DrawCase{"NoMovePrefixOnMove", "NM+4,0 D1",
                 join({run(10, 10, 1, 0, 4), run(10, 10, 0, 1, 1)}), 10, 11},
        DrawCase{"QuarterTurnUpGoesLeft", "A1 U2", run(10, 10, -1, 0, 2), 8, 10},
        DrawCase{"QuarterTurnRightGoesUp", "A1 R2", run(10, 10, 0, -1, 2), 10, 8},
        DrawCase{"HalfTurnReversesUp", "A2 U2", run(10, 10, 0, 1, 2), 10, 12},
        DrawCase{"HalfTurnReversesRight", "A2 R2", run(10, 10, -1, 0, 2), 8, 10},
        DrawCase{"HalfTurnReversesDiagonal", "A2 E2", run(10, 10, -1, 1, 2), 8, 12},
        DrawCase{"HalfTurnRotatesRelativeMove",
                 "A2 M+3,+1",
                 {{10, 10, 3}, {9, 10, 3}, {8, 9, 3}, {7, 9, 3}},
                 7,
                 9},
        DrawCase{"HalfTurnLeavesAbsoluteMove", "A2 M12,10", run(10, 10, 1, 0, 2), 12, 10},
        DrawCase{"ThreeQuarterTurnUpGoesRight", "A3 U2", run(10, 10, 1, 0, 2), 12, 10},
        DrawCase{"TurnBackWithA0", "A2 BU5 A0 U1", run(10, 15, 0, -1, 1), 10, 14},
        DrawCase{"TurnAngle90", "TA90 U2", run(10, 10, -1, 0, 2), 8, 10},
        DrawCase{"TurnAngleMinus90", "TA-90 U2", run(10, 10, 1, 0, 2), 12, 10},
        DrawCase{"TurnAngle45", "TA45 R4", run(10, 10, 1, -1, 3), 13, 7},
        DrawCase{"ScaleDoubles", "S8 R2", run(10, 10, 1, 0, 4), 14, 10},
        DrawCase{"ScaleHalves", "S2 R4", run(10, 10, 1, 0, 2), 12, 10},
        DrawCase{"ScaleAppliesToRelativeMove", "S8 BM+1,1 R0", run(12, 12, 0, 0, 0), 12, 12},
        DrawCase{"Colour", "C1 R1 C2 D1", {{10, 10, 1}, {11, 10, 2}, {11, 11, 2}}, 11, 11},
        DrawCase{"CommandsRunTogether", "L1D2L1D2",
                 join({run(10, 10, -1, 0, 1), run(9, 10, 0, 1, 2), run(9, 12, -1, 0, 1),
                       run(8, 12, 0, 1, 2)}),
                 8, 14},
        DrawCase{"LowerCaseAndSemicolons", "r2;d1 ;bm+1,0;u1",
                 join({run(10, 10, 1, 0, 2), run(12, 10, 0, 1, 1), run(13, 11, 0, -1, 1)}), 13, 10},
        DrawCase{"BlanksInsideNumbers", "M + 2 , 0", run(10, 10, 1, 0, 2), 12, 10},
        DrawCase{"BadValuesAreSkipped", "C9 A5 S0 S300 TA400 M5 P7,1 R1", run(10, 10, 1, 0, 1), 11,
                 10}),
    [](const ::testing::TestParamInfo<DrawCase>& param_info) { return param_info.param.name; });

TEST(DrawString, PaintFillsTheAreaInsideTheBorder) {
  Screen screen;
  // The outline returns to this corner, BM+4,4 then puts the spot at (24, 24) and BM+1,1 starts
  // the paint at (25, 25). The sign on the first number makes the whole move relative, so the
  // second needs none.
  DrawState pen = penAt(20, 20);
  // A 10x10 outlined square in colour 2 with a colour-1 spot inside, painted from within.
  runDraw(screen, pen, "C2 R9 D9 L9 U9 BM+4,4 C1 R0 BM+1,1 P3,2");
  int threes = 0;
  for (int y = 0; y < Screen::kGfxHeight; ++y) {
    for (int x = 0; x < Screen::kGfxWidth; ++x) {
      if (screen.pixel(x, y) == 3) ++threes;
    }
  }
  // The outline runs from 20 to 29, which leaves 21 to 28 inside, 8 pixels each way.
  EXPECT_EQ(threes, 8 * 8);  // the spot is painted over too
  EXPECT_EQ(screen.pixel(24, 24), 3);
  EXPECT_EQ(screen.pixel(20, 20), 2);
  EXPECT_EQ(screen.pixel(19, 19), 0);
}

TEST(DrawString, PaintStopsOnlyAtTheBorderColour) {
  Screen screen;
  // Border colour 1 with a gap: the fill leaks out and covers the page but for the border.
  DrawState pen = penAt(50, 50);
  // U3 from (50, 55) stops at (50, 52), so (50, 51) is the gap, one pixel wide. The paint starts
  // inside, at (52, 54).
  runDraw(screen, pen, "C1 R5 D5 L5 U3 BM+2,2 P2,1");
  EXPECT_EQ(screen.pixel(0, 0), 2);
  EXPECT_EQ(screen.pixel(319, 199), 2);
  EXPECT_EQ(screen.pixel(50, 50), 1);
  // Starting on the border colour fills nothing.
  Screen plain;
  plain.setPixel(5, 5, 1);
  paintArea(plain, 5, 5, 3, 1);
  // A start outside the page must fill nothing either.
  paintArea(plain, -1, 400, 3, 1);
  EXPECT_EQ(plain.pixel(0, 0), 0);
  EXPECT_EQ(plain.pixel(5, 5), 1);
}

TEST(DrawString, LinesAreClippedToThePage) {
  Screen screen;
  drawLine(screen, -1000, -1000, 1000, 1000, 3);
  // On this line x equals y, so the page's 200 rows light one pixel each.
  EXPECT_EQ(litPixels(screen).size(), 200u);
  EXPECT_EQ(screen.pixel(0, 0), 3);
  EXPECT_EQ(screen.pixel(199, 199), 3);
  // Drawn from the other end the same pixels are lit.
  Screen back;
  drawLine(back, 1000, 1000, -1000, -1000, 3);
  EXPECT_EQ(litPixels(back), litPixels(screen));
}

TEST(DrawString, PenKeepsMovingOffThePage) {
  Screen screen;
  DrawState pen = penAt(10, 10);
  // The pen goes to x = -40 and then 60 to the right, ending at 20 with only 0 to 20 lit. If it
  // were held at the edge, it would end at 60.
  runDraw(screen, pen, "BM-50,+0 R60");
  EXPECT_EQ(litPixels(screen), run(0, 10, 1, 0, 20));
  EXPECT_EQ(pen.x, 20);
}

TEST(DrawString, HugeNumbersAndGarbageNeverCrash) {
  Screen screen;
  DrawState pen;
  // Mixes numbers too large for an int, commands without their operands and unknown letters.
  runDraw(screen, pen,
          "S255 U99999999999999 D32767 M-99999,+99999 TA-360 L32767 TA45 E32767 M99999,99999 "
          "M, M1 M1, P P3, P3,x ZZZ ;;; === X+ , - + A C S T TA");
  // The pen carries over from one round to the next, so its travel adds up. The checks below
  // require the coordinates to stay within 2 to the 24th, far from int's limits.
  for (int i = 0; i < 50; ++i) runDraw(screen, pen, "S255 TA33 R32767 U32767 L32767 D32767");
  EXPECT_LE(std::abs(pen.x), 1 << 24);
  EXPECT_LE(std::abs(pen.y), 1 << 24);

  // The fixed seed gives the same strings on each run, so a failure can be repeated.
  std::mt19937 random(1234);
  // Command letters, digits and signs are mixed with characters that are no command, so that valid
  // and broken commands follow one another.
  const std::string alphabet = "UDLREFGHMBNATCSP0123456789+-,; .xyz=";
  for (int round = 0; round < 200; ++round) {
    std::string commands;
    for (int i = 0; i < 200; ++i) commands += alphabet[random() % alphabet.size()];
    runDraw(screen, pen, commands);
  }
  // Nothing is compared for the random strings; reaching this point is the result.
  SUCCEED();
}

}  // namespace
}  // namespace calc
