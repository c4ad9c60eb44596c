#pragma once

#include <array>
#include <string>
#include <vector>

namespace calc::bigwork {

// A worked problem on the graphics screen: a grid of big-digit cells, 13 columns of 24 pixels
// and 8 rows of 22, with small notes (carries, renamed digits) in the band above a row.
inline constexpr int kGridColumns = 13;
inline constexpr int kGridRows = 8;

struct Cell {
  int col = 0;
  int row = 0;
};

// What the screen shows of a problem besides the digits the child writes.
struct Figure {
  enum class Kind {
    Big,      // text in big digits, one cell a character
    Note,     // small text that ends over the cell, in the band above its row
    Label,    // small text in the middle of the cell ("R" of a remainder)
    Point,    // a decimal point after the cell
    Rule,     // the line under a row, from the cell to column to_col
    Cross,    // a digit struck through
    Bracket,  // the division bracket before the cell, over the columns up to to_col
  };
  Kind kind = Kind::Big;
  Cell at;
  std::string text;
  int to_col = 0;
};

// One digit the child writes: where, which, and what is said about it.
struct Step {
  enum class Spot {
    Big,     // a big digit in the cell
    Note,    // a carry or renamed digit above the cell
    Prompt,  // an answer to `question`, typed in the line under the grid
  };
  Spot spot = Spot::Big;
  Cell at;
  char digit = '0';
  std::string question;
  // What to do here, without the answer: shown after a wrong digit.
  std::string hint;
  // The step worked out, two lines: shown in the demonstration and when the tries are over.
  std::array<std::string, 2> explain;
  // Drawn once the digit is written: renamed digits, points, rules.
  std::vector<Figure> then;
};

struct Sheet {
  std::vector<Figure> figures;
  std::vector<Step> steps;
  // What the problem asks, under the grid ("DIVIDE TO 2 PLACES"); may be empty.
  std::string note;
  // The problem and its answer in one line: "36 + 47 = 83".
  std::string summary;
};

}  // namespace calc::bigwork

namespace calc::bigwork {

// The written digits of a number in big cells of a row, its last digit in last_col, with its
// point.
void writeNumber(std::vector<Figure>& figures, const std::string& digits_and_point, int last_col,
                 int row);
Figure bigFigure(Cell at, std::string text);
Figure noteFigure(Cell at, std::string text);
Figure pointFigure(Cell at);
Figure ruleFigure(int row, int from_col, int to_col);
Figure crossFigure(Cell at);
Step bigStep(Cell at, int digit);
Step noteStep(Cell at, int digit);

}  // namespace calc::bigwork
