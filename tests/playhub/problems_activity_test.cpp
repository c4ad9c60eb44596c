#include <gtest/gtest.h>

#include <string>

#include "platform/disk_names.h"
#include "platform/files.h"
#include "playhub/answering_child.h"
#include "shared/data_files.h"
#include "shared/disk.h"
#include "support/child_process.h"
#include "support/headless_run.h"

namespace calc {
namespace {

using test::AnsweringChild;
using test::ChildRun;
using test::Move;

// Checks the per-fact file saved after a run from new-disk counts against the child's answers,
// and returns how many right answers it did not count. Every miss is counted. A right answer is
// not when it was to an appended copy of a missed fact; the child cannot tell those from the
// fact itself, so only facts never missed must show every right answer.
int rightsNotCounted(const Folder& disk, Operation op, const AnsweringChild::Counts& counts) {
  const FactStats saved = readFactStats(disk, op);
  int not_counted = 0;
  for (std::size_t i = 0; i < 10; ++i) {
    for (std::size_t j = 0; j < 10; ++j) {
      EXPECT_EQ(saved.miss[i][j], 1 + counts.miss[i][j]) << i << "," << j;
      if (counts.miss[i][j] == 0) {
        EXPECT_EQ(saved.right[i][j], counts.right[i][j]) << i << "," << j;
      } else {
        EXPECT_LE(saved.right[i][j], counts.right[i][j]) << i << "," << j;
      }
      not_counted += counts.right[i][j] - static_cast<int>(saved.right[i][j]);
    }
  }
  return not_counted;
}

class ProblemsActivity : public ::testing::TestWithParam<const char*> {};

// Five sets of ten played through: every third problem too slowly, every fifth wrongly (each
// then answered again, right); the files afterwards hold those counts.
TEST_P(ProblemsActivity, AFullRunSavesEveryAnswerInTheFiles) {
  ChildRun run;
  const std::string op = GetParam();
  run.child.lead_in = {op, "2", "1"};
  run.child.plan = [](int, int asked, const test::ReadProblem&) {
    if (asked % 5 == 4) return Move::Wrong;
    if (asked % 3 == 2) return Move::Slow;
    return Move::Right;
  };
  run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);

  Folder disk(run.root() / kWholeNumberDisk);
  const Operation operation = operationOf(op);
  const auto& counts = run.child.counts;
  EXPECT_EQ(counts.rights, 50);
  EXPECT_GT(counts.slows, 0);
  EXPECT_GT(counts.wrongs, 0);
  EXPECT_EQ(readFactStats(disk, operation).level, 9);
  rightsNotCounted(disk, operation, counts);
  const std::string record = RecordFile(disk, "ALL100.DAT", 39).get(11 + operationIndex(operation));
  EXPECT_EQ(record.substr(0, 13), test::counterField(counts.rights, counts.slows, counts.wrongs));
  EXPECT_EQ(record.substr(13), std::string(26, '0'));

  // Each set ended with its review or its praise.
  int reviews = 0;
  int praises = 0;
  for (const std::string& screen : run.child.screens_seen) {
    if (screen.find("NEXT TIME YOU WILL KNOW THESE!") != std::string::npos) ++reviews;
    if (screen.find("VERY GOOD!! ALL 10 WERE CORRECT!!") != std::string::npos) ++praises;
  }
  EXPECT_EQ(reviews + praises, 5);
  EXPECT_GT(reviews, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryOperation, ProblemsActivity, ::testing::Values("+", "-", "X", "/"));

// Every fact of the first set missed once: its copies come back in the later sets, and right
// answers to them go to the report card's right counter but not to the fact's right count.
TEST(ProblemsActivity, RightAnswersToAppendedCopiesLeaveTheFactsRightCountAlone) {
  ChildRun run;
  Folder disk(run.root() / kWholeNumberDisk);
  FactStats level_one;
  level_one.level = 1;  // 20 facts: the ten copies come back in one draw of three
  for (auto& row : level_one.miss) row.fill(1);
  ASSERT_TRUE(writeFactStats(disk, Operation::Add, level_one));
  run.child.lead_in = {"+", "2", "1"};
  run.child.plan = [](int, int asked, const test::ReadProblem&) {
    return asked < 20 ? Move::Wrong : Move::Right;
  };
  run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);

  const auto& counts = run.child.counts;
  EXPECT_EQ(counts.rights, 50);
  EXPECT_EQ(counts.wrongs, 10);
  EXPECT_EQ(readFactStats(disk, Operation::Add).level, 1);
  // About one later draw in three is a copy.
  const int not_counted = rightsNotCounted(disk, Operation::Add, counts);
  EXPECT_GT(not_counted, 5);
  EXPECT_LT(not_counted, 30);
  EXPECT_EQ(RecordFile(disk, "ALL100.DAT", 39).get(11).substr(0, 13),
            test::counterField(50, 0, 10));
}

TEST(ProblemsActivity, AllRightGivesPraiseAndNoMisses) {
  ChildRun run;
  run.child.lead_in = {"X", "2", "1"};
  run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
  int praises = 0;
  for (const std::string& screen : run.child.screens_seen) {
    if (screen.find("VERY GOOD!! ALL 10 WERE CORRECT!!") == 0) ++praises;
  }
  EXPECT_EQ(praises, 5);
  Folder disk(run.root() / kWholeNumberDisk);
  EXPECT_EQ(RecordFile(disk, "ALL100.DAT", 39).get(13).substr(0, 13), test::counterField(50, 0, 0));
}

// A file of the child's results that cannot be read is the same byte for byte after a whole
// run (the run goes on with a new disk's values), and the screen says which file it was.
TEST(ProblemsActivity, AFileThatCannotBeReadIsToldAndLeftAsItWas) {
  for (const char* name : {"ALL100.DAT", "Plusdat"}) {
    ChildRun run;
    Folder disk(run.root() / kWholeNumberDisk);
    prepareDisk(disk, kWholeNumberDisk);
    const std::string before = disk.read(name).value();
    run.child.lead_in = {"+", "2", "1"};
    run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
    const std::string told = std::string("COULD NOT READ ") + name;
    run.child.watch = {told};
    const int status = calc::test::withUnreadableFile(run.root(), disk.resolve(name), [&] {
      if (run.runFrom("WAKEUP1") != 0) return 1;
      if (run.child.counts.rights != 50) return 2;
      if (!test::sawText(run.child, told)) return 3;
      // The activity menu after the last set, with the notice of the save just refused.
      const std::string last_screen = calc::test::screenText(run.machine());
      return last_screen.find(std::string("COULD NOT SAVE ") + name) != std::string::npos ? 0 : 4;
    });
    EXPECT_EQ(status, 0) << name;
    EXPECT_EQ(disk.read(name).value_or(""), before) << name;
  }
}

// A wrong answer beeps twice, and not at all with the sound off.
TEST(ProblemsActivity, WrongAnswersBeepTwiceWhenTheSoundIsOn) {
  for (const std::int16_t sound : {std::int16_t{-1}, std::int16_t{0}}) {
    ChildRun run;
    std::filesystem::create_directories(run.root() / kWholeNumberDisk);
    Folder disk(run.root() / kWholeNumberDisk);
    prepareDisk(disk, kWholeNumberDisk);
    writeSoundFlag(disk, sound);
    run.child.lead_in = {"-", "2", "1"};
    run.child.plan = [](int, int asked, const test::ReadProblem&) {
      return asked == 0 ? Move::Wrong : Move::Right;
    };
    run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
    EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
    EXPECT_EQ(run.child.counts.wrongs, 1);
    EXPECT_EQ(run.child.beeps, sound != 0 ? 2 : 0);
  }
}

// The mark under the place of the answer must stand out from the box it is drawn in, whatever the
// screen's background and palette make of its colour.
TEST(ProblemsActivity, TheAnswerCursorCanBeSeen) {
  for (const bool colour : {true, false}) {
    calc::test::HeadlessRun run("key +\nkey 2\nkey 1\nwait 0.1\n");
    prepareDisk(run.disk(), kWholeNumberDisk);
    run.disk().write("MESS", padField("ANNA", 41));
    if (!colour) run.disk().write("CALCULIA.BAT", "echo off\r\n");
    EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
    const Frame& frame = run.machine().frame();
    const auto rgb = [&](int x, int y) {
      return frame.pixels[static_cast<std::size_t>(y * 320 + x)];
    };
    // The answer's right cell is at x = 250; the mark is 13 and 14 pixels below the top, y = 80.
    const std::uint32_t box = rgb(290, 160);
    for (const int x : {255, 260, 264}) {
      EXPECT_NE(rgb(x, 93), box) << "colour mode " << colour << " x " << x;
      EXPECT_NE(rgb(x, 94), box) << "colour mode " << colour << " x " << x;
    }
    EXPECT_EQ(rgb(254, 93), box);
  }
}

}  // namespace
}  // namespace calc
