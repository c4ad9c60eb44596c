#pragma once

#include <string_view>

namespace calc {

class Screen;

// Pen of the draw language; the current point is shared with point and line drawing.
struct DrawState {
  int x = 160;
  int y = 100;
  int colour = 3;
  int quarter_turns = 0;  // A n
  int turn_degrees = 0;   // TA n
  int scale = 4;          // S n: a length n is n * scale / 4 pixels
};

// Runs a draw command string on the graphics page (U D L R E F G H, M, B and N prefixes, A, TA,
// C, S, P). Unknown commands are skipped.
void runDraw(Screen& screen, DrawState& pen, std::string_view commands);

// A straight line with both end points; pixels off the page are left out.
void drawLine(Screen& screen, int x1, int y1, int x2, int y2, int colour);

// Gives fill_colour to every pixel reachable from (x, y) through its four neighbours without
// crossing border_colour. Nothing happens when (x, y) is off the page or is the border colour.
void paintArea(Screen& screen, int x, int y, int fill_colour, int border_colour);

}  // namespace calc
