/*
 * Checks how arithmetic facts become problems: their texts and answers, which facts are drawn and
 * how often, and how the random seed moves. The drawing tests build a FactList from right and miss
 * counts and compare many draws with the weights these give, miss / (right + miss). Building the
 * list also adds the right counts to the seed in the CarryBlock and restarts the random numbers
 * from it, so both must be set beforehand. Facts are cells (i, j) of a 10 by 10 table, and level L
 * admits rows 0 to L.
 */
#include "playhub/problem_generator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/quiet_machine.h"
#include "support/temp_dir.h"

namespace calc::playhub {
namespace {

FactStats statsWith(int level, double right, double miss) {
  FactStats stats;
  stats.level = level;
  for (auto& row : stats.right) row.fill(right);
  for (auto& row : stats.miss) row.fill(miss);
  return stats;
}

// Tells which facts can come at all. Among ten equal facts, 500 draws miss a given one with a
// chance of 0.9 to the power 500, practically nothing, so an absent text means a fact that is not
// drawn.
std::set<std::string> drawnTexts(Machine& machine, FactList& list, int draws,
                                 int problem_type = 0) {
  std::set<std::string> texts;
  for (int n = 0; n < draws; ++n) texts.insert(list.draw(machine, problem_type).shown);
  return texts;
}

// For subtraction and division the cell holds the number taken away or divided by, then the
// result, and the first number shown is worked out from them: 3 + 9 gives 12 - 3, and 6 times 9
// gives 54 / 6.
TEST(ProblemGenerator, FactTextsPerOperation) {
  EXPECT_EQ(FactList::factText(Operation::Add, 3, 4), " 3 + 4");
  EXPECT_EQ(FactList::factText(Operation::Subtract, 3, 9), " 12 - 3");
  EXPECT_EQ(FactList::factText(Operation::Multiply, 0, 7), " 0 X 7");
  EXPECT_EQ(FactList::factText(Operation::Divide, 6, 9), " 54 / 6");
}

TEST(ProblemGenerator, BothFormsTextAnswerAndAnswerCell) {
  struct Case {
    Operation op;
    int i;
    int j;
    ProblemForm form;
    std::string shown;
    int answer;
    int answer_cell;
  };
  const Case cases[] = {
      {Operation::Add, 3, 4, ProblemForm::MissingAnswer, " 3 + 4 =", 7, 11},
      {Operation::Add, 3, 4, ProblemForm::MissingOperand, " 3 + __ = 7", 4, 6},
      {Operation::Subtract, 3, 9, ProblemForm::MissingAnswer, " 12 - 3 =", 9, 11},
      {Operation::Subtract, 3, 9, ProblemForm::MissingOperand, " 12 - __ = 9", 3, 7},
      {Operation::Multiply, 9, 9, ProblemForm::MissingOperand, " 9 X __ = 81", 9, 6},
      {Operation::Multiply, 9, 9, ProblemForm::MissingAnswer, " 9 X 9 =", 81, 11},
      {Operation::Divide, 6, 9, ProblemForm::MissingAnswer, " 54 / 6 =", 9, 11},
      {Operation::Divide, 6, 9, ProblemForm::MissingOperand, " 54 / __ = 9", 6, 7},
  };
  for (const Case& c : cases) {
    const FactEntry fact{FactList::factText(c.op, c.i, c.j), c.i, c.j, 0};
    const Problem p = FactList::withForm(c.op, fact, c.form);
    EXPECT_EQ(p.shown, c.shown);
    EXPECT_EQ(p.answer, c.answer) << c.shown;
    EXPECT_EQ(p.answer_cell, c.answer_cell) << c.shown;
    // The answer's cells are the two underscores of the missing-operand form.
    if (c.form == ProblemForm::MissingOperand) {
      // The answer cell counts from 1 and substr from 0: in " 3 + __ = 7" the underscores start at
      // cell 6, which is index 5.
      EXPECT_EQ(p.shown.substr(static_cast<std::size_t>(p.answer_cell - 1), 2), "__");
    }
  }
}

// Level 1 admits rows 0 and 1, which makes 20 facts. Division cannot ask the row with divisor 0,
// so 0 / 1 to 9 / 1 remain.
TEST(ProblemGenerator, LevelOneHasTwentyFactsAndDivisionDrawsOnlyTheTenWithOne) {
  test::QuietMachine q;
  CarryBlock block;
  FactList add(q.machine(), block, Operation::Add, statsWith(1, 0, 1));
  EXPECT_EQ(add.factCount(), 20);
  FactList div(q.machine(), block, Operation::Divide, statsWith(1, 0, 1));
  const auto texts = drawnTexts(q.machine(), div, 500);
  EXPECT_EQ(texts.size(), 10u);
  for (const std::string& text : texts) EXPECT_EQ(text.substr(text.find('/')), "/ 1 =") << text;
}

TEST(ProblemGenerator, OnlyMissedFactsAreDrawn) {
  test::QuietMachine q;
  CarryBlock block;
  FactStats stats = statsWith(9, 5, 0);
  stats.miss[2][3] = 1;  // weight 1/6
  stats.miss[7][1] = 5;  // weight 1/2
  // Clearing the five right answers as well leaves 0 / 0, which has to weigh nothing instead of
  // spoiling the sum.
  stats.right[4][4] = 0;
  stats.miss[4][4] = 0;  // never asked: weight 0
  FactList list(q.machine(), block, Operation::Add, stats);
  int seven_one = 0;
  for (int n = 0; n < 2000; ++n) {
    const std::string shown = list.draw(q.machine(), 0).shown;
    ASSERT_TRUE(shown == " 2 + 3 =" || shown == " 7 + 1 =") << shown;
    seven_one += shown == " 7 + 1 =";
  }
  // Weights 1/6 against 1/2: three in four draws are 7 + 1.
  EXPECT_NEAR(seven_one / 2000.0, 0.75, 0.05);
}

// When the weights of the facts that can be asked add up to 0, the draw falls back to an even
// choice, here over the 30 facts of level 2.
TEST(ProblemGenerator, WithoutAnyMissEveryFactWeighsAlike) {
  test::QuietMachine q;
  CarryBlock block;
  FactList list(q.machine(), block, Operation::Multiply, statsWith(2, 3, 0));
  EXPECT_EQ(drawnTexts(q.machine(), list, 2000).size(), 30u);
  // Division whose only misses are in the row it never asks weighs alike too.
  FactStats stats = statsWith(1, 0, 0);
  stats.miss[0][5] = 4;
  FactList div(q.machine(), block, Operation::Divide, stats);
  EXPECT_EQ(drawnTexts(q.machine(), div, 500).size(), 10u);
}

// Type 1 asks for the missing operand, but 0 X __ = 0 would be right with any number, so that fact
// is asked for its answer instead. 0 + __ = 6 has a single solution and keeps its form.
TEST(ProblemGenerator, FirstNumberZeroIsAlwaysAskedForTheAnswer) {
  test::QuietMachine q;
  CarryBlock block;
  FactStats stats = statsWith(9, 0, 0);
  stats.miss[0][6] = 1;
  FactList list(q.machine(), block, Operation::Multiply, stats);
  for (int n = 0; n < 50; ++n) EXPECT_EQ(list.draw(q.machine(), 1).shown, " 0 X 6 =");
  FactList add(q.machine(), block, Operation::Add, stats);
  for (int n = 0; n < 50; ++n) EXPECT_EQ(add.draw(q.machine(), 1).shown, " 0 + __ = 6");
  // A quotient of 0 would fit any divisor: asked for the answer too.
  FactStats zero = statsWith(9, 0, 0);
  zero.miss[4][0] = 1;
  FactList div(q.machine(), block, Operation::Divide, zero);
  for (int n = 0; n < 50; ++n) EXPECT_EQ(div.draw(q.machine(), 1).shown, " 0 / 4 =");
}

TEST(ProblemGenerator, MixedFormsAndSubtractionNeverBelowZero) {
  test::QuietMachine q;
  CarryBlock block;
  FactList list(q.machine(), block, Operation::Subtract, statsWith(9, 0, 1));
  int operand = 0;
  for (int n = 0; n < 1000; ++n) {
    const Problem p = list.draw(q.machine(), 2);
    // The first number shown is i + j, so the answer, j or i depending on the form, cannot be
    // negative.
    EXPECT_GE(p.answer, 0);
    operand += p.form == ProblemForm::MissingOperand;
  }
  EXPECT_NEAR(operand / 1000.0, 0.5, 0.06);
  // Types 1 and 2 bring missing operands; 0 and numbers outside the known types ask for the
  // answer.
  for (int type : {0, 3, -1})
    EXPECT_EQ(list.draw(q.machine(), type).form, ProblemForm::MissingAnswer);
}

TEST(ProblemGenerator, TheSeedGrowsByTheRightCountsModulo30000) {
  test::QuietMachine q;
  CarryBlock block;
  block.randomSeed = 29990;
  FactList list(q.machine(), block, Operation::Add, statsWith(9, 3, 1));
  // A hundred facts with 3 right answers each add 300, and 30290 wraps to 290. The misses add
  // nothing.
  EXPECT_EQ(block.randomSeed, (29990 + 300) % 30000);
  // The same seed gives the same problems.
  const std::string first = list.draw(q.machine(), 0).shown;
  // The first list left 290 in the block, so the seed must be put back for the second to start
  // from the same place.
  block.randomSeed = 29990;
  FactList again(q.machine(), block, Operation::Add, statsWith(9, 3, 1));
  EXPECT_EQ(again.draw(q.machine(), 0).shown, first);
}

std::string lines(int count, const std::string& line) {
  std::string text;
  for (int n = 0; n < count; ++n) text += line + "\r\n";
  return text;
}

// Damaged DIV.DAT files whose weight sits all but wholly on the never-asked row of first
// number 0, or sums there to less than nothing: division still gives problems at once, every
// one with a first number above 0.
TEST(ProblemGenerator, DamagedDivisionFilesStillGiveProblems) {
  // The level comes first, then the facts row by row as right and miss counts: ten of row 0 with
  // weight 1 each, one with a huge right count against a single miss, and 89 without a miss.
  const std::string almost_nothing_askable =
      lines(1, " 9 ") + lines(10, " 0  1 ") + lines(1, " 99999999  1 ") + lines(89, " 5  0 ");
  // The first fact weighs -1 / (2 - 1) = -1, which pulls the sum of row 0 below zero.
  const std::string negative_row =
      lines(1, " 1") + lines(1, " 2 -1") + lines(9, " 0 0") + lines(1, " 1 1");
  for (const std::string& content : {almost_nothing_askable, negative_row}) {
    test::TempDir dir;
    Folder disk(dir.path());
    disk.write("DIV.DAT", content);
    test::QuietMachine q;
    CarryBlock block;
    FactList list(q.machine(), block, Operation::Divide, readFactStats(disk, Operation::Divide));
    std::set<int> firsts;
    for (int n = 0; n < 200; ++n) {
      const Problem p = list.draw(q.machine(), 0);
      EXPECT_GT(p.fact.first, 0) << p.shown;
      firsts.insert(p.fact.first);
    }
    // The first file's one askable weight is too small to find by drawing: every askable fact
    // comes alike. In the second, 1 / 1 is the only fact with a weight.
    if (content == almost_nothing_askable) {
      // Level 9 leaves divisors 1 to 9, and 200 even draws are ample to meet them all.
      EXPECT_EQ(firsts.size(), 9u);
    } else {
      EXPECT_EQ(firsts, std::set<int>{1});
    }
  }
}

// Counts too large for any integer of the seed sum are read as 32767.
TEST(ProblemGenerator, HugeCountsKeepTheSeedInItsRange) {
  test::TempDir dir;
  Folder disk(dir.path());
  disk.write("Plusdat", lines(1, " 9 ") + lines(1, " 1E+30  1 ") + lines(1, " 1e999  1 ") +
                            lines(1, " 99999999999999999999  1 ") + lines(97, " 2  1 "));
  test::QuietMachine q;
  CarryBlock block;
  block.randomSeed = 100;
  FactList list(q.machine(), block, Operation::Add, readFactStats(disk, Operation::Add));
  // The sum is 100 + 98301 + 194 = 98595, which leaves 8595.
  EXPECT_EQ(block.randomSeed, (100 + 3 * 32767 + 97 * 2) % 30000);
}

TEST(ProblemGenerator, AppendedFactsComeBackOnlyOnceAdmitted) {
  test::QuietMachine q;
  CarryBlock block;
  FactStats stats = statsWith(9, 1, 0);
  stats.miss[1][1] = 1;
  FactList list(q.machine(), block, Operation::Add, stats);
  // Entry 55 is row 5, column 5, since each row holds ten facts. 5 + 5 has no miss and so weighs
  // 0; only its appended copy can bring it up.
  Problem missed =
      FactList::withForm(Operation::Add, list.entries()[55], ProblemForm::MissingAnswer);
  list.append(missed);
  EXPECT_EQ(drawnTexts(q.machine(), list, 300), std::set<std::string>{" 1 + 1 ="});
  list.admitAppended();
  EXPECT_EQ(drawnTexts(q.machine(), list, 3000), (std::set<std::string>{" 1 + 1 =", " 5 + 5 ="}));
}

}  // namespace
}  // namespace calc::playhub
