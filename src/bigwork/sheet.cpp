#include "bigwork/sheet.h"

namespace calc::bigwork {

void writeNumber(std::vector<Figure>& figures, const std::string& digits_and_point, int last_col,
                 int row) {
  int col = last_col;
  for (auto c = digits_and_point.rbegin(); c != digits_and_point.rend(); ++c) {
    if (*c == '.') {
      figures.push_back(pointFigure(Cell{col, row}));
    } else {
      figures.push_back(bigFigure(Cell{col, row}, std::string(1, *c)));
      --col;
    }
  }
}

Figure bigFigure(Cell at, std::string text) {
  return Figure{Figure::Kind::Big, at, std::move(text), 0};
}

Figure noteFigure(Cell at, std::string text) {
  return Figure{Figure::Kind::Note, at, std::move(text), 0};
}

Figure pointFigure(Cell at) {
  return Figure{Figure::Kind::Point, at, {}, 0};
}

Figure ruleFigure(int row, int from_col, int to_col) {
  return Figure{Figure::Kind::Rule, Cell{from_col, row}, {}, to_col};
}

Figure crossFigure(Cell at) {
  return Figure{Figure::Kind::Cross, at, {}, 0};
}

Step bigStep(Cell at, int digit) {
  Step step;
  step.at = at;
  step.digit = static_cast<char>('0' + digit);
  return step;
}

Step noteStep(Cell at, int digit) {
  Step step = bigStep(at, digit);
  step.spot = Step::Spot::Note;
  return step;
}

}  // namespace calc::bigwork
