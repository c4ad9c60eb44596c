// Problems and the Car Race draw only from the parent's practice focus (FOCUS.DAT), weighted by
// the child's misses within it; without the file the draws are those they always were.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/disk_names.h"
#include "playhub/answering_child.h"
#include "playhub/problem_generator.h"
#include "shared/data_files.h"
#include "shared/focus_file.h"
#include "support/quiet_machine.h"

namespace calc::playhub {
namespace {

// Gives each cell a fixed but uneven history, with 0 to 4 right and 0 to 3 missed, so weights
// differ and some facts have no answers at all. Cell (3, 7) has right (9 + 7) % 5 = 1 and miss (3
// + 49) % 4 = 0. The recorded draws below rest on these numbers, so a changed formula makes the
// whole table wrong.
FactStats patternedStats() {
  FactStats stats;
  stats.level = 7;
  for (std::size_t i = 0; i < 10; ++i) {
    for (std::size_t j = 0; j < 10; ++j) {
      stats.right[i][j] = static_cast<double>((i * 3 + j) % 5);
      stats.miss[i][j] = static_cast<double>((i + j * 7) % 4);
    }
  }
  return stats;
}

// The first 40 draws (mixed forms, some facts appended as missed) of each operation with seed
// 1234, as the generator gave them before there was a practice focus.
const std::vector<std::vector<std::string>> kDrawsBeforeFocus = {
    {" 4 + 5 =",    " 0 + __ = 9",  " 5 + __ = 13", " 3 + 6 =",     " 3 + 2 =",     " 0 + 1 =",
     " 2 + __ = 2", " 4 + __ = 11", " 1 + 8 =",     " 1 + __ = 9",  " 1 + 4 =",     " 3 + 8 =",
     " 0 + __ = 6", " 1 + __ = 9",  " 7 + __ = 16", " 2 + __ = 11", " 7 + 8 =",     " 0 + __ = 6",
     " 2 + 9 =",    " 2 + __ = 2",  " 2 + __ = 10", " 7 + 9 =",     " 5 + 2 =",     " 4 + 3 =",
     " 5 + __ = 5", " 4 + 7 =",     " 3 + 6 =",     " 3 + __ = 8",  " 5 + __ = 11", " 6 + 4 =",
     " 0 + __ = 5", " 3 + 9 =",     " 2 + 9 =",     " 7 + __ = 11", " 7 + __ = 13", " 0 + 5 =",
     " 7 + 5 =",    " 3 + __ = 7",  " 2 + 1 =",     " 6 + 8 ="},
    {" 9 - 4 =",    " 9 - __ = 9",  " 13 - __ = 8", " 9 - 3 =",     " 5 - 3 =",     " 1 - 0 =",
     " 2 - __ = 0", " 11 - __ = 7", " 9 - 1 =",     " 9 - __ = 8",  " 5 - 1 =",     " 11 - 3 =",
     " 6 - __ = 6", " 9 - __ = 8",  " 16 - __ = 9", " 11 - __ = 9", " 15 - 7 =",    " 6 - __ = 6",
     " 11 - 2 =",   " 2 - __ = 0",  " 10 - __ = 8", " 16 - 7 =",    " 7 - 5 =",     " 7 - 4 =",
     " 5 - __ = 0", " 11 - 4 =",    " 9 - 3 =",     " 8 - __ = 5",  " 11 - __ = 6", " 10 - 6 =",
     " 5 - __ = 5", " 12 - 3 =",    " 11 - 2 =",    " 11 - __ = 4", " 13 - __ = 6", " 5 - 0 =",
     " 12 - 7 =",   " 7 - __ = 4",  " 3 - 2 =",     " 14 - 6 ="},
    {" 4 X 5 =",    " 0 X 9 =",     " 5 X __ = 40", " 3 X 6 =",     " 3 X 2 =",     " 0 X 1 =",
     " 2 X __ = 0", " 4 X __ = 28", " 1 X 8 =",     " 1 X __ = 8",  " 1 X 4 =",     " 3 X 8 =",
     " 0 X 6 =",    " 1 X __ = 8",  " 7 X __ = 63", " 2 X __ = 18", " 7 X 8 =",     " 0 X 6 =",
     " 2 X 9 =",    " 2 X __ = 0",  " 2 X __ = 16", " 7 X 9 =",     " 5 X 2 =",     " 4 X 3 =",
     " 5 X __ = 0", " 4 X 7 =",     " 3 X 6 =",     " 3 X __ = 15", " 5 X __ = 30", " 6 X 4 =",
     " 0 X 5 =",    " 3 X 9 =",     " 2 X 9 =",     " 7 X __ = 28", " 7 X __ = 42", " 0 X 5 =",
     " 7 X 5 =",    " 3 X __ = 12", " 2 X 1 =",     " 6 X 8 ="},
    {" 20 / 4 =",    " 18 / __ = 3", " 0 / 5 =",     " 24 / 3 =",    " 8 / 1 =",  " 8 / 1 =",
     " 35 / __ = 5", " 12 / 4 =",    " 7 / 1 =",     " 4 / 4 =",     " 10 / 2 =", " 16 / 2 =",
     " 35 / 5 =",    " 0 / 5 =",     " 7 / 7 =",     " 10 / __ = 2", " 3 / 1 =",  " 7 / 7 =",
     " 0 / 2 =",     " 14 / __ = 7", " 63 / 7 =",    " 10 / 5 =",    " 12 / 4 =", " 0 / 5 =",
     " 28 / 4 =",    " 18 / 3 =",    " 15 / __ = 5", " 30 / __ = 6", " 24 / 6 =", " 35 / 7 =",
     " 3 / 3 =",     " 28 / __ = 4", " 42 / __ = 6", " 0 / 3 =",     " 12 / 3 =", " 63 / 7 =",
     " 3 / __ = 1",  " 7 / __ = 7",  " 12 / 4 =",    " 12 / 4 ="},
};

// Replays the recorded sequence for each operation. A draw depends on the seed and on what was
// drawn, appended and admitted before it, so the seed, the stats and the two schedules in the loop
// must stay exactly as they are for the table to match.
TEST(PracticeFocus, WithoutAFocusFileTheDrawsAreThoseOfBefore) {
  for (int op = 0; op < 4; ++op) {
    test::QuietMachine q;
    q.machine().useDisk(kWholeNumberDisk);
    ASSERT_FALSE(q.machine().fileExists(kFocusFileName));
    CarryBlock block;
    // The seed has to be in the block before the list is built, since building it adds the right
    // counts to the seed and starts the random numbers from there.
    block.randomSeed = 1234;
    const auto operation = static_cast<Operation>(op);
    FactList list(q.machine(), block, operation, patternedStats(),
                  readFocus(q.machine().disk()).of(operation));
    std::vector<std::string> draws;
    for (int n = 0; n < 40; ++n) {
      const Problem p = list.draw(q.machine(), 2);
      // Draws 4, 13, 22 and 31 are appended as missed, and the waiting ones are admitted after
      // draws 9, 19, 29 and 39. The fact of draw 4 can thus come back from draw 10 on, while the
      // copy appended at 31 is admitted too late to be drawn.
      if (n % 9 == 4) list.append(p);
      if (n % 10 == 9) list.admitAppended();
      draws.push_back(p.shown);
    }
    EXPECT_EQ(draws, kDrawsBeforeFocus[static_cast<std::size_t>(op)]) << "operation " << op;
  }
}

// Goes through a real file and readFocus, so the tests exercise the parsing along with the choice
// of facts.
PracticeFocus focusOf(const std::string& text) {
  test::QuietMachine q;
  q.machine().useDisk(kWholeNumberDisk);
  q.machine().disk().write(kFocusFileName, text);
  return readFocus(q.machine().disk());
}

// Collects facts rather than texts, so that the result can be checked against a rule on i and j.
// The caller must draw often enough for the rarest fact to turn up.
std::set<std::pair<int, int>> drawnCells(FactList& list, Machine& machine, int draws) {
  std::set<std::pair<int, int>> cells;
  for (int n = 0; n < draws; ++n) {
    const Problem p = list.draw(machine, 0);
    cells.insert({p.fact.first, p.fact.second});
  }
  return cells;
}

// Level 2 alone would admit only first numbers 0 to 2, so sets reaching up to 9 show that a focus
// replaces the level. One miss everywhere gives a fact the weight 1 / (right + 1), from 1/5 to 1.
// Even the lightest of 40 facts is then expected about 15 times in 3000 draws.
TEST(PracticeFocus, OnlyTheChosenSetsAreDrawnAndTheLevelDoesNotCutThem) {
  test::QuietMachine q;
  CarryBlock block;
  FactStats stats = patternedStats();
  for (auto& row : stats.miss) row.fill(1);
  stats.level = 2;
  struct Case {
    const char* file;
    Operation op;
    std::size_t cells;
    bool (*in)(int, int);
  };
  // The counts leave out cells that two sets share. DOUBLES has 10 and MAKETEN 9, with 5 + 5 in
  // both: 18. NEAR has 18 and NINE 19, sharing (8, 9) and (9, 8): 35. N7 is a row and a column of
  // ten that cross once: 19.
  const Case cases[] = {
      {"+ DOUBLES\r\n", Operation::Add, 10, [](int i, int j) { return i == j; }},
      {"+ DOUBLES MAKETEN\r\n", Operation::Add, 18,
       [](int i, int j) { return i == j || i + j == 10; }},
      {"- NEAR NINE\r\n", Operation::Subtract, 18 + 19 - 2,
       [](int i, int j) { return i - j == 1 || j - i == 1 || i == 9 || j == 9; }},
      {"X N7\r\n", Operation::Multiply, 19, [](int i, int j) { return i == 7 || j == 7; }},
      {"X SQUARES OTHERS\r\n", Operation::Multiply, 10 + 30,
       [](int i, int j) {
         // OTHERS covers the 6 by 6 cells over 3, 4, 6, 7, 8 and 9. Six of those 36 are squares
         // already counted, which leaves the 30 added above.
         return i == j ||
                (i != 0 && i != 1 && i != 2 && i != 5 && j != 0 && j != 1 && j != 2 && j != 5);
       }},
      // Division never asks a first number of 0.
      {"/ N0\r\n", Operation::Divide, 9, [](int, int j) { return j == 0; }},
  };
  for (const Case& c : cases) {
    FactList list(q.machine(), block, c.op, stats, focusOf(c.file).of(c.op));
    const auto cells = drawnCells(list, q.machine(), 3000);
    // Size and membership together pin the set down: the first shows a missing fact, the second a
    // foreign one.
    EXPECT_EQ(cells.size(), c.cells) << c.file;
    for (const auto& [i, j] : cells) EXPECT_TRUE(c.in(i, j)) << c.file << i << "," << j;
  }
}

// However few facts a focus holds, each is drawn as often as its misses weigh: the one missed
// most comes most in a set of nine as in a set of nineteen, and every fact still comes.
TEST(PracticeFocus, ASmallSetKeepsTheWeightOfItsMisses) {
  for (const char* file : {"+ MAKETEN\r\n", "+ MAKETEN DOUBLES\r\n", "+ N3\r\n"}) {
    SCOPED_TRACE(file);
    test::QuietMachine q;
    CarryBlock block;
    FactStats stats = patternedStats();
    stats.miss[3][7] = 6;
    const OperationFocus focus = focusOf(file).of(Operation::Add);
    FactList list(q.machine(), block, Operation::Add, stats, focus);
    double weights = 0;
    for (const FactEntry& entry : list.entries()) {
      const auto i = static_cast<std::size_t>(entry.first);
      const auto j = static_cast<std::size_t>(entry.second);
      const double answers = stats.right[i][j] + stats.miss[i][j];
      // A fact without answers must count as 0. In the pattern 5 + 5 has none, and 0 / 0 would
      // turn the whole sum into NaN.
      weights += answers > 0 ? stats.miss[i][j] / answers : 0;
    }
    // For MAKETEN the weights are 1/3 + 6/7 + 2/5 + 1/2 + 2/3, about 2.76, so 3 + 7 with its 6/7
    // should make up about 0.31 of the draws, against 1/9 in an even choice.
    const double share = (6.0 / (6.0 + stats.right[3][7])) / weights;
    std::map<std::pair<int, int>, int> seen;
    constexpr int kDraws = 9000;
    for (int n = 0; n < kDraws; ++n) {
      const Problem p = list.draw(q.machine(), 0);
      ++seen[{p.fact.first, p.fact.second}];
    }
    const double drawn = seen[std::pair{3, 7}] / double(kDraws);
    EXPECT_NEAR(drawn, share, 0.02);
    EXPECT_GT(drawn, 1.0 / list.factCount());  // above an even share
    for (const FactEntry& entry : list.entries()) {
      const auto i = static_cast<std::size_t>(entry.first);
      const auto j = static_cast<std::size_t>(entry.second);
      // A fact without a miss weighs 0 and need not come, so only the missed ones are required.
      if (stats.miss[i][j] > 0) {
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_GT((seen[std::pair{entry.first, entry.second}]), 0);
      }
    }
  }
}

// Writing back what was read shows how the file was understood: one line for each operation in the
// fixed order + - X /, whatever the order or line ends of the input. An operation left without a
// known set becomes ALL, as + does after its four unusable words in the third case.
TEST(PracticeFocus, TheFileKeepsEachOperationsSetsAndPassesOverWhatItDoesNotKnow) {
  struct Case {
    const char* file;
    const char* written;
  };
  const Case cases[] = {
      {"", "+ ALL\r\n- ALL\r\nX ALL\r\n/ ALL\r\n"},
      {"X EASY N7\r\n+ DOUBLES\n", "+ DOUBLES\r\n- ALL\r\nX EASY N7\r\n/ ALL\r\n"},
      // Words of another operation's sets, unknown words and signs, a number without digit.
      {"+ SQUARES BOGUS N N12\r\n? DOUBLES\r\n/ NINE SQUARES\r\n",
       "+ ALL\r\n- ALL\r\nX ALL\r\n/ SQUARES\r\n"},
      {"\x01\xff garbage\r\n- MAKETEN ZEROONE N0 N9",
       "+ ALL\r\n- MAKETEN ZEROONE N0 N9\r\nX ALL\r\n/ ALL\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(focusText(focusOf(c.file)), c.written) << c.file;
}

// 200 answers in the real Problems activity (four runs of fifty) with the easy tables chosen:
// only those facts come, and among them the one missed most comes most.
TEST(PracticeFocus, TwoHundredProblemsDrawOnlyTheChosenFactsWeightedByMisses) {
  test::ChildRun run;
  Folder disk(run.root() / kWholeNumberDisk);
  FactStats stats;
  stats.level = 9;
  // Right answers without a miss keep the other facts at weight 0 / 5 = 0, so only the misses set
  // below can bring a fact up.
  for (auto& row : stats.right) row.fill(5);
  stats.miss[5][7] = 5;  // weight 1/2
  stats.miss[2][3] = 1;  // weight 1/6
  stats.miss[8][8] = 9;  // not an easy fact: never drawn
  ASSERT_TRUE(writeFactStats(disk, Operation::Multiply, stats));
  ASSERT_TRUE(disk.write(kFocusFileName, "X EASY\r\n"));
  std::map<std::pair<int, int>, int> drawn;
  run.child.plan = [&](int, int, const test::ReadProblem& p) {
    // With every answer right no problem is asked again, so the tally can be held against 4 runs
    // of 50.
    ++drawn[{p.first, p.second}];
    return test::Move::Right;
  };
  run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
  for (int runs = 0; runs < 4; ++runs) {
    run.child.lead_in = {"X", "2", "1"};
    EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
  }
  int total = 0;
  for (const auto& [cell, count] : drawn) {
    const auto [i, j] = cell;
    EXPECT_TRUE(cellInSet(FactSet::EasyTables, i, j)) << i << " X " << j;
    total += count;
  }
  EXPECT_EQ(total, 200);
  // The size must be checked before the look-ups below, because operator[] adds a key that is
  // absent.
  EXPECT_EQ(drawn.size(), 2u);
  const int five_seven = drawn[{5, 7}];
  const int two_three = drawn[{2, 3}];
  // At the starting counts 5 X 7 outweighs 2 X 3 by three to one, but the right answers saved by
  // each run bring the weights closer. After 37 and 13 right answers, for instance, they are 5/47
  // and 1/19, about two to one.
  EXPECT_GT(five_seven, 2 * two_three);
  // The files the activity wrote are those it always wrote; the focus file is as it was.
  EXPECT_EQ(disk.read(kFocusFileName), std::optional<std::string>("X EASY\r\n"));
}

}  // namespace
}  // namespace calc::playhub
