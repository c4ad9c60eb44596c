/*
 * Checks the parents' report card as a tree of right and wrong counts, and as the windows,
 * printout and clearing that a parent reaches by keys. writeCounts puts known numbers on the disk,
 * ReportTree::read gathers them into leaves and sums, and information turns a node and its parent
 * into text. The screen tests queue keys on a ParentsRun, save screens with look, and inspect them
 * after run(). One long test plays practice sessions through a ChildRun instead, to see the
 * percentage hold as the counters fill.
 */
#include <gtest/gtest.h>

#include "parents/parents_harness.h"
#include "parents/report_tree.h"
#include "platform/text_blanks.h"
#include "playhub/answering_child.h"
#include "shared/data_files.h"
#include "shared/total_file.h"

namespace calc {
namespace {

using parents::ReportTree;
using test::kDown;
using test::kEsc;
using test::kReturn;
using test::ParentsRun;

// Counts in every kind of place: the Problems activity's counters and BIGWORK's totals.
void writeCounts(Folder& disk) {
  writeReportCounters(disk, Operation::Add, {3, 5, 1});  // slow answers do not count here
  // The pair is right answers, then wrong ones.
  writeTotals(disk, Operation::Add, 2, {6, 2});
  writeTotals(disk, Operation::Subtract, 4, {10, 0});
  writeTotals(disk, Operation::Divide, 3, {1, 3});
  writeTotals(disk, Operation::Add, 4, {50, 50});  // no leaf reads level code 4 of "+"
}

TEST(ReportTree, LeavesReadTheirRecordsAndParentsSumThem) {
  ParentsRun run;
  writeCounts(run.disk());
  const ReportTree tree = ReportTree::read(run.disk());
  // The counters give node 6 its 3 right and 1 wrong; the 5 slow answers are in neither.
  EXPECT_EQ(tree.correct(6), 3);
  EXPECT_EQ(tree.wrong(6), 1);
  EXPECT_EQ(tree.correct(8), 6);
  EXPECT_EQ(tree.correct(14), 10);
  EXPECT_EQ(tree.wrong(22), 3);
  // Node 2 sums addition: 3 + 6 = 9 right and 1 + 2 = 3 wrong.
  EXPECT_EQ(tree.correct(2), 9);
  EXPECT_EQ(tree.wrong(2), 3);
  // Node 1 sums all four operations: 3 + 6 + 10 + 1 = 20 right and 1 + 2 + 0 + 3 = 6 wrong. The 50
  // and 50 that no leaf reads would show up here if they were counted.
  EXPECT_EQ(tree.correct(1), 20);
  EXPECT_EQ(tree.wrong(1), 6);
  EXPECT_EQ(tree.correct(15), 0);
}

TEST(ReportTree, InformationOfANodeAndItsParent) {
  ParentsRun run;
  writeCounts(run.disk());
  const ReportTree tree = ReportTree::read(run.disk());
  // The left column is the node and the right one its parent: 3 of 4 and 9 of 12 both make 75
  // percent.
  EXPECT_EQ(
      tree.information(6),
      (std::vector<std::string>{" INTRODUCTION          Total  ", " # OF PROBLEMS :    4    12",
                                " # CORRECT     :    3     9", " % CORRECT     :   75    75"}));
  // This topic has division's only counts, so 1 of 4 gives 25 in both columns.
  EXPECT_EQ(tree.information(22)[3], " % CORRECT     :   25    25");
  // With no problems there is nothing to divide by, so a notice takes the place of the figures and
  // the parent's column.
  EXPECT_EQ(tree.information(18),
            (std::vector<std::string>{" DECIMAL               Total  ", " NO INFORMATION   ",
                                      "  AVAILABLE YET"}));
}

TEST(ReportCard, BrowsesToATopicAndPrintsItsWindow) {
  ParentsRun run;
  writeCounts(run.disk());
  run.type("7").look().type(" ").look();
  // One step down from ADDITION opens the subtraction window.
  run.key(kDown).key(kReturn).look();
  // Four steps from INTRODUCTION on row 6 reach DECIMALS on row 10.
  for (int i = 0; i < 4; ++i) run.key(kDown);
  // The first two Escs close the two windows before the last look; the third leaves the report
  // card.
  run.key(kReturn).look().type("P").key(kEsc).key(kEsc).look().key(kEsc);
  EXPECT_EQ(run.run().program, "PARENTS");
  ASSERT_EQ(run.screens.size(), 5u);
  const auto& help = run.screens[0];
  EXPECT_EQ(help.row(1).substr(0, 20), "Report Card for ANNA");
  EXPECT_TRUE(help.has("  HELP MENU FOR REPORT CARD"));
  EXPECT_TRUE(help.has("Press <ESC> to see previous window"));
  EXPECT_TRUE(help.has("Press <RETURN> to see submenu"));
  EXPECT_TRUE(help.has("Press <P> to print report card"));
  EXPECT_TRUE(help.has("Press <ESC> for Parent's options"));
  EXPECT_TRUE(help.has("Press any key for Report Card"));
  const auto& first = run.screens[1];
  EXPECT_EQ(first.row(4).substr(3, 8), "ADDITION");
  EXPECT_EQ(first.row(7).substr(3, 8), "DIVISION");
  EXPECT_FALSE(first.has("HELP MENU"));
  const auto& sub = run.screens[2];
  EXPECT_EQ(sub.row(6).substr(6, 12), "INTRODUCTION");
  EXPECT_EQ(sub.row(10).substr(6, 8), "DECIMALS");
  // Subtraction has only the 10 right answers of this topic, so topic and total agree.
  const auto& info = run.screens[3];
  EXPECT_TRUE(info.has(" DECIMALS              Total  "));
  EXPECT_TRUE(info.has(" # OF PROBLEMS :   10    10"));
  EXPECT_TRUE(info.has(" % CORRECT     :  100   100"));
  // Esc closed the information window, then the subtraction window.
  EXPECT_FALSE(run.screens[4].has("Total"));
  EXPECT_FALSE(run.screens[4].has("RENAMING"));
  EXPECT_TRUE(run.screens[4].has("SUBTRACTION"));

  const auto jobs = run.jobs();
  ASSERT_EQ(jobs.size(), 1u);
  // The printout is the window's four lines under a heading, with a blank line after the title and
  // a form feed at the end.
  EXPECT_EQ(jobs[0], (std::vector<std::string>{
                         "", "REPORT CARD FOR : ANNA", "", "", "", " DECIMALS              Total  ",
                         "", " # OF PROBLEMS :   10    10", " # CORRECT     :   10    10",
                         " % CORRECT     :  100   100", "\f"}));
}

TEST(ReportCard, APrinterNotReadyIsWaitedFor) {
  ParentsRun run;
  run.type("7 ").key(kReturn).key(kReturn);  // addition, introduction
  // The callback waits its turn among the keys, so the printer goes off only after both windows
  // are open.
  run.then([](Machine& m) { m.printer().setReady(false); }).type("p").look();
  run.then([](Machine& m) { m.printer().setReady(true); }).type(" ").look();
  run.key(kEsc).key(kEsc).key(kEsc);
  EXPECT_EQ(run.run().program, "PARENTS");
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_EQ(run.screens[0].row(23).substr(0, 14), "CHECK PRINTER.");
  EXPECT_EQ(run.screens[0].row(24).substr(0, 29), "PRESS ANY KEY WHEN CORRECTED.");
  EXPECT_FALSE(run.screens[1].has("CHECK PRINTER."));
  const auto jobs = run.jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0][1], "REPORT CARD FOR : ANNA");
  // No counts were written in this test. Five heading lines, the title and a blank come first,
  // which puts the notice at index 7.
  EXPECT_EQ(jobs[0][7], " NO INFORMATION   ");
  EXPECT_EQ(jobs[0].back(), "\f");
}

TEST(ReportCard, EscAtTheHelpLeavesWithNothingPrinted) {
  ParentsRun run;
  run.type("7").key(kEsc);
  EXPECT_EQ(run.run().program, "PARENTS");
  EXPECT_TRUE(run.jobs().empty());
}

// Thirty sessions of Problems, each of fifty problems with five missed (then right): the
// report card's percentage of addition's introduction is the child's own ratio after each,
// never falling as right answers pile up past what its fields hold.
TEST(ReportCard, ThePercentageStaysUpAfterThirtyGoodSessions) {
  test::ChildRun run;
  int right = 0;
  int wrong = 0;
  for (int session = 1; session <= 30; ++session) {
    SCOPED_TRACE(session);
    run.child.start_date = Date{2026, 1, 5};
    run.child.setClock(16LL * 3600 * 1000);
    run.child.plan = [&](int, int asked, const test::ReadProblem&) {
      // The corrections are the child's too: right after each miss.
      if (asked % 10 == 3) {
        // A miss books the wrong try and its correction together. Fifty problems with five missed
        // thus add 50 right and 5 wrong, and 5000 / 55 is 90 in whole numbers.
        ++wrong;
        ++right;
        return test::Move::Wrong;
      }
      ++right;
      return test::Move::Right;
    };
    // Restart the count so that the misses fall at the same places in the next session.
    run.child.asked = 0;
    run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
    run.child.lead_in = {"+", "2", "1"};
    ASSERT_EQ(run.runFrom("WAKEUP1"), 0);
    Folder disk(run.root() / "disk1");
    const ReportTree card = ReportTree::read(disk);
    const int problems = card.correct(6) + card.wrong(6);
    ASSERT_GT(problems, 0);
    // Percentages are compared and not counts, because the child's own tally outgrows the card's
    // fields.
    EXPECT_EQ(100 * card.correct(6) / problems, 100 * right / (right + wrong));
    // The 21 places are the label's 16 and the topic's 5-place figure; the parent's column is left
    // out.
    EXPECT_EQ(card.information(6)[3].substr(0, 21),
              " % CORRECT     :" + rightAligned(100 * right / (right + wrong), 5));
  }
  EXPECT_GT(right, 999);  // more than the card's fields hold
}

TEST(ClearReportCard, ResetsTheCountersAndNothingElse) {
  ParentsRun run;
  writeCounts(run.disk());
  // Counters for a second operation show that clearing is not limited to addition. They must be
  // written before the bytes are saved for comparison.
  writeReportCounters(run.disk(), Operation::Divide, {7, 7, 7});
  const std::string before = run.bytes("ALL100.DAT");
  // The x answers nothing and leaves the question up; the key after Y only dismisses the message.
  run.type("B").look().type("x").look().type("Y").look().type(" ").look();
  run.run();
  ASSERT_EQ(run.screens.size(), 4u);
  EXPECT_EQ(run.screens[0].row(12).substr(4, 27), "Clear the report card?(Y/N)");
  EXPECT_EQ(run.screens[1].row(12).substr(4, 27), "Clear the report card?(Y/N)");
  EXPECT_EQ(run.screens[2].row(12).substr(4, 32), "The report card has been cleared");
  EXPECT_EQ(run.screens[2].row(14).substr(4, 25), "Press any key to continue");
  EXPECT_TRUE(run.screens[3].has("WHICH DO YOU WANT TO RUN?"));
  bool beeped = false;
  // rfind from position 0 matches only at the start of the line.
  for (const std::string& line : run.trace) beeped = beeped || line.rfind("@tone", 0) == 0;
  EXPECT_TRUE(beeped);

  // Only the four records after the first ten may change, and they are filled with the character
  // 0. TOTAL.DAT is filled with zero bytes instead.
  std::string want = before;
  want.replace(10 * kAll100RecordLength, 4 * kAll100RecordLength,
               std::string(4 * kAll100RecordLength, '0'));
  EXPECT_EQ(run.bytes("ALL100.DAT"), want);
  EXPECT_EQ(run.bytes("TOTAL.DAT"), std::string(76 * 4, '\0'));
  const ReportTree tree = ReportTree::read(run.disk());
  // Nodes are numbered from 1, so the last one is kNodes itself.
  for (int node = 1; node <= ReportTree::kNodes; ++node) {
    EXPECT_EQ(tree.information(node)[1], " NO INFORMATION   ") << node;
  }
}

TEST(ClearReportCard, NoKeepsEverything) {
  ParentsRun run;
  writeCounts(run.disk());
  const std::string all100 = run.bytes("ALL100.DAT");
  const std::string totals = run.bytes("TOTAL.DAT");
  // A lower-case n is accepted and goes back to the menu; both files must then match byte for
  // byte.
  run.type("Bn").look();
  run.run();
  EXPECT_EQ(run.bytes("ALL100.DAT"), all100);
  EXPECT_EQ(run.bytes("TOTAL.DAT"), totals);
  EXPECT_TRUE(run.screens[0].has("WHICH DO YOU WANT TO RUN?"));
}

}  // namespace
}  // namespace calc
