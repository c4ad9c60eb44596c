/*
 * Drives the parents' program with scripted keys and checks the practice sheets it prints. A
 * ParentsRun queues keys with type and key; look saves the screen at that point of the script,
 * then puts a callback between keys, and run() plays the queue. Afterwards the tests examine the
 * saved screens and the print jobs, which come as vectors of lines. The problems are printed in
 * scrambled order, so expected and printed ones are compared as multisets of 16-place texts.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "parents/parents_harness.h"
#include "platform/numtext.h"

namespace calc {
namespace {

using test::kEsc;
using test::ParentsRun;

// The sum is 15, so the problems start at lines[15]. A sheet of 100, five to a line, adds 20 lines
// and the closing form feed one more: 36 in all. A later sheet in the same job has no check line
// and takes kHeaderLines - 1.
constexpr std::size_t kHeaderLines = 1 + 5 + 1 + 1 + 1 + 1 + 1 + 4;  // check line, then header

// The first number is right-aligned in three places and must not be longer, since 3 -
// number.size() is unsigned and would wrap; the largest here is 81. The text fills its 16 places
// when numText gives two characters: 3 + 1 + 1 + 2 + 2 + 7.
std::string problem(int first, const std::string& sign, int second) {
  std::string number = std::to_string(first);
  return std::string(3 - number.size(), ' ') + number + " " + sign + numText(second) + " =" +
         std::string(7, ' ');
}

// The problems of a sheet's lines, 16 places each.
std::multiset<std::string> problemsOf(const std::vector<std::string>& lines, std::size_t from,
                                      std::size_t count) {
  // A multiset keeps repeats, so a fact printed twice in place of another does not pass.
  std::multiset<std::string> problems;
  for (std::size_t i = from; i < from + count; ++i) {
    EXPECT_EQ(lines[i].size(), 80u) << lines[i];
    // EXPECT_EQ lets the loop go on after a short line, and this bound then keeps substr inside
    // it.
    for (std::size_t at = 0; at + 16 <= lines[i].size(); at += 16) {
      problems.insert(lines[i].substr(at, 16));
    }
  }
  return problems;
}

TEST(ProblemSheets, AnAdditionSheetHasEveryFactOnce) {
  ParentsRun run;
  // The = key is taken as +, as the second screen shows by asking about + problems.
  run.type("4").look().type("=").look().type("1\r");
  EXPECT_EQ(run.run().program, "PARENTS");
  EXPECT_EQ(run.block.operation, "+");
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_EQ(run.screens[0].row(10).substr(0, 25), "ENTER OPERATION (+,-,X,/)");
  EXPECT_EQ(run.screens[1].row(10).substr(5, 30), "HOW MANY SHEETS OF + PROBLEMS?");

  const auto jobs = run.jobs();
  ASSERT_EQ(jobs.size(), 1u);
  const auto& lines = jobs[0];
  ASSERT_EQ(lines.size(), kHeaderLines + 20 + 1);
  EXPECT_EQ(lines[0], " ");
  for (std::size_t i = 1; i <= 5; ++i) EXPECT_EQ(lines[i], " ");
  EXPECT_EQ(lines[6], "NAME      ANNA");
  EXPECT_EQ(lines[7], "");
  EXPECT_EQ(lines[8], "ALL 100 + PROBLEMS ... ALL SCRAMBLED UP!");
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10], "STARTING TIME __________        ENDING TIME __________");
  for (std::size_t i = 11; i <= 14; ++i) EXPECT_EQ(lines[i], "");
  std::multiset<std::string> want;
  for (int t = 0; t <= 9; ++t) {
    for (int u = 0; u <= 9; ++u) want.insert(problem(t, "+", u));
  }
  EXPECT_EQ(problemsOf(lines, kHeaderLines, 20), want);
  EXPECT_EQ(lines.back(), "\f");
}

TEST(ProblemSheets, DivisionHasNinetyProblemsInEighteenLines) {
  ParentsRun run;
  // Start from an operation other than /, so that the check below proves it was restored after the
  // division sheets.
  run.block.operation = "X";
  run.type("4?2\r");
  run.run();
  EXPECT_EQ(run.block.operation, "X");  // put back
  const auto jobs = run.jobs();
  ASSERT_EQ(jobs.size(), 1u);
  const auto& lines = jobs[0];
  // Two sheets share one check line: 1 + 2 * (14 + 18) + 1 = 66.
  ASSERT_EQ(lines.size(), 1 + 2 * (kHeaderLines - 1 + 18) + 1);
  EXPECT_EQ(lines[8], "ALL 90 / PROBLEMS ... ALL SCRAMBLED UP!");
  std::multiset<std::string> want;
  for (int t = 0; t <= 9; ++t) {
    // No problem divides by 0, which leaves 10 * 9 = 90 facts; t = 9, u = 9 reads 81 / 9.
    for (int u = 1; u <= 9; ++u) want.insert(problem(t * u, "/", u));
  }
  const auto first = problemsOf(lines, kHeaderLines, 18);
  EXPECT_EQ(first, want);
  EXPECT_EQ(lines[kHeaderLines + 18], "\f ");  // the second sheet starts after the form feed
  // The second sheet's header begins at index 33, so its problems begin 14 further on, at 47.
  const auto second = problemsOf(lines, kHeaderLines + 18 + kHeaderLines - 1, 18);
  EXPECT_EQ(second, want);
}

TEST(ProblemSheets, SubtractionReadsSumMinusSecond) {
  ParentsRun run;
  run.type("4_1\r");
  run.run();
  const auto problems = problemsOf(run.jobs()[0], kHeaderLines, 20);
  EXPECT_EQ(problems.count(problem(12, "-", 3)), 1u);  // t = 9, u = 3
  EXPECT_EQ(problems.count(problem(18, "-", 9)), 1u);
  EXPECT_EQ(problems.count(problem(0, "-", 0)), 1u);
}

// The printer check's blank line alone is no printout: zero or fewer sheets, or Esc at the first
// question of options 4 and 5, leave no job.
TEST(ProblemSheets, NothingPrintedLeavesNoJob) {
  // Option 4 asks for Y after Esc, while 5 and 6 are left by Esc alone. The hex escape ends before
  // Y because Y is no hex digit.
  for (const std::string keys : {"4x0\r", "4x-2\r", "4\x1bY", "5\x1b", "6\x1b"}) {
    ParentsRun run;
    run.type(keys);
    run.run();
    EXPECT_TRUE(run.jobs().empty()) << keys;
    EXPECT_FALSE(run.machine().printer().hasUnsaved()) << keys;
  }
}

// Nor does it wait at the top of the next printout: a sheet printed after zero sheets, or after
// stopping, has its own check line alone.
TEST(ProblemSheets, NothingPrintedLeavesNoLineForTheNextPrintout) {
  for (const std::string keys : {"4x0\r", "4\x1bY"}) {
    ParentsRun run;
    run.type(keys);
    run.run();
    // The same run goes on, so a check line left over from before would make this job 37 lines,
    // not 36.
    run.type("4X1\r");
    EXPECT_EQ(run.run().program, "PARENTS") << keys;
    ASSERT_EQ(run.jobs().size(), 1u) << keys;
    EXPECT_EQ(run.jobs()[0].size(), kHeaderLines + 20 + 1) << keys;
  }
}

// At most 99 sheets, with the range shown: a slip of the keys prints no ream.
TEST(ProblemSheets, SheetsAreCappedAt99) {
  ParentsRun run;
  // After 17021 is refused the sheet question stands, so 1 is typed without choosing the operation
  // again.
  run.type("4+").look().type("17021\r").look().type("1\r");
  EXPECT_EQ(run.run().program, "PARENTS");
  EXPECT_EQ(run.screens.at(0).row(12).substr(5, 12), "(0 TO 99)? _");
  EXPECT_EQ(run.screens.at(1).row(13).substr(0, 33), "PLEASE TYPE A NUMBER FROM 0 TO 99");
  ASSERT_EQ(run.jobs().size(), 1u);
  EXPECT_EQ(run.jobs()[0].size(), kHeaderLines + 20 + 1);
}

// A printer folder that takes no file: the parent is told, and the sheet is kept until it is
// saved (any key) or given up (Esc).
TEST(ProblemSheets, ASheetThatCannotBeSavedIsToldAndKept) {
  for (const bool give_up : {false, true}) {
    ParentsRun run;
    const auto folder = run.root() / "printer";
    // A plain file under the folder's name makes the save fail. The queued callback removes it
    // after the message has been seen and before the next key.
    std::ofstream(folder, std::ios::binary) << "not a folder";
    run.type("4X1\r").look().then([&](Machine&) { std::filesystem::remove(folder); });
    // The folder can be made by now, so finding no job after Esc means the sheet was given up, not
    // that a second save failed.
    run.key(give_up ? kEsc : " ");
    EXPECT_EQ(run.run().program, "PARENTS");
    ASSERT_EQ(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].row(23).substr(0, 32), "THE PRINTOUT COULD NOT BE SAVED.");
    EXPECT_EQ(run.screens[0].row(25).substr(0, 32), "COULD NOT SAVE printer/job-1.txt");
    const auto jobs = run.jobs();
    if (give_up) {
      EXPECT_TRUE(jobs.empty());
    } else {
      ASSERT_EQ(jobs.size(), 1u);
      EXPECT_EQ(jobs[0].size(), kHeaderLines + 20 + 1);
    }
    EXPECT_FALSE(run.machine().printer().hasUnsaved());
  }
}

TEST(ProblemSheets, StoppingPutsTheOperationBack) {
  ParentsRun run;
  // N returns to the question, and - then changes the operation, so the second Esc has something
  // to put back.
  run.type("4").key(kEsc).look().type("N").type("-").key(kEsc).type("Y");
  EXPECT_EQ(run.run().program, "PARENTS");
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_EQ(run.screens[0].row(25).substr(0, 20), "DO YOU WANT TO STOP?");
  EXPECT_EQ(run.screen().row(10).substr(9, 21), "OK. JUST A MINUTE ...");
  EXPECT_EQ(run.block.operation, "+");
}

TEST(ProblemSheets, APrinterNotReadyTwiceGoesBackWithNothingPrinted) {
  ParentsRun run;
  run.machine().printer().setReady(false);
  // The printer stays not ready, so the key leads only to a second failed check.
  run.type("4").look().type(" ");
  EXPECT_EQ(run.run().program, "PARENTS");
  EXPECT_TRUE(run.screens[0].has("CHECK THE PRINTER."));
  EXPECT_TRUE(run.screens[0].has("TOUCH ANY KEY WHEN CORRECTED."));
  EXPECT_TRUE(run.jobs().empty());
}

TEST(ProblemSheets, APrinterThatStopsMidSheetIsWaitedForAndLosesNothing) {
  ParentsRun run;
  int printed = 0;
  run.machine().printer().setWriteHook([&](const std::string&) {
    // Going off at the twentieth call stops the printer after the job has begun.
    if (++printed == 20) run.machine().printer().setReady(false);
  });
  run.type("4X1\r").look().then([](Machine& m) { m.printer().setReady(true); }).type(" ");
  EXPECT_EQ(run.run().program, "PARENTS");
  ASSERT_EQ(run.screens.size(), 1u);
  EXPECT_EQ(run.screens[0].row(23).substr(0, 18), "CHECK THE PRINTER.");
  const auto lines = run.jobs().at(0);
  // The exact length rules out both a line lost at the stop and one printed again afterwards.
  ASSERT_EQ(lines.size(), kHeaderLines + 20 + 1);
  EXPECT_EQ(problemsOf(lines, kHeaderLines, 20).size(), 100u);
}

}  // namespace
}  // namespace calc
