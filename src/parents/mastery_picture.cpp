// Beyond the numbered options: each operation's 100 facts as a 10 x 10 picture (first number
// down, second across) coloured by how the child did. It only reads the per-fact files.
#include <string>
#include <vector>

#include "parents/fact_mastery.h"
#include "parents/options.h"
#include "parents/screen_routines.h"
#include "platform/keys.h"
#include "shared/data_files.h"

namespace calc::parents {

namespace {

constexpr int kCellPx = 16;  // two text cells
constexpr int kGridX = 24;   // text column 4
constexpr int kGridY = 24;   // text row 4
constexpr int kGridCol = kGridX / 8 + 1;
constexpr int kGridRow = kGridY / 8 + 1;
// Palette 0 over a grey background: grey never asked, green mostly right, red often missed,
// yellow lines and text.
constexpr int kBackground = 8;
constexpr int kPalette = 0;
constexpr int kLineColour = 3;
constexpr int kLegendCol = 28;

// How to find a fact in the grid: the fact of row I and column J is I + J, (I + J) - I, I X J or
// (I x J) / I.
std::vector<std::string> gridLegend(Operation op) {
  switch (op) {
    case Operation::Subtract:
      return {"DOWN: NUMBER", "TAKEN AWAY", "ACROSS: ANSWER", "12 - 4 = 8 IS", "ROW 4, COLUMN 8"};
    case Operation::Divide:
      return {"DOWN: DIVISOR", "ACROSS: ANSWER", "12 / 4 = 3 IS", "ROW 4, COLUMN 3"};
    case Operation::Add:
    case Operation::Multiply:
      break;
  }
  return {"DOWN: FIRST", "NUMBER, ACROSS:", "SECOND NUMBER"};
}

int colourOf(Mastery mastery) {
  switch (mastery) {
    case Mastery::MostlyRight:
      return 1;
    case Mastery::OftenMissed:
      return 2;
    case Mastery::NeverAsked:
      break;
  }
  return 0;
}

void legendEntry(Machine& machine, int row, Mastery mastery, const std::string& text) {
  const int x = (kLegendCol - 3) * 8;
  const int y = (row - 1) * 8;
  machine.fillBox(x, y, x + 11, y + 7, colourOf(mastery));
  machine.box(x, y, x + 11, y + 7, kLineColour);
  machine.printAt(row, kLegendCol, text);
}

void picture(Machine& machine, const std::string& sign) {
  const Operation op = operationOf(sign);
  const FactStats stats = readFactStats(machine.disk(), op);
  machine.cls();
  centredLine(machine, 1, "MASTERY PICTURE OF " + sign + " FACTS");
  for (int n = 0; n <= 9; ++n) {
    machine.printAt(kGridRow - 1, kGridCol + 2 * n, std::to_string(n));
    machine.printAt(kGridRow + 2 * n, kGridCol - 2, std::to_string(n));
  }
  for (std::size_t i = 0; i < 10; ++i) {
    // Division has no facts with a first number of 0.
    if (op == Operation::Divide && i == 0) continue;
    for (std::size_t j = 0; j < 10; ++j) {
      const int x = kGridX + kCellPx * static_cast<int>(j);
      const int y = kGridY + kCellPx * static_cast<int>(i);
      machine.fillBox(x, y, x + kCellPx - 1, y + kCellPx - 1,
                      colourOf(masteryOf(stats.right[i][j], stats.miss[i][j])));
      machine.box(x, y, x + kCellPx - 1, y + kCellPx - 1, kLineColour);
    }
  }
  legendEntry(machine, 8, Mastery::NeverAsked, "NEVER ASKED");
  legendEntry(machine, 10, Mastery::MostlyRight, "MOSTLY RIGHT");
  legendEntry(machine, 12, Mastery::OftenMissed, "OFTEN MISSED");
  int row = 16;
  for (const std::string& line : gridLegend(op)) machine.printAt(row++, kLegendCol - 3, line);
  machine.printAt(25, 2, "+ - X / ANOTHER SIGN   Esc TO GO BACK");
}

}  // namespace

void masteryPicture(Machine& machine, CarryBlock& block) {
  std::string sign = isOperationText(block.operation) ? storedSign(operationOf(block.operation))
                                                      : std::string("+");
  machine.graphicsScreen();
  machine.graphicsColor(kBackground, kPalette);
  for (;;) {
    picture(machine, sign);
    for (;;) {
      const std::string key = readKey(machine);
      if (key == keys::kEsc) return;
      if (std::string chosen = signOfKey(key); !chosen.empty()) {
        sign = chosen;
        break;
      }
    }
  }
}

}  // namespace calc::parents
