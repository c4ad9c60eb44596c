#include <gtest/gtest.h>

#include <string>

#include "platform/disk_names.h"
#include "platform/files.h"
#include "playhub/answering_child.h"

namespace calc {
namespace {

using test::ChildRun;
using test::Move;
using test::sawText;

std::string timeFile(int first_record) {
  std::string text = " 5 " + test::fileNumber(first_record) + "\r\n";
  for (int level = 2; level <= 9; ++level) text += " 5  99 \r\n";
  return text;
}

void playTimeTest(ChildRun& run, const std::string& op) {
  run.child.lead_in = {op, "3"};
  run.child.replies.push_back({"DO YOU WANT TO STOP?", "Y"});
  run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
  run.child.slow_seconds = 2;
  run.child.watch = {"GOOD!!! NOW YOU ARE READY FOR YOUR", "YOU ARE WORKING ON THE"};
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
}

// A run without a miss whose slowest answer took 2 seconds beats the record of 99 and meets the
// goal of 5: the file is rewritten and the next level is announced.
TEST(TimeTest, ARunWithoutAMissSetsANewRecord) {
  ChildRun run;
  run.child.plan = [](int, int asked, const test::ReadProblem&) {
    return asked == 3 ? Move::Slow : Move::Right;
  };
  playTimeTest(run, "+");
  const Folder disk(run.root() / kWholeNumberDisk);
  EXPECT_EQ(disk.read("mathdat").value_or(""), timeFile(2));
  EXPECT_TRUE(sawText(run.child, "      YOU ARE WORKING ON THE 1'S."));
  EXPECT_TRUE(sawText(run.child, "        YOUR GOAL IS 5 SECONDS."));
  EXPECT_TRUE(sawText(run.child, "GOOD!!! NOW YOU ARE READY FOR YOUR 2'S."));
  // The table of the level just done.
  EXPECT_TRUE(sawText(run.child, " 1 + 0 =  1     0 SECONDS    RIGHT"));
  EXPECT_TRUE(sawText(run.child, " 1 + 9 = 10     0 SECONDS    RIGHT"));
  EXPECT_TRUE(sawText(run.child, "     2 SECONDS    RIGHT"));
  EXPECT_TRUE(sawText(run.child, "PRESS ANY KEY TO CONTINUE"));
}

// A run with a miss never changes the record; five runs without a new record bring the stop
// question.
TEST(TimeTest, RunsWithAMissKeepTheRecordAndFiveEndTheLoop) {
  ChildRun run;
  run.child.plan = [](int, int asked, const test::ReadProblem&) {
    return asked % 11 == 0 ? Move::Wrong : Move::Right;
  };
  playTimeTest(run, "/");
  const Folder disk(run.root() / kWholeNumberDisk);
  EXPECT_EQ(disk.read("DIVDAT").value_or(""), timeFile(99));
  int tables = 0;
  for (const std::string& screen : run.child.screens_seen) {
    if (screen.find("PRESS ANY KEY TO CONTINUE") != std::string::npos) {
      ++tables;
      // The fact missed in the run is not marked right (its "WRONG" lies under the bar).
      int rights = 0;
      for (auto at = screen.find("RIGHT"); at != std::string::npos;
           at = screen.find("RIGHT", at + 1)) {
        ++rights;
      }
      EXPECT_LT(rights, 10);
      EXPECT_NE(screen.find("  0 / 1 = 0"), std::string::npos);
      EXPECT_NE(screen.find("  9 / 1 = 9"), std::string::npos);
    }
  }
  EXPECT_EQ(tables, 5);
}

// "N" at the stop question gives one more run; "Y" then ends the test.
TEST(TimeTest, NoAtTheStopQuestionRunsOnceMore) {
  ChildRun run;
  int questions = 0;
  run.child.reply_first = [&questions](const std::string& screen) {
    if (screen.rfind("DO YOU WANT TO STOP?", 0) != 0) return std::string();
    return ++questions == 1 ? std::string("n") : std::string("y");
  };
  run.child.plan = [](int, int asked, const test::ReadProblem&) {
    return asked % 11 == 0 ? Move::Wrong : Move::Right;
  };
  playTimeTest(run, "X");
  int tables = 0;
  for (const std::string& screen : run.child.screens_seen) {
    tables += screen.find("PRESS ANY KEY TO CONTINUE") != std::string::npos;
  }
  EXPECT_EQ(questions, 2);
  EXPECT_EQ(tables, 6);
}

TEST(TimeTest, AGoalOfOneSecondIsOneSecond) {
  ChildRun run;
  std::string goals = " 1  99 \r\n";
  for (int level = 2; level <= 9; ++level) goals += " 5  99 \r\n";
  Folder(run.root() / kWholeNumberDisk).write("SUBDAT", goals);
  playTimeTest(run, "-");
  EXPECT_TRUE(sawText(run.child, "        YOUR GOAL IS 1 SECOND. "));
  EXPECT_TRUE(sawText(run.child, "  1 - 1 = 0     0 SECONDS    RIGHT"));
  EXPECT_TRUE(sawText(run.child, " 10 - 1 = 9"));
}

TEST(TimeTest, NoGoalLeftToMeet) {
  ChildRun run;
  std::string all_met;
  for (int level = 1; level <= 9; ++level) all_met += " 5  4 \r\n";
  std::filesystem::create_directories(run.root() / kWholeNumberDisk);
  Folder(run.root() / kWholeNumberDisk).write("multdat", all_met);
  run.child.lead_in = {"X", "3"};
  run.child.watch = {"YOU NEED TO SET NEW GOALS!!!"};
  run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
  EXPECT_TRUE(sawText(run.child, "YOU NEED TO SET NEW GOALS!!!"));
}

}  // namespace
}  // namespace calc
