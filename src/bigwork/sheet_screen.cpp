#include "bigwork/sheet_screen.h"

#include <algorithm>

#include "platform/text_blanks.h"
#include "shared/big_text.h"

namespace calc::bigwork {

namespace {

constexpr int kColumnPx = 24;
constexpr int kRowPx = 22;
constexpr int kLeftPx = 8;
// One pixel from the top, so the step cursor under the eighth row (y 175) stays above the
// message rows (from y 176).
constexpr int kTopPx = 1;
constexpr int kGlyphPx = 20;
constexpr int kLineColour = 1;

// Small text sits in the text cells of 8 pixels: a note in the band over its row, ending
// over the cell's right half; a label in the cell's middle.
int noteRow(int row) {
  return (cellY(row) + 15) / 8 + 1;
}

int labelRow(int row) {
  return (cellY(row) + 7) / 8 + 1;
}

int textColOf(int col) {
  return 3 * col + 3;
}

int questionCol(const Step& step) {
  return 2 + static_cast<int>(step.question.size()) + 1;
}

}  // namespace

int cellX(int col) {
  return kLeftPx + kColumnPx * col;
}

int cellY(int row) {
  return kTopPx + kRowPx * row;
}

void openSheetPage(Machine& machine, const CarryBlock& block) {
  machine.graphicsScreen();
  if (block.colourMode()) machine.graphicsColor(1, 0);
  machine.cls();
}

void drawFigure(Machine& machine, const CarryBlock& block, const Figure& figure) {
  const int x = cellX(figure.at.col);
  const int y = cellY(figure.at.row);
  switch (figure.kind) {
    case Figure::Kind::Big:
      for (std::size_t i = 0; i < figure.text.size(); ++i) {
        drawBigText(machine, block, figure.text.substr(i, 1),
                    cellX(figure.at.col + static_cast<int>(i)), y, kProblemColour);
      }
      break;
    case Figure::Kind::Note: {
      // Two cells wide, so a 10 is written over a 9 and a blank clears both.
      const std::string text = rightAligned(figure.text, 2);
      machine.printAt(noteRow(figure.at.row),
                      textColOf(figure.at.col) - static_cast<int>(text.size()) + 1, text);
      break;
    }
    case Figure::Kind::Label:
      machine.printAt(labelRow(figure.at.row), textColOf(figure.at.col), figure.text);
      break;
    case Figure::Kind::Point:
      machine.fillBox(x + kGlyphPx, y + 17, x + kGlyphPx + 2, y + 19, kProblemColour);
      break;
    case Figure::Kind::Rule:
      machine.fillBox(x - 2, y + kGlyphPx + 1, cellX(figure.to_col) + kGlyphPx + 1,
                      y + kGlyphPx + 1, kLineColour);
      break;
    case Figure::Kind::Cross:
      // Two pixels wide, to show across a filled digit.
      machine.line(x, y + kGlyphPx - 1, x + kGlyphPx - 1, y, kWrongColour);
      machine.line(x + 1, y + kGlyphPx - 1, x + kGlyphPx - 1, y + 1, kWrongColour);
      break;
    case Figure::Kind::Bracket:
      machine.line(x - 3, y - 1, cellX(figure.to_col) + kGlyphPx + 1, y - 1, kLineColour);
      machine.line(x - 3, y - 1, x - 3, y + kGlyphPx, kLineColour);
      break;
  }
}

void writeAtStep(Machine& machine, const CarryBlock& block, const Step& step, char c, int colour) {
  switch (step.spot) {
    case Step::Spot::Big:
      drawBigText(machine, block, std::string(1, c), cellX(step.at.col), cellY(step.at.row),
                  colour);
      break;
    case Step::Spot::Note:
      drawFigure(machine, block, noteFigure(step.at, std::string(1, c)));
      break;
    case Step::Spot::Prompt:
      machine.printAt(kQuestionRow, 2, step.question);
      machine.printAt(kQuestionRow, questionCol(step), std::string(1, c));
      break;
  }
}

void drawStepCursor(Machine& machine, const Step& step, bool shown) {
  const int colour = shown ? kWrongColour : 0;
  switch (step.spot) {
    case Step::Spot::Big: {
      const int x = cellX(step.at.col);
      const int y = cellY(step.at.row) + kGlyphPx;
      machine.fillBox(x + 2, y, x + kGlyphPx - 3, y, colour);
      break;
    }
    case Step::Spot::Note: {
      const int x = (textColOf(step.at.col) - 1) * 8;
      const int y = noteRow(step.at.row) * 8 - 1;
      machine.fillBox(x, y, x + 7, y, colour);
      break;
    }
    case Step::Spot::Prompt: {
      const int x = (questionCol(step) - 1) * 8;
      const int y = kQuestionRow * 8 - 1;
      machine.fillBox(x, y, x + 7, y, colour);
      break;
    }
  }
}

void sayLines(Machine& machine, const std::string& first, const std::string& second) {
  const std::array<const std::string*, 2> lines = {&first, &second};
  for (int i = 0; i < 2; ++i) {
    const std::string& text = *lines[static_cast<std::size_t>(i)];
    machine.printAt(kMessageRow + i, 1, std::string(40, ' '));
    const int col = std::max(1, (40 - static_cast<int>(text.size())) / 2 + 1);
    if (!text.empty()) machine.printAt(kMessageRow + i, col, text.substr(0, 40));
  }
}

std::string shownText(const CarryBlock& block, std::string text) {
  if (!block.colourMode()) std::replace(text.begin(), text.end(), kDivisionSign, '/');
  return text;
}

}  // namespace calc::bigwork
