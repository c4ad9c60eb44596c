/*
 * Checks the hundred-entry problem tables built for the four signs: the six-character text of
 * chosen cells, the answers read back from that text, and how many different non-zero answers a
 * table offers. Tables come from a machine because subtraction draws on its random sequence, so
 * those checks either skip replaced cells or reseed before building. Cells are indexed from 0 in
 * the code, while failure messages number entries from 1.
 */
#include "funpack2/problem_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "funpack2_harness.h"
#include "shared/carry_block.h"

namespace calc {
namespace {

using funpack2::answerOf;
using funpack2::buildProblemTable;
using funpack2::distinctAnswerCount;
using funpack2::ProblemTable;

// A string rather than a char, so that + joins it to the literals around it.
const std::string kDivide(1, kDivisionSign);

ProblemTable tableFor(char sign) {
  test::ProgramRun run;
  return buildProblemTable(sign, run.machine());
}

// i and j pick cell 10 * i + j. Subtraction and division are built backwards so that i is the
// answer: i=3, j=4 gives 7 - 4 and 12 divided by 4.
struct Entry {
  char sign;
  int i;
  int j;
  std::string text;
  int answer;
};

TEST(ProblemTable, EntriesOfEverySign) {
  const Entry entries[] = {
      {'+', 3, 4, " 3 + 4", 7},
      {'+', 0, 0, " 0 + 0", 0},
      {'+', 9, 9, " 9 + 9", 18},
      {'X', 3, 4, " 3 X 4", 12},
      {'X', 9, 9, " 9 X 9", 81},
      {'X', 0, 7, " 0 X 7", 0},
      {'-', 3, 4, " 7 - 4", 3},
      {'-', 9, 9, "18 - 9", 9},
      {kDivisionSign, 9, 9, "81 " + kDivide + " 9", 9},
      {kDivisionSign, 3, 4, "12 " + kDivide + " 4", 3},
      {kDivisionSign, 0, 5, " 0 " + kDivide + " 5", 0},
  };
  for (const Entry& e : entries) {
    const ProblemTable table = tableFor(e.sign);
    const std::string& text = table[static_cast<std::size_t>(10 * e.i + e.j)];
    SCOPED_TRACE(std::string(1, e.sign) + " i=" + std::to_string(e.i) +
                 " j=" + std::to_string(e.j));
    // Subtraction's random replacements may sit anywhere; skip a cell one took.
    if (e.sign == '-' && text.substr(2) == " - 1" && e.j != 1) continue;
    EXPECT_EQ(text, e.text);
    EXPECT_EQ(text.size(), 6U);
    EXPECT_EQ(answerOf(text), e.answer);
  }
}

TEST(ProblemTable, DivisionNeverByZero) {
  const ProblemTable table = tableFor(kDivisionSign);
  // Column 0 would divide by zero, so it holds 10 + k divided by 1 instead, which adds the answers
  // 10 to 19.
  for (int k = 0; k <= 9; ++k) {
    const std::string& entry = table[static_cast<std::size_t>(10 * k)];
    EXPECT_EQ(entry, std::to_string(10 + k) + " " + kDivide + " 1") << "entry " << 10 * k + 1;
    EXPECT_EQ(answerOf(entry), 10 + k);
  }
  for (const std::string& entry : table) EXPECT_NE(entry.substr(3), kDivide + " 0");
}

TEST(ProblemTable, SubtractionGetsOneTeenInEachRunOfTen) {
  test::ProgramRun run;
  // Different starting points of the random sequence move the replacements about.
  for (int seed = 0; seed < 20; ++seed) {
    run.machine().randomize(seed);
    const ProblemTable table = buildProblemTable('-', run.machine());
    std::set<int> teens;
    for (int k = 1; k <= 9; ++k) {
      int in_run = 0;
      for (int r = 0; r <= 9; ++r) {
        // Entry 10 * k + r counted from 1, hence the - 1: k=1 covers indexes 9 to 18. An ordinary
        // cell taking away 1 starts from 10 at most, so 11 - 1 and up can only be replacements.
        const std::string& entry = table[static_cast<std::size_t>(10 * k + r - 1)];
        if (entry == std::to_string(10 + k) + " - 1") {
          ++in_run;
          teens.insert(answerOf(entry));
        }
      }
      EXPECT_EQ(in_run, 1) << "entries " << 10 * k << "-" << 10 * k + 9 << ", seed " << seed;
    }
    for (int answer = 10; answer <= 18; ++answer) EXPECT_EQ(teens.count(answer), 1U);
    // The tenth lands on entry 100 only when r is 0; beyond it, it is dropped.
    const bool has_nineteen = table[99] == "20 - 1";
    EXPECT_EQ(distinctAnswerCount(table), has_nineteen ? 19 : 18);
  }
}

TEST(ProblemTable, DistinctNonZeroAnswersPerSign) {
  EXPECT_EQ(distinctAnswerCount(tableFor('+')), 18);
  // Many products repeat, such as 2 X 6 and 3 X 4, so far fewer than 81 remain.
  EXPECT_EQ(distinctAnswerCount(tableFor('X')), 36);
  // Quotients 1 to 9 from the ordinary cells and 10 to 19 from column 0.
  EXPECT_EQ(distinctAnswerCount(tableFor(kDivisionSign)), 19);
}

}  // namespace
}  // namespace calc
