#pragma once

#include "frlesson/grid.h"
#include "shared/fractions/problems.h"

namespace calc::frlesson {

// The problem's worked example, built on the grid step by step while the student types every
// intermediate result; the problem row is drawn first.
void workedExample(Lesson& lesson, Grid& grid, const FractionProblem& problem);

// The introduction topics' picture: bars cut into the problem's pieces, the pieces taken
// filled in.
void drawPieceBars(Lesson& lesson, const FractionProblem& problem);
// Where the introduction topics' answers and steps are typed.
inline constexpr int kPieceAnswerCell = 50;

}  // namespace calc::frlesson
