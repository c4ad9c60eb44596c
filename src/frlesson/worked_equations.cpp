// The worked examples of the equations and the ratios.

#include "frlesson/script.h"
#include "shared/fractions/answers.h"

namespace calc::frlesson {

namespace {

std::string w(int value) {
  return wholeText(value);
}

// "left = right" from the cell on, "=" and the right side on the next row when the row has
// no room for them; the cell after it.
int equationLine(Script& s, int cell, const std::string& left, const std::string& right) {
  cell += s.show(cell, left);
  // Last cell of the row that the left side ends in. Taking 2 off makes a left side that ends in
  // cell 24 count in its own row: cell is 25, and 23 / 12 * 12 + 12 = 24.
  const int row_end = (cell - 2) / kCellsPerRow * kCellsPerRow + kCellsPerRow;
  if (cell + cellsOf(right) > row_end) {
    // The third cell of the next row, so a line that wraps from the row of 13 has its sign at 27
    // and its right side from 28.
    cell = row_end + 3;
    s.sign('=', cell);
  } else {
    // Counts from the current cell, which show has just left on the last cell of the left side.
    s.code("c=--1");
  }
  ++cell;
  // With an empty right side this is the cell after the sign, where the caller can ask a step.
  return cell + s.show(cell, right);
}

// The answer put back into the original equation: its left side worked out is asked.
void check(Script& s, int row_start, const std::string& substituted, int value) {
  const std::string x = s.p.answer;
  const std::string v(1, s.p.variable);
  s.say("To check the answer, substitute " + x, "for " + v + " in the original equation");
  const int cell = row_start + s.show(row_start, substituted);
  // The sign follows whatever the left side took, so the step moves with the length of the answer.
  s.sign('=', cell);
  s.ask(cell + 1, w(value));
}

void closeEquation(Script& s, const std::string& substituted, int value) {
  const std::string v(1, s.p.variable);
  s.close(v + " = " + s.p.answer + " is correct because", substituted + " equals " + w(value));
}

// The equation's numbers as texts.
struct Sides {
  std::string a;
  std::string b;
  std::string c;
};

}  // namespace

void equationScript(Script& s) {
  const FractionProblem& p = s.p;
  const std::string v(1, p.variable);
  const std::string x = p.answer;
  const Sides n{w(p.a), w(p.b), w(p.c)};
  switch (p.form) {
    case EquationForm::Plus:
    case EquationForm::Minus: {
      const bool plus = p.form == EquationForm::Plus;
      s.say("To isolate " + v + (plus ? " subtract " + n.a + " from" : " add " + n.a + " to"),
            " each side");
      const int after = equationLine(s, 13, p.items[0] + (plus ? "-" : "+") + n.a,
                                     n.b + (plus ? "-" : "+") + n.a);
      // A result above 25 means that the line wrapped into the row of 25, so the solution goes one
      // row lower. x+3-3 = 7-3 ends at cell 21 and returns 22, which keeps row 25; the check
      // always takes the row after.
      const int row = after > 25 ? 37 : 25;
      s.show(row, v);
      s.sign('=', row + 1);
      s.ask(row + 2, x);
      // The sign is the equation's own, the opposite of the one used to isolate the variable: x+3
      // = 7 is solved by 7-3 and checked by 4+3.
      const std::string substituted = x + (plus ? "+" : "-") + n.a;
      check(s, row + 12, substituted, p.b);
      closeEquation(s, substituted, p.b);
      return;
    }
    case EquationForm::Times: {
      s.say("Divide both sides by " + n.a + " to isolate " + v);
      equationLine(s, 13, n.a + v + "/" + n.a, n.b + "/" + n.a);
      s.show(25, v);
      s.sign('=', 26);
      s.ask(27, x);
      const std::string substituted = n.a + "X" + x;
      check(s, 37, substituted, p.b);
      closeEquation(s, substituted, p.b);
      return;
    }
    case EquationForm::Over: {
      s.say("Multiply both sides by " + n.a + " to isolate " + v);
      // Drawn apart from the factor, so that only the number stands under the bar and the
      // multiplication follows beside it.
      const int cell = 13 + s.show(13, v + "/" + n.a);
      equationLine(s, cell, "X" + n.a, n.b + "X" + n.a);
      s.show(25, v);
      s.sign('=', 26);
      s.ask(27, x);
      const std::string substituted = x + "/" + n.a;
      check(s, 37, substituted, p.b);
      closeEquation(s, substituted, p.b);
      return;
    }
    case EquationForm::TimesPlus: {
      const std::string left = n.a + v;
      s.say("To isolate " + left + " subtract " + n.b + " from", " each side");
      equationLine(s, 13, p.items[0] + "-" + n.b, n.c + "-" + n.b);
      // The left side and the sign are drawn first, and the step is typed in the cell after them:
      // 2x+3 = 11 asks for 8.
      s.ask(equationLine(s, 25, left, ""), w(p.c - p.b));
      s.say("Divide both sides by " + n.a + " to isolate " + v);
      equationLine(s, 37, left + "/" + n.a, w(p.c - p.b) + "/" + n.a);
      s.show(49, v);
      s.sign('=', 50);
      s.ask(51, x);
      // The rows of 13, 25, 37 and 49 are all taken and 60 is the last cell, so the check is told
      // in the closing line and not asked as a step.
      closeEquation(s, n.a + "X" + x + "+" + n.b, p.c);
      return;
    }
  }
}

void ratioScript(Script& s) {
  const FractionProblem& p = s.p;
  const std::string v(1, p.variable);
  const Fraction f = p.first;
  // The known cross product, which divided by the other denominator gives the answer: 2/3 = x/12
  // has 2 * 12 = 24, and 24 / 3 = 8.
  const int product = f.num * p.c;
  s.say(" First cross multiply");
  // Only the first code names a cell; the others each count on from the one before, so their order
  // is the layout.
  s.codes({"1N-13", "c*--1", "3D--1", "c=--1", "1D--1", "3N--1"});
  const int cell = 25 + s.ask(25, w(product));
  // Placed after the digits typed: 24 fills cells 25 and 26, so the sign is at 27 and the divisor
  // at 28.
  s.sign('=', cell);
  s.code("1D-" + Script::twoDigits(cell + 1));
  s.code("3N--1");
  s.say(" NOW LET'S SOLVE FOR " + v);
  s.code("3N-37");
  s.sign('=', 38);
  // A three-digit product takes two cells over its bar.
  const int after = 39 + s.show(39, w(product) + "/" + w(f.den));
  s.sign('=', after);
  s.ask(after + 1, p.answer);
  s.close(p.items[0] + " is the same as " + p.answer + "/" + w(p.c));
}

}  // namespace calc::frlesson
