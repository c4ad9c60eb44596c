// Beyond the numbered options: each operation's 100 facts as a 10 x 10 picture coloured by
// the child's first tries in every activity that asks facts, by the rule the facts mastered
// are counted by. It only reads the history.
#include <string>
#include <vector>

#include "parents/fact_texts.h"
#include "parents/options.h"
#include "parents/screen_routines.h"
#include "platform/keys.h"
#include "shared/history_file.h"
#include "shared/progress.h"

namespace calc::parents {

namespace {

constexpr int kCellPx = 16;  // two text cells
constexpr int kGridX = 24;   // text column 4
constexpr int kGridY = 24;   // text row 4
constexpr int kGridCol = kGridX / 8 + 1;
constexpr int kGridRow = kGridY / 8 + 1;
// Palette 0 over a grey background: grey never asked, green mastered, red often missed,
// yellow learning and the lines.
constexpr int kBackground = 8;
constexpr int kPalette = 0;
constexpr int kLineColour = 3;
constexpr int kLegendCol = 28;

int colourOf(FactStanding standing) {
  switch (standing) {
    case FactStanding::Mastered:
      return 1;
    case FactStanding::OftenMissed:
      return 2;
    case FactStanding::Learning:
      return 3;
    case FactStanding::NeverAsked:
      break;
  }
  return 0;
}

// A cell: the line around it, and its colour inside a ring of the background.
void cell(Machine& machine, int x, int y, int width, int height, FactStanding standing) {
  machine.box(x, y, x + width - 1, y + height - 1, kLineColour);
  machine.fillBox(x + 2, y + 2, x + width - 3, y + height - 3, colourOf(standing));
}

void legendEntry(Machine& machine, int row, FactStanding standing, const std::string& text) {
  cell(machine, (kLegendCol - 3) * 8, (row - 1) * 8 - 2, 14, 12, standing);
  machine.printAt(row, kLegendCol, text);
}

void picture(Machine& machine, const std::string& sign) {
  const Operation op = operationOf(sign);
  const FactTable tries = factTries(readHistory(machine.disk()), op);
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
      cell(machine, x, y, kCellPx, kCellPx, tries[10 * i + j].standing());
    }
  }
  legendEntry(machine, 5, FactStanding::NeverAsked, "NEVER ASKED");
  legendEntry(machine, 7, FactStanding::Learning, "LEARNING");
  legendEntry(machine, 9, FactStanding::OftenMissed, "OFTEN MISSED");
  legendEntry(machine, 11, FactStanding::Mastered, "MASTERED");
  machine.printAt(13, kLegendCol - 3, std::to_string(masteredCount(tries, op)) + " MASTERED");
  int row = 16;
  for (const std::string& line : gridLegend(op)) machine.printAt(row++, kLegendCol - 3, line);
  machine.printAt(24, (41 - static_cast<int>(kMasteredRule.size())) / 2,
                  std::string(kMasteredRule));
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
