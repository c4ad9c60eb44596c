/*
 * Turns an operation's fact counts into a ranked list and lays that list out in five printed
 * columns read downwards.
 */
#include "parents/ordered_facts.h"

#include "parents/fact_texts.h"
#include "platform/text_blanks.h"
#include "shared/fact_score.h"

namespace calc::parents {

namespace {

constexpr std::size_t kColumnWidth = 16;
constexpr int kColumns = 5;

}  // namespace

std::vector<RankedFact> hardestFirst(const FactStats& stats, Operation op) {
  std::vector<RankedFact> facts;
  for (const RankedCell& cell : hardestCells(stats, op)) {
    facts.push_back(RankedFact{cell.score, factText(op, cell.first, cell.second)});
  }
  return facts;
}

// When all 100 division facts are listed, the ten divisions by 0 score -1, rank last and fall
// outside the 90 places.
int listLength(Operation op) {
  return op == Operation::Divide ? 90 : 100;
}

std::vector<std::string> printedRows(const std::vector<RankedFact>& facts, int n) {
  const int rows = n / kColumns;
  std::vector<std::string> lines;
  for (int r = 1; r <= rows; ++r) {
    std::string line;
    for (int column = 0; column < kColumns; ++column) {
      // With n = 100 there are 20 rows, so row 1 holds entries 1, 21, 41, 61 and 81.
      const int entry = r + column * rows;
      std::string place = rightAligned(entry, 4) + ".";
      if (entry <= static_cast<int>(facts.size())) {
        place += facts[static_cast<std::size_t>(entry - 1)].text;
      }
      line += leftAligned(place, kColumnWidth);
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace calc::parents
