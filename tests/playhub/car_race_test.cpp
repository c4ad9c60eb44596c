/*
 * Plays whole car races from the start-up program to the activity menu and checks the screens
 * shown and the files left on the disk. Most tests fill in an AnsweringChild's plan and keys, run
 * WAKEUP1, then compare the child's own counts with the per-fact file and the counters in
 * ALL100.DAT. The midnight test uses a scripted HeadlessRun instead, because it needs a set clock
 * and a fixed wrong answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/disk_names.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "playhub/answering_child.h"
#include "shared/data_files.h"
#include "shared/disk.h"
#include "support/headless_run.h"

namespace calc {
namespace {

using test::ChildRun;
using test::Move;
using test::sawText;

const std::string kF1 = keys::functionKey(1);
const std::string kF2 = keys::functionKey(2);

// Call this before the run: the start-up reads the name from MESS, and the child needs its way to
// stop.
void prepare(ChildRun& run) {
  Folder disk(run.root() / kWholeNumberDisk);
  disk.write("MESS", padField("ANNA", 41));
  // The activity menu also shows on the way in, but the child sends its lead-in keys before it
  // looks at the screen, so the run ends when the menu comes back after the race.
  run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
  // A wrong answer leaves the race problem standing, so the child queues the same row again and
  // asks its plan anew.
  run.child.repeat_after_miss = false;
  // No key is asked for at this text, so it is kept while time passes.
  run.child.watch = {"GET READY TO RACE!"};
}

// Ten right answers (24 pixels each) cross the line before the Math Whiz's car, which moves
// every 5 seconds.
TEST(CarRace, BeatingTheMathWhiz) {
  ChildRun run;
  prepare(run);
  run.child.lead_in = {"+", "5"};
  run.child.replies.push_back({"AGAINST WHOM WOULD YOU LIKE TO RACE? ", "a"});
  run.child.counted_y = 132;
  // The count includes repeats: the answer numbered 2 is wrong and number 3 answers the same
  // problem. Ten right, one slow and one wrong make twelve answers.
  run.child.plan = [](int, int asked, const test::ReadProblem&) {
    return asked == 2 ? Move::Wrong : asked == 4 ? Move::Slow : Move::Right;
  };
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
  EXPECT_TRUE(sawText(run.child, " AGAINST WHOM WOULD YOU LIKE TO RACE? "));
  EXPECT_TRUE(sawText(run.child, "           A) THE MATH WHIZ"));
  EXPECT_TRUE(sawText(run.child, "           B) A FRIEND"));
  EXPECT_TRUE(sawText(run.child, "I JUST NEED TO GET THE CARS READY!"));
  EXPECT_TRUE(sawText(run.child, "PRESS ANY KEY TO START THE RACE"));
  EXPECT_TRUE(sawText(run.child, "<RETURN> to enter answer"));
  EXPECT_TRUE(sawText(run.child, "ANNA WINS!!!!!"));
  const auto& counts = run.child.counts;
  EXPECT_EQ(counts.rights, 10);
  EXPECT_EQ(counts.slows, 1);
  EXPECT_EQ(counts.wrongs, 1);
  Folder disk(run.root() / kWholeNumberDisk);
  EXPECT_EQ(disk.read("Plusdat").value_or(""), test::expectedFactFile(counts));
  // Records 11 to 14 hold the race counters for addition, subtraction, multiplication and
  // division. Here the field has 10 at offset 1, and a 1 at offsets 5 and 10.
  EXPECT_EQ(RecordFile(disk, "ALL100.DAT", 39).get(11).substr(0, 13), test::counterField(10, 1, 1));
}

// The parent's settings: 60 pixels a step (four answers win), one second for each answer.
TEST(CarRace, StepAndTimeLimitComeFromTheDisk) {
  ChildRun run;
  prepare(run);
  Folder disk(run.root() / kWholeNumberDisk);
  prepareDisk(disk, kWholeNumberDisk);
  writeRaceSettings(disk, Operation::Subtract, RaceSettings{60, 1, 99});
  // The "a" picks the Math Whiz straight away, so no reply to the question is needed.
  run.child.lead_in = {"-", "5", "a"};
  run.child.counted_y = 132;
  // Two seconds outlast the limit of one, so the first answer counts as slow. Four right answers
  // of 60 pixels then cover 240, as far as ten of 24.
  run.child.slow_seconds = 2;
  run.child.plan = [](int, int asked, const test::ReadProblem&) {
    return asked == 0 ? Move::Slow : Move::Right;
  };
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
  EXPECT_TRUE(sawText(run.child, "ANNA WINS!!!!!"));
  EXPECT_EQ(run.child.counts.rights, 4);
  EXPECT_EQ(run.child.counts.slows, 1);
  EXPECT_EQ(RecordFile(disk, "ALL100.DAT", 39).get(12).substr(0, 13), test::counterField(4, 1, 0));
}

TEST(CarRace, TheMathWhizWinsWhenNobodyAnswers) {
  ChildRun run;
  prepare(run);
  run.child.lead_in = {"X", "4", "A"};
  // A skipped problem is neither typed nor counted, so the saved counters must all be 0.
  run.child.plan = [](int, int, const test::ReadProblem&) { return Move::Skip; };
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
  EXPECT_TRUE(sawText(run.child, "YOU CAN DO IT NEXT TIME!!!"));
  Folder disk(run.root() / kWholeNumberDisk);
  EXPECT_EQ(RecordFile(disk, "ALL100.DAT", 39).get(13).substr(0, 13), test::counterField(0, 0, 0));
}

// Two players at one keyboard: F1 and F2 choose whose answer is typed, the space bar enters it.
// Only the child's answers reach the child's files.
TEST(CarRace, AgainstAFriend) {
  ChildRun run;
  prepare(run);
  // The first "b" chooses the friend; the next three letters and Return give the name, which the
  // screen shows in capitals.
  run.child.lead_in = {"/", "4", "b", "b", "o", "b", std::string(keys::kReturn)};
  run.child.enter_key = " ";
  run.child.counted_y = 120;
  // The friend's problems are drawn at row 146. F2 moves the typing there before the digits, and
  // F1 gives it back to the child afterwards.
  run.child.select_key = [](int y) { return y == 146 ? kF2 : std::string(); };
  run.child.after_key = [](int y) { return y == 146 ? kF1 : std::string(); };
  // Both players share the count of answers, so the child's one wrong answer comes only if its
  // problem is taken first. The friend's answers are not counted, as their row is not counted_y.
  run.child.plan = [](int y, int asked, const test::ReadProblem&) {
    if (y == 146) return Move::Right;
    return asked == 0 ? Move::Wrong : Move::Skip;
  };
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
  EXPECT_TRUE(sawText(run.child, "BOB  \n"));
  EXPECT_TRUE(sawText(run.child, "(f1,f2) to move cursor"));
  EXPECT_TRUE(sawText(run.child, "<SPACE BAR> to enter answer"));
  EXPECT_TRUE(sawText(run.child, "BOB WINS!!!"));
  // The three marks are also found inside five, so this check is what tells the friend's win from
  // the child's.
  EXPECT_FALSE(sawText(run.child, "BOB WINS!!!!!"));
  Folder disk(run.root() / kWholeNumberDisk);
  EXPECT_EQ(disk.read("DIV.DAT").value_or(""), test::expectedFactFile(run.child.counts));
  EXPECT_EQ(RecordFile(disk, "ALL100.DAT", 39).get(14).substr(0, 13), test::counterField(0, 0, 1));
}

// An answer given a moment before midnight: its message is wiped after midnight all the same.
TEST(CarRace, AMessageShownJustBeforeMidnightIsCleared) {
  // No sum of two one-digit numbers reaches 99, so the answer is wrong whatever is drawn. The wait
  // of 3 seconds from 23:59:57 carries the clock past midnight.
  calc::test::HeadlessRun run(
      "key +\nkey 5\nkey a\nkey SPACE\ntype 99\nkey RETURN\n"
      "expect SORRY,  TRY IT AGAIN.\nwait 3\n",
      "23:59:57");
  prepareDisk(run.disk(), kWholeNumberDisk);
  run.disk().write("MESS", padField("ANNA", 41));
  writeRaceSettings(run.disk(), Operation::Add, RaceSettings{24, 30, 99});
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
  // Without this the blank row below would prove nothing, since the message might never have been
  // shown.
  EXPECT_EQ(run.output().find("expect failed"), std::string::npos) << run.output();
  EXPECT_EQ(run.machine().timeText().substr(0, 5), "00:00");
  EXPECT_EQ(run.machine().screen().rowText(15), std::string(40, ' '));
}

// If Esc did not bring the menu back, the child would end the run with 9 after 50 million polls
// instead of 0.
TEST(CarRace, EscBeforeTheChoiceGoesBack) {
  ChildRun run;
  prepare(run);
  run.child.lead_in = {"-", "5", std::string(keys::kEsc)};
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
}

}  // namespace
}  // namespace calc
