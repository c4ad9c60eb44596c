// The frame pacer and the schedule of waits shared by the window and the page, on made-up
// clock readings.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/frame_pacer.h"
#include "platform/pass_schedule.h"

namespace calc {
namespace {

TEST(FramePacer, TheFirstFrameIsDueAtOnce) {
  const FramePacer pacer;
  EXPECT_TRUE(pacer.due(0.0));
  EXPECT_EQ(pacer.msUntilDue(0.0), 0);
}

TEST(FramePacer, AtMostSixtyFramesASecond) {
  FramePacer pacer;
  pacer.presented(1000.0);
  struct Case {
    double now_ms;
    bool due;
    std::int64_t ms_until;
  };
  const std::vector<Case> cases = {
      {1000.0, false, 17},  // 16.17 ms to go, rounded up
      {1010.0, false, 7},  {1016.1, false, 1},
      {1016.2, true, 0},  // half a millisecond early counts
      {1016.7, true, 0},   {1500.0, true, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pacer.due(c.now_ms), c.due) << c.now_ms;
    EXPECT_EQ(pacer.msUntilDue(c.now_ms), c.ms_until) << c.now_ms;
  }
  EXPECT_DOUBLE_EQ(pacer.nextFrameMs(), 1000.0 + 1000.0 / 60.0);
}

TEST(PassSchedule, WaitsFollowOnFromWhereTheLastWasDueToEnd) {
  PassSchedule schedule(100.0);
  EXPECT_DOUBLE_EQ(schedule.add(100.0, 20), 20.0);
  // The caller woke 5 ms late and spent 3 more: the next note is that much shorter.
  EXPECT_DOUBLE_EQ(schedule.add(128.0, 20), 12.0);
  EXPECT_DOUBLE_EQ(schedule.endMs(), 140.0);
  EXPECT_DOUBLE_EQ(schedule.add(140.0, -7), 0.0);  // a negative wait is none
}

TEST(PassSchedule, ARunFarBehindStartsAgainFromNow) {
  PassSchedule schedule(0.0);
  schedule.add(0.0, 10);
  // 50 ms behind: this wait is owed to the schedule and taken from the ones to come.
  EXPECT_DOUBLE_EQ(schedule.add(60.0, 10), -40.0);
  EXPECT_DOUBLE_EQ(schedule.endMs(), 20.0);
  EXPECT_DOUBLE_EQ(schedule.add(200.0, 10), 10.0);  // further: from now, without a rush
  EXPECT_DOUBLE_EQ(schedule.endMs(), 210.0);
}

// A wait for a key ends the run: the next note starts when it is played, however long the
// child took.
TEST(PassSchedule, ARestartOwesNothingToTheRunBefore) {
  PassSchedule schedule(0.0);
  schedule.add(0.0, 500);
  schedule.restart(30.0);
  EXPECT_DOUBLE_EQ(schedule.add(30.0, 20), 20.0);
  EXPECT_DOUBLE_EQ(schedule.endMs(), 50.0);
}

}  // namespace
}  // namespace calc
