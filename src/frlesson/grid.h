#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frlesson/lesson.h"
#include "platform/image.h"

namespace calc::frlesson {

// The cells a worked example is built on: twelve to a row, row 0 the problem row between its
// two frame lines, rows 1-4 the working. Each cell's reference point is the left edge of its
// character box on the baseline.
inline constexpr int kCellsPerRow = 12;
inline constexpr int kLastCell = 60;
int cellX(int cell);
int cellY(int cell);

// How many cells a text takes: a whole number or a sign one a character, a fraction one
// cell (two when a line is too wide), a mixed number its whole part and then the fraction.
int cellsOf(std::string_view text);

class Grid {
 public:
  explicit Grid(Lesson& lesson) : lesson_(lesson) {}

  // Clears the working area, draws the frame lines and the items of the problem from cell 1.
  void drawProblem(const std::array<std::string, 3>& items);
  // Draws text (a number, a fraction, a mixed number, a sign) from the cell on; returns the
  // number of cells it took.
  int drawText(int cell, std::string_view text, int colour);
  // One layout code; the current cell moves to what it drew last.
  void run(std::string_view code);
  // Wipes cells from `cell` on (`count` cells of the row, not past its end); the lower line of
  // a fraction only when asked.
  void wipe(int cell, int count, bool with_lower_line = true);

  int current() const { return current_; }
  void setCurrent(int cell) { current_ = cell; }
  int itemCell(int k) const { return items_[static_cast<std::size_t>(k - 1)].cell; }
  int afterItems() const { return after_items_; }

 private:
  struct Item {
    std::string text;
    int cell = 1;
    int width = 1;
  };
  // The source rectangle of an item's part, as its top-left corner and size.
  struct Area {
    int x = 0;
    int y = 0;
    int width = 24;
    int height = 30;
  };
  // A text without a blank: a stacked fraction or characters one a cell.
  int drawPlain(int cell, std::string_view text, int colour);
  Area areaOf(int cell, int width, char part, bool mixed) const;
  Image flash(const Area& area);
  void drawCharacter(int cell, char c, int colour, bool small);
  void drawSmall(int x, int top, std::string_view text, int colour);

  Lesson& lesson_;
  std::array<Item, 3> items_{};
  int current_ = 1;
  int after_items_ = 1;
};

}  // namespace calc::frlesson
