#pragma once

#include <string>

#include "bigwork/sheet.h"
#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::bigwork {

// Colours of the graphics page: the problem's own digits, the child's, a wrong digit, and a
// digit given when the tries are over.
inline constexpr int kProblemColour = 3;
inline constexpr int kWrittenColour = 1;
inline constexpr int kWrongColour = 2;
inline constexpr int kGivenColour = 3;

// Text rows under the grid: a step's question, two lines of messages, and the status line.
inline constexpr int kQuestionRow = 21;
inline constexpr int kMessageRow = 23;
inline constexpr int kStatusRow = 25;

// Pixel corner of a grid cell.
int cellX(int col);
int cellY(int row);

// The graphics page of a sheet: blue in colour mode, as the page is in plain mode.
void openSheetPage(Machine& machine, const CarryBlock& block);
void drawFigure(Machine& machine, const CarryBlock& block, const Figure& figure);
// The digit c where the step writes, in colour (big digits) or as text (notes, answers to a
// question). A blank clears it.
void writeAtStep(Machine& machine, const CarryBlock& block, const Step& step, char c, int colour);
// The line under the place the next digit goes.
void drawStepCursor(Machine& machine, const Step& step, bool shown);
// Two message lines, centred; the rows are cleared first.
void sayLines(Machine& machine, const std::string& first, const std::string& second = {});
// The division sign of a text as the mode shows it: "/" in plain mode.
std::string shownText(const CarryBlock& block, std::string text);

}  // namespace calc::bigwork
