/*
 * Ranks arithmetic facts by how often they are missed, for one pupil or for a class. masteryOf
 * decides whether a fact was asked at all, and both factScore and addToTally rely on it. For a
 * class, addToTally is called once a pupil on the same tally, and hardestOfClass then sorts the
 * sums.
 */
#include "shared/fact_score.h"

#include <algorithm>

#include "platform/numtext.h"

namespace calc {

Mastery masteryOf(double rights, double misses) {
  // The floor matters when misses is 0, where the subtraction would give -1 answers.
  const double answered_misses = std::max(0.0, misses - 1);
  const double answers = std::max(0.0, rights) + answered_misses;
  if (answers <= 0) return Mastery::NeverAsked;
  // Exactly one in four is still mostly right: 3 rights and 2 misses give 4 * 1 against 4 answers.
  return 4 * answered_misses > answers ? Mastery::OftenMissed : Mastery::MostlyRight;
}

double factScore(double rights, double misses) {
  if (masteryOf(rights, misses) == Mastery::NeverAsked || rights + misses <= 0) return 0;
  // The starting miss counts here, so 3 rights and 2 misses score 2 / 5 = 0.4.
  return misses / (rights + misses);
}

std::vector<RankedCell> hardestCells(const FactStats& stats, Operation op) {
  std::vector<RankedCell> cells;
  for (int a = 0; a <= stats.level; ++a) {
    for (int b = 0; b <= 9; ++b) {
      const auto i = static_cast<std::size_t>(a);
      const auto j = static_cast<std::size_t>(b);
      const double score =
          op == Operation::Divide && a == 0 ? -1 : factScore(stats.right[i][j], stats.miss[i][j]);
      cells.push_back(RankedCell{a, b, score});
    }
  }
  std::stable_sort(cells.begin(), cells.end(),
                   [](const RankedCell& x, const RankedCell& y) { return x.score > y.score; });
  return cells;
}

std::string plainFactText(Operation op, int first, int second) {
  switch (op) {
    case Operation::Add:
      return plainNumText(first) + " + " + plainNumText(second);
    case Operation::Subtract:
      // Cell (3, 7) becomes 10 - 3, so the answer is the cell's second number.
      return plainNumText(first + second) + " - " + plainNumText(first);
    case Operation::Multiply:
      return plainNumText(first) + " X " + plainNumText(second);
    case Operation::Divide:
      return plainNumText(first * second) + " / " + plainNumText(first);
  }
  return {};
}

void addToTally(ClassTally& tally, const FactStats& stats) {
  for (std::size_t i = 0; i < 10; ++i) {
    for (std::size_t j = 0; j < 10; ++j) {
      const double rights = stats.right[i][j];
      const double misses = stats.miss[i][j];
      if (masteryOf(rights, misses) == Mastery::NeverAsked) continue;
      FactTally& fact = tally[10 * i + j];
      fact.rights += std::max(0.0, rights);
      fact.misses += std::max(0.0, misses - 1);
      ++fact.pupils;
    }
  }
}

std::vector<RankedCell> hardestOfClass(const ClassTally& tally, Operation op) {
  std::vector<RankedCell> cells;
  // Cells 0 to 9 have first number 0, which cannot be a divisor.
  for (int cell = op == Operation::Divide ? 10 : 0; cell < 100; ++cell) {
    const FactTally& fact = tally[static_cast<std::size_t>(cell)];
    if (fact.pupils > 0 && fact.misses > 0) {
      cells.push_back(RankedCell{cell / 10, cell % 10, fact.missedShare()});
    }
  }
  std::stable_sort(cells.begin(), cells.end(),
                   [](const RankedCell& x, const RankedCell& y) { return x.score > y.score; });
  return cells;
}

}  // namespace calc
