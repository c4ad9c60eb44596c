/*
 * Runs the guided solution for one fraction problem. Topics whose layout is not the grid get a
 * picture of cut bars followed by two typed steps. The others have their problem row drawn on the
 * grid, and one Script built over the same lesson, grid and problem goes to the routine that the
 * problem's type selects. On both paths the drawing comes before the first question, because the
 * student answers from what is on the screen.
 */
#include "frlesson/worked_examples.h"

#include <string>
#include <vector>

#include "frlesson/answer_field.h"
#include "frlesson/messages.h"
#include "frlesson/script.h"
#include "shared/fractions/answers.h"
#include "shared/fractions/topics.h"

namespace calc::frlesson {

namespace {

// Both layouts read steps[0] and steps[1], so the problem must carry two steps. The cut-bar layout
// asks for the denominator first and then the numerator; the other asks for a count of pieces and
// then an equal form.
void pieceSteps(Lesson& lesson, Grid& grid, const FractionProblem& problem) {
  Machine& m = lesson.machine;
  const std::string d = std::to_string(problem.first.den);
  const std::string n = std::to_string(problem.first.num);
  if (lessonTopic(problem.topic).layout == Layout::CutBar) {
    sentence(lesson, "The DENOMINATOR tells", "how many pieces to cut the bar into.");
    askStep(lesson, grid, kPieceAnswerCell, problem.steps[0].expected, problem.type);
    m.printAt(16, 2, d + " is the DENOMINATOR.");
    sentence(lesson, "The NUMERATOR tells", "how many pieces to take.");
    // Both answers are typed at kPieceAnswerCell, so the first has to be wiped before the second
    // is asked.
    grid.wipe(kPieceAnswerCell, 2);
    askStep(lesson, grid, kPieceAnswerCell, problem.steps[1].expected, problem.type);
    m.printAt(17, 2, n + " is the NUMERATOR.");
    closingSentence(lesson, "We have taken " + n + "/" + d + " of the bar");
    return;
  }
  sentence(lesson, problem.steps[0].sentence + "how many pieces?");
  askStep(lesson, grid, kPieceAnswerCell, problem.steps[0].expected, problem.type);
  sentence(lesson, "We have taken " + n + "/" + d + " of the bar",
           n + "/" + d + " is the same as ?");
  grid.wipe(kPieceAnswerCell, 3);
  askStep(lesson, grid, kPieceAnswerCell, problem.steps[1].expected, problem.type);
  closingSentence(lesson, n + "/" + d + " is the same as " + problem.answer);
}

}  // namespace

void drawPieceBars(Lesson& lesson, const FractionProblem& problem) {
  Machine& m = lesson.machine;
  m.fillBox(0, 9, 319, 182, 0);
  // A denominator below 1 is raised to 1, which keeps the divisions below valid.
  const int d = std::max(1, problem.first.den);
  const int n = problem.first.num;
  // Rounds up to whole bars: 7/4 gives (7 + 3) / 4 = 2. A numerator of 0 still gets one empty bar.
  const int bars = std::max(1, (n + d - 1) / d);
  constexpr int kLeft = 40;
  constexpr int kBarWidth = 240;
  for (int bar = 0; bar < bars && bar < 3; ++bar) {
    const int top = 24 + 34 * bar;
    for (int piece = 0; piece < d; ++piece) {
      // Each edge is worked out from the full width, so rounding does not add up. With 7 pieces
      // the first runs from 40 to 74 and the last still ends at 280.
      const int x1 = kLeft + kBarWidth * piece / d;
      const int x2 = kLeft + kBarWidth * (piece + 1) / d;
      // Pieces are numbered on across the bars: for 7/4, piece 2 of bar 1 is number 6 and is
      // filled, piece 3 is number 7 and stays empty. The outline follows the fill so that it is
      // not painted over.
      if (bar * d + piece < n) m.fillBox(x1, top, x2, top + 22, 2);
      m.box(x1, top, x2, top + 22, 3);
    }
  }
}

void workedExample(Lesson& lesson, Grid& grid, const FractionProblem& problem) {
  if (lessonTopic(problem.topic).layout != Layout::Grid) {
    drawPieceBars(lesson, problem);
    pieceSteps(lesson, grid, problem);
    return;
  }
  grid.drawProblem(problem.items);
  Script s(lesson, grid, problem);
  switch (problem.type) {
    case WorkedType::MultiplyingMixed:
      return multiplyingMixedScript(s);
    case WorkedType::MixedToImproper:
      return mixedToImproper(s);
    case WorkedType::ImproperToMixed:
      return improperToMixed(s);
    case WorkedType::Multiplying:
    case WorkedType::MultiplyingByWhole:
      return multiplyingScript(s);
    case WorkedType::Dividing:
    case WorkedType::DividingByWhole:
      return dividingScript(s);
    case WorkedType::SameDenominator:
      return sameDenominatorScript(s);
    case WorkedType::Reducing:
      return reducingScript(s);
    case WorkedType::DecimalToFraction:
      return decimalToFractionScript(s);
    case WorkedType::AddingMixed:
      return addingMixedScript(s);
    case WorkedType::FractionToDecimal:
      return fractionToDecimalScript(s);
    case WorkedType::DecimalToPercent:
      return decimalToPercentScript(s);
    case WorkedType::PercentToDecimal:
      return percentToDecimalScript(s);
    case WorkedType::FractionToPercent:
      return fractionToPercentScript(s);
    case WorkedType::PercentToFraction:
      return percentToFractionScript(s);
    case WorkedType::Cancelling:
      return cancellingScript(s);
    case WorkedType::EquationAddSubtract:
    case WorkedType::EquationMultiplyDivide:
    case WorkedType::EquationCombination:
      return equationScript(s);
    case WorkedType::Ratio:
      return ratioScript(s);
    case WorkedType::SubtractingMixed:
      return subtractingMixedScript(s);
    case WorkedType::DifferentDenominator:
      return differentDenominatorScript(s);
    case WorkedType::None:
      s.close(problem.items[0] + " is the same as " + problem.answer);
      return;
  }
}

}  // namespace calc::frlesson
