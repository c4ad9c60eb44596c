/*
 * Checks the screen model of 25 rows by 40 columns: printing and cursor moves, scrolling, graphics
 * mode, the two pages and rendering into a Frame. Each test drives a fresh Screen with locate and
 * print, then reads it back as characters, colours or pixels. Rows and columns count from 1,
 * pixels from 0. The second argument of print says whether a line end follows the text.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

TEST(Screen, PrintsAtTheCursorWithItsColours) {
  Screen screen;
  screen.setTextColours(11, 1, 5);
  screen.locate(7, 4);
  screen.print("WHICH", false);
  // Column 4 is index 3 in the row's string; the five letters fill columns 4 to 8 and leave the
  // cursor at 9.
  EXPECT_EQ(screen.rowText(7).substr(3, 5), "WHICH");
  EXPECT_EQ(screen.charAt(7, 4), 'W');
  EXPECT_EQ(screen.colourAt(7, 8), 11);
  EXPECT_EQ(screen.cursorRow(), 7);
  EXPECT_EQ(screen.cursorCol(), 9);
}

TEST(Screen, Code29MovesLeftAndCode13ToTheNextRow) {
  Screen screen;
  screen.locate(3, 1);
  // C overwrites B after the step left, and D starts row 4. The literal is split because C is a
  // hex digit and would otherwise be read as part of the \x1d escape.
  screen.print(std::string("AB\x1d"
                           "C\rD"),
               false);
  EXPECT_EQ(screen.rowText(3).substr(0, 2), "AC");
  EXPECT_EQ(screen.charAt(4, 1), 'D');
  screen.locate(5, 1);
  screen.print(std::string("\x1d") + "Z", false);  // from column 1 to the end of the row above
  EXPECT_EQ(screen.charAt(4, 40), 'Z');
}

TEST(Screen, LongTextWrapsAndALineEndAtTheLastColumnMovesOnlyOnce) {
  Screen screen;
  screen.locate(1, 38);
  screen.print("ABCDE", false);
  EXPECT_EQ(screen.charAt(1, 40), 'C');
  EXPECT_EQ(screen.charAt(2, 1), 'D');
  screen.locate(5, 1);
  // Forty stars fill row 5 exactly; the wrap and the line end together must give row 6, not 7.
  screen.print(std::string(40, '*'), true);
  EXPECT_EQ(screen.cursorRow(), 6);
  EXPECT_EQ(screen.cursorCol(), 1);
}

TEST(Screen, PrintingPastRow24ScrollsAndKeepsTheBottomRow) {
  Screen screen;
  screen.locate(1, 1);
  screen.print("TOP", true);
  screen.locate(25, 1);
  screen.print("BOTTOM", false);
  // The line end on row 24 moves rows 1 to 24 up by one, so LAST lands on row 23 and TOP is gone,
  // while row 25 stays.
  screen.locate(24, 1);
  screen.print("LAST", true);
  EXPECT_EQ(screen.rowText(1).substr(0, 3), "   ");
  EXPECT_EQ(screen.rowText(23).substr(0, 4), "LAST");
  EXPECT_EQ(screen.rowText(25).substr(0, 6), "BOTTOM");
}

TEST(Screen, GraphicsModeRemembersCharactersAndDrawsTheirPixels) {
  Screen screen;
  screen.selectGraphics();
  screen.locate(2, 3);
  screen.print("H", false);
  EXPECT_EQ(screen.charAt(2, 3), 'H');
  int lit = 0;
  // Cells are 8 x 8 pixels, so row 2, column 3 covers y 8 to 15 and x 16 to 23.
  for (int y = 8; y < 16; ++y) {
    for (int x = 16; x < 24; ++x) lit += screen.pixel(x, y) == 3;
  }
  EXPECT_GT(lit, 8);
  screen.clear();
  EXPECT_EQ(screen.charAt(2, 3), ' ');
  EXPECT_EQ(screen.pixel(18, 10), 0);
}

TEST(Screen, SecondPageIsBuiltWhileTheFirstStaysOnView) {
  Screen screen;
  screen.locate(1, 1);
  screen.print("FIRST", false);
  // The first number is the page drawn on, the second the page shown. Below, charAt reads the
  // first and rowText the second.
  screen.setPages(1, 0);
  screen.clear();
  screen.locate(1, 1);
  screen.print("SECOND", false);
  EXPECT_EQ(screen.rowText(1).substr(0, 5), "FIRST");
  EXPECT_EQ(screen.charAt(1, 1), 'S');
  screen.setPages(1, 1);
  EXPECT_EQ(screen.rowText(1).substr(0, 6), "SECOND");
}

TEST(Screen, RendersTextInPaletteColoursAndGraphicsByPalette) {
  Screen screen;
  screen.setTextColours(15, 1, 5);
  screen.clear();
  Frame frame;
  screen.render(frame);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.pixels[0], paletteRgb(1));
  EXPECT_EQ(frame.border_rgb, paletteRgb(5));
  screen.selectGraphics();
  // 21 wraps to 21 - 16 = 5, the colour expected of the untouched pixel 1.
  screen.setGraphicsColours(21, 0);  // backgrounds above 15 wrap
  screen.setPixel(0, 0, 3);
  screen.render(frame);
  EXPECT_EQ(frame.pixels[1], paletteRgb(5));
  EXPECT_EQ(frame.pixels[0], paletteRgb(14));
  screen.setPixel(-1, 500, 2);  // clipped, never a crash
  EXPECT_EQ(screen.pixel(-1, 500), 0);
}

}  // namespace
}  // namespace calc
