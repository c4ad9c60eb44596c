/*
 * Checks how a disk's right and miss counts become a list of facts from hardest to easiest, on
 * screen and on paper. The tests write a hand-made per-fact file, which readFactStats reads and
 * hardestFirst scores and sorts, and printedRows lays ranked facts out in columns; the later tests
 * reach the list by keys through PARENTS.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "parents/ordered_facts.h"
#include "parents/parents_harness.h"
#include "shared/data_files.h"
#include "shared/fact_score.h"

namespace calc {
namespace {

using parents::hardestFirst;
using parents::printedRows;
using parents::RankedFact;
using test::ParentsRun;

// A per-fact file as the activities write it: the level, then "right miss" for I = 0-9 outer,
// J = 0-9 inner; every fact not named keeps the one miss of a new disk.
std::string factFile(int level, const std::map<std::pair<int, int>, std::pair<int, int>>& counts) {
  std::string text = " " + std::to_string(level) + " \r\n";
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      const auto it = counts.find({i, j});
      // A pair left out gets (0, 1), which scores 0, so named facts with a higher score rise above
      // it.
      const auto [right, miss] = it == counts.end() ? std::pair{0, 1} : it->second;
      text += " " + std::to_string(right) + "  " + std::to_string(miss) + " \r\n";
    }
  }
  return text;
}

// Ties: 2 + 3 and 7 + 7 both score 0.75 and keep the file's order.
const std::map<std::pair<int, int>, std::pair<int, int>> kCounts = {
    {{2, 3}, {1, 3}}, {{0, 5}, {3, 1}}, {{7, 7}, {1, 3}}, {{4, 0}, {0, 2}}, {{9, 9}, {8, 0}}};

std::vector<std::string> textsOf(const std::vector<RankedFact>& facts, std::size_t n) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < n && i < facts.size(); ++i) texts.push_back(facts[i].text);
  return texts;
}

TEST(OrderedFacts, Scores) {
  // Misses over all answers: 3 / (1 + 3) = 0.75. The pairs (0, 1) and (0, 0) are exceptions and
  // give 0.
  EXPECT_DOUBLE_EQ(factScore(1, 3), 0.75);
  EXPECT_DOUBLE_EQ(factScore(3, 1), 0.25);
  EXPECT_DOUBLE_EQ(factScore(0, 1), 0);  // never asked since the disk was new
  EXPECT_DOUBLE_EQ(factScore(0, 0), 0);
  EXPECT_DOUBLE_EQ(factScore(0, 2), 1);
}

TEST(OrderedFacts, HardestFirstWithTiesInFileOrder) {
  ParentsRun run;
  run.disk().write("Plusdat", factFile(9, kCounts));
  const auto facts = hardestFirst(readFactStats(run.disk(), Operation::Add), Operation::Add);
  ASSERT_EQ(facts.size(), 100u);
  // 4 + 0 scores 2 / 2 = 1, the two ties 0.75 and 0 + 5 scores 1 / 4 = 0.25; the others are 0 and
  // start with 0 + 0.
  EXPECT_EQ(textsOf(facts, 6), (std::vector<std::string>{"  4 + 0", "  2 + 3", "  7 + 7", "  0 + 5",
                                                         "  0 + 0", "  0 + 1"}));
  EXPECT_EQ(facts.back().text, "  9 + 9");  // score 0, last of the file
}

TEST(OrderedFacts, FactsReadAsEachOperationWritesThem) {
  ParentsRun run;
  run.disk().write("minus.dat", factFile(9, kCounts));
  run.disk().write("MULT.DAT", factFile(9, kCounts));
  run.disk().write("DIV.DAT", factFile(9, kCounts));
  const auto ranked = [&](Operation op) {
    return textsOf(hardestFirst(readFactStats(run.disk(), op), op), 2);
  };
  // A pair (I, J) is written so that J is the answer: (2, 3) is 5 - 2 in subtraction and 6 / 2 in
  // division.
  EXPECT_EQ(ranked(Operation::Subtract), (std::vector<std::string>{"  4 - 4", "  5 - 2"}));
  EXPECT_EQ(ranked(Operation::Multiply), (std::vector<std::string>{"  4 X 0", "  2 X 3"}));
  EXPECT_EQ(ranked(Operation::Divide), (std::vector<std::string>{"  0 / 4", "  6 / 2"}));
}

TEST(OrderedFacts, DivisionByZeroComesLastAndTheLevelLimitsTheList) {
  ParentsRun run;
  run.disk().write("DIV.DAT", factFile(9, kCounts));
  const auto facts = hardestFirst(readFactStats(run.disk(), Operation::Divide), Operation::Divide);
  for (std::size_t i = 90; i < 100; ++i) EXPECT_EQ(facts[i].score, -1) << i;
  EXPECT_EQ(facts[89].text, " 81 / 9");
  run.disk().write("Plusdat", factFile(4, kCounts));
  // Level 4 keeps I = 0 to 4 with all ten J: 5 x 10 = 50 facts.
  EXPECT_EQ(hardestFirst(readFactStats(run.disk(), Operation::Add), Operation::Add).size(), 50u);
}

TEST(OrderedList, ScreenAndPrinterListTheFactsInOrder) {
  ParentsRun run;
  run.disk().write("Plusdat", factFile(4, kCounts));
  run.type("5=").look().type("kY").look().type(" ");
  EXPECT_EQ(run.run().program, "PARENTS");
  EXPECT_EQ(run.block.operation, "+");
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_EQ(run.screens[0].row(5).substr(0, 27), "WHICH OPERATION?  (+,-,X,/)");
  EXPECT_EQ(run.screens[0].row(10).substr(0, 26), "DO YOU WANT THE + PROBLEMS");
  EXPECT_EQ(run.screens[0].row(11).substr(0, 20), "SENT TO THE PRINTER?");
  const auto& list = run.screens[1];
  // Level 4 drops 7 + 7 and 9 + 9. After the three facts that score above 0 the rest keep file
  // order: nine of I = 0 fill places 4 to 12, 1 + 0 to 1 + 7 places 13 to 20, and 1 + 8 opens the
  // second column as 21.
  EXPECT_EQ(list.row(1).substr(0, 29), " 1  4 + 0           21  1 + 8");
  EXPECT_EQ(list.row(2).substr(0, 9), " 2  2 + 3");
  EXPECT_EQ(list.row(3).substr(0, 9), " 3  0 + 5");
  EXPECT_EQ(list.row(4).substr(0, 9), " 4  0 + 0");
  EXPECT_EQ(list.row(20).substr(20, 9), "40  3 + 8");
  EXPECT_EQ(list.row(25).substr(0, 26), "TOUCH ANY KEY TO CONTINUE.");

  const auto jobs = run.jobs();
  ASSERT_EQ(jobs.size(), 1u);
  const auto& lines = jobs[0];
  ASSERT_EQ(lines.size(), 1u + 5 + 1 + 1 + 1 + 3 + 20);
  EXPECT_EQ(lines[0], " ");  // the printer check
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(lines[static_cast<std::size_t>(i)], "");
  EXPECT_EQ(lines[6], std::string(27, ' ') + "ANNA'S LIST OF + PROBLEMS");
  EXPECT_EQ(lines[8], std::string(20, ' ') + "LISTED FROM HARDEST TO EASIEST FOR ANNA");
  // Numbers run down 20 rows and across five columns of 16 characters, 80 in all. With 50 facts,
  // the places from 51 on keep their number and have no fact beside it.
  EXPECT_EQ(lines[12],
            "   1.  4 + 0      21.  1 + 8      41.  3 + 9      61.             81.   "
            "        ");
  EXPECT_EQ(lines[12].size(), 80u);
  EXPECT_EQ(lines[31].substr(0, 32), "  20.  1 + 7      40.  3 + 8    ");
}

TEST(OrderedList, PrintedRowsFillFiveColumns) {
  std::vector<RankedFact> facts;
  for (int i = 1; i <= 90; ++i) facts.push_back({0, "  " + std::to_string(i % 10) + " / 1"});
  // 90 facts in five columns make 18 rows, so 19 heads the second column and 90 ends the fifth,
  // which starts at 4 x 16 = 64.
  const auto rows = printedRows(facts, 90);
  ASSERT_EQ(rows.size(), 18u);
  EXPECT_EQ(rows[0].substr(0, 16), "   1.  1 / 1    ");
  EXPECT_EQ(rows[0].substr(16, 5), "  19.");
  EXPECT_EQ(rows[17].substr(64), "  90.  0 / 1    ");
}

TEST(OrderedList, NoPrinterNoJob) {
  ParentsRun run;
  // N declines the printer, and then not even the printer check's line may be written.
  run.type("5-N ");
  EXPECT_EQ(run.run().program, "PARENTS");
  EXPECT_TRUE(run.jobs().empty());
  EXPECT_EQ(run.block.operation, "-");
}

}  // namespace
}  // namespace calc
