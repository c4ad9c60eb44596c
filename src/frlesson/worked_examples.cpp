#include "frlesson/worked_examples.h"

#include <string>
#include <vector>

#include "frlesson/answer_field.h"
#include "frlesson/messages.h"
#include "shared/fractions/answers.h"

namespace calc::frlesson {

namespace {

using Codes = std::vector<std::string_view>;

// Where the k-th intermediate result of a script is typed: two places a row from row 1 on.
int stepCell(std::size_t k) {
  return 13 + 6 * static_cast<int>(k);
}
// The closing "= answer" of every script stands after the fifth step.
constexpr int kClosingCell = 43;

std::string problemText(const FractionProblem& problem) {
  std::string text;
  for (const std::string& item : problem.items) {
    if (item.empty()) continue;
    if (!text.empty()) text += ' ';
    text += item;
  }
  return text;
}

// Codes a script runs before its first step: the problem in its working form on the last row.
Codes openingCodes(int type) {
  switch (type) {
    case 4:
      return {"1N-49", "c*--1", "3N--1", "c=--2"};
    case 5:
      return {"1U-49", "c*--1", "3N--1", "c=--2"};
    case 6:
      return {"1 -49", "c*--1", "3D--1", "c=--2"};
    case 7:
      return {"1U-49", "c/--1", "3N--1", "c=--2"};
    case 9:
      return {"1N-49", "c+--1", "3N--1", "c=--2"};
    case 10:
      return {"1N-49", "c=--1", "1D-55", "c=--1"};
    case 12:
      return {"1U-49", "c+--1", "3U--1", "c=--2"};
    case 13:
      return {"1N-51", "c/--1", "1D--1", "c=--2"};
    case 18:
      return {"1U-49", "c*--1", "3U--1", "c=--2"};
    case 23:
      return {"1N-49", "c*--1", "3D--1", "c=--2"};
    case 25:
      return {"1D-49", "c*--1", "3D--1"};
    default:
      return {"1U-49", "c=--1"};
  }
}

void closing(Lesson& lesson, Grid& grid, const FractionProblem& problem) {
  sentence(lesson, problemText(problem) + " is the same as " + problem.answer);
  grid.run("c=-" + std::to_string(kClosingCell));
  grid.drawText(kClosingCell + 1, problem.answer, 1);
}

// Improper to mixed: the division written out with its remainder, then the mixed number.
void improperToMixed(Lesson& lesson, Grid& grid, const FractionProblem& problem) {
  const std::string whole = problem.steps[0].expected;
  const std::string rest = problem.steps[1].expected;
  const std::string denominator = std::to_string(problem.first.den);
  sentence(lesson, "A fraction is the same as", "a division problem");
  for (const std::string_view code : {"1N-49", "c/--1", "1D--1", "c=--2"}) grid.run(code);
  const int whole_cell = grid.current() + 1;
  grid.run("cR--4");
  const int rest_cell = grid.current() + 1;
  sentence(lesson, "Enter answer with remainder");
  askStep(lesson, grid, whole_cell, whole, problem.type);
  askStep(lesson, grid, rest_cell, rest, problem.type);
  const int answer_cell = grid.afterItems() + 1;
  sentence(lesson, "The whole number part is " + whole);
  grid.drawText(answer_cell, whole, 1);
  sentence(lesson, "The denominator remains " + denominator);
  grid.run("1D-" + std::to_string(answer_cell + 1));
  grid.wipe(answer_cell + 1, 1);
  grid.drawText(answer_cell + 1, "/" + denominator, 1);
  sentence(lesson, "The numerator is the remainder " + rest);
  grid.drawText(answer_cell + 1, rest + "/" + denominator, 1);
  sentence(lesson, problem.items[0] + " is the same as " + problem.answer);
}

// Mixed to improper: the whole part as so many parts, the fraction's parts added, the result
// over the same denominator.
void mixedToImproper(Lesson& lesson, Grid& grid, const FractionProblem& problem) {
  const std::string mixed = problem.items[0];
  const std::string whole = mixed.substr(0, mixed.find(' '));
  const std::string denominator = std::to_string(problem.first.den);
  const std::string parts = problem.steps[0].expected;
  const std::string numerator = problem.steps[1].expected;
  sentence(lesson, whole + " is the same as what over " + denominator + "?");
  for (const std::string_view code : {"1U-25", "c*-26", "1D-27", "c=-29"}) grid.run(code);
  askStep(lesson, grid, 30, parts, problem.type);
  sentence(lesson, "We now add the fractional part");
  const int plus_cell = 37 + grid.drawText(37, parts, 1);
  grid.run("c+-" + std::to_string(plus_cell));
  grid.run("1N-" + std::to_string(plus_cell + 1));
  grid.run("c=--1");
  askStep(lesson, grid, grid.current() + 1, numerator, problem.type);
  const int answer_cell = grid.afterItems();
  sentence(lesson, "The numerator is " + numerator);
  grid.drawText(answer_cell, numerator + "/", 1);
  sentence(lesson, "We keep the denominator of " + mixed);
  grid.drawText(answer_cell, numerator + "/" + denominator, 1);
  sentence(lesson, mixed + " is the same as " + problem.answer);
}

// Fraction to decimal: the numerator divided by the denominator under a division bracket, the
// quotient typed over it.
void fractionToDecimal(Lesson& lesson, Grid& grid, const FractionProblem& problem) {
  Machine& m = lesson.machine;
  sentence(lesson, problem.steps[0].sentence);
  grid.run("1D-37");
  grid.run("1N-39");
  // The bracket: from under the divisor, up between it and the dividend, and over it.
  m.pset(cellX(39) - 35, cellY(39) + 8, 0);
  m.draw("C3r32u34r140");
  askStep(lesson, grid, 27, problem.steps[0].expected, problem.type);
  closing(lesson, grid, problem);
}

// Different denominators: the multiples of each denominator up to their least common one.
void showMultiples(Lesson& lesson, const FractionProblem& problem) {
  const int common = commonMultiple(problem.first.den, problem.second.den);
  // Each list on the row under its title, clear of the working cells above.
  int row = 19;
  for (const int d : {problem.first.den, problem.second.den}) {
    std::string list;
    for (int k = d; k <= common; k += d) list += " " + std::to_string(k);
    lesson.machine.printAt(row++, 1, "The Multiples of " + std::to_string(d) + " are:");
    lesson.machine.printAt(row++, 1, list.substr(0, 39));
  }
}

void pieceSteps(Lesson& lesson, Grid& grid, const FractionProblem& problem) {
  Machine& m = lesson.machine;
  const std::string d = std::to_string(problem.first.den);
  const std::string n = std::to_string(problem.first.num);
  if (problem.topic == 1) {
    sentence(lesson, "The DENOMINATOR tells", "how many pieces to cut the bar into.");
    askStep(lesson, grid, kPieceAnswerCell, problem.steps[0].expected, problem.type);
    m.printAt(21, 2, d + " is the DENOMINATOR.");
    sentence(lesson, "The NUMERATOR tells", "how many pieces to take.");
    grid.wipe(kPieceAnswerCell, 2);
    askStep(lesson, grid, kPieceAnswerCell, problem.steps[1].expected, problem.type);
    m.printAt(22, 2, n + " is the NUMERATOR.");
    sentence(lesson, "We have taken " + n + "/" + d + " of the bar");
    return;
  }
  sentence(lesson, problem.steps[0].sentence + "how many pieces?");
  askStep(lesson, grid, kPieceAnswerCell, problem.steps[0].expected, problem.type);
  sentence(lesson, "We have taken " + n + "/" + d + " of the bar", " is the same as ?");
  grid.wipe(kPieceAnswerCell, 3);
  askStep(lesson, grid, kPieceAnswerCell, problem.steps[1].expected, problem.type);
  sentence(lesson, n + "/" + d + " is the same as " + problem.answer);
}

}  // namespace

void drawPieceBars(Lesson& lesson, const FractionProblem& problem) {
  Machine& m = lesson.machine;
  m.fillBox(0, 9, 319, 182, 0);
  const int d = std::max(1, problem.first.den);
  const int n = problem.first.num;
  const int bars = std::max(1, (n + d - 1) / d);
  constexpr int kLeft = 40;
  constexpr int kBarWidth = 240;
  for (int bar = 0; bar < bars && bar < 3; ++bar) {
    const int top = 24 + 34 * bar;
    for (int piece = 0; piece < d; ++piece) {
      const int x1 = kLeft + kBarWidth * piece / d;
      const int x2 = kLeft + kBarWidth * (piece + 1) / d;
      if (bar * d + piece < n) m.fillBox(x1, top, x2, top + 22, 2);
      m.box(x1, top, x2, top + 22, 3);
    }
  }
}

void workedExample(Lesson& lesson, Grid& grid, const FractionProblem& problem) {
  if (problem.topic == 1 || problem.topic == 2) {
    drawPieceBars(lesson, problem);
    pieceSteps(lesson, grid, problem);
    return;
  }
  grid.drawProblem(problem.items);
  if (problem.type == 3) {
    improperToMixed(lesson, grid, problem);
    return;
  }
  if (problem.type == 2) {
    mixedToImproper(lesson, grid, problem);
    return;
  }
  if (problem.type == 13) {
    fractionToDecimal(lesson, grid, problem);
    return;
  }
  if (problem.type == 25) {
    showMultiples(lesson, problem);
  } else {
    for (const std::string_view code : openingCodes(problem.type)) grid.run(code);
  }
  for (std::size_t k = 0; k < problem.steps.size(); ++k) {
    const Step& s = problem.steps[k];
    sentence(lesson, s.sentence);
    askStep(lesson, grid, stepCell(k), s.expected, problem.type);
  }
  closing(lesson, grid, problem);
}

}  // namespace calc::frlesson
