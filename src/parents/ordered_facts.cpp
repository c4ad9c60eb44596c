#include "parents/ordered_facts.h"

#include <algorithm>

#include "parents/fact_mastery.h"
#include "parents/fact_texts.h"
#include "platform/text_blanks.h"

namespace calc::parents {

namespace {

constexpr std::size_t kColumnWidth = 16;
constexpr int kColumns = 5;

}  // namespace

double factScore(double rights, double misses) {
  if (masteryOf(rights, misses) == Mastery::NeverAsked || rights + misses <= 0) return 0;
  return misses / (rights + misses);
}

std::vector<RankedFact> hardestFirst(const FactStats& stats, Operation op) {
  std::vector<RankedFact> facts;
  for (int a = 0; a <= stats.level; ++a) {
    for (int b = 0; b <= 9; ++b) {
      const auto i = static_cast<std::size_t>(a);
      const auto j = static_cast<std::size_t>(b);
      const double score =
          op == Operation::Divide && a == 0 ? -1 : factScore(stats.right[i][j], stats.miss[i][j]);
      facts.push_back(RankedFact{score, factText(op, a, b)});
    }
  }
  std::stable_sort(facts.begin(), facts.end(),
                   [](const RankedFact& x, const RankedFact& y) { return x.score > y.score; });
  return facts;
}

int listLength(Operation op) {
  return op == Operation::Divide ? 90 : 100;
}

std::vector<std::string> printedRows(const std::vector<RankedFact>& facts, int n) {
  const int rows = n / kColumns;
  std::vector<std::string> lines;
  for (int r = 1; r <= rows; ++r) {
    std::string line;
    for (int column = 0; column < kColumns; ++column) {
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
