#include <gtest/gtest.h>

#include "shared/data_files.h"
#include "support/golden.h"
#include "support/headless_run.h"

namespace calc {
namespace {

using calc::test::HeadlessRun;

// A per-fact file in which only `i` op `j` was ever missed, so that fact is the one drawn.
void onlyMissed(HeadlessRun& run, Operation op, int i, int j) {
  FactStats stats;
  stats.level = 9;
  stats.miss[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 1;
  writeFactStats(run.disk(), op, stats);
}

// Runs the disk on keys until the script ends, the screen as the last wait left it.
const Frame& frameAfter(HeadlessRun& run) {
  run.disk().write("MESS", padField("ANNA", 41));
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
  return run.machine().frame();
}

TEST(PlayhubPictures, OperationMenu) {
  HeadlessRun run("");
  EXPECT_TRUE(test::matchesGolden(frameAfter(run), "playhub_operation_menu"));
}

TEST(PlayhubPictures, AProblemInBigDigits) {
  HeadlessRun run("key X\nkey 2\nkey 1\nkey 4\n");
  onlyMissed(run, Operation::Multiply, 7, 8);
  EXPECT_TRUE(test::matchesGolden(frameAfter(run), "playhub_problem"));
}

TEST(PlayhubPictures, TheRaceTrack) {
  HeadlessRun run("key +\nkey 5\nkey a\nkey SPACE\nwait 12\nkey 1\n");
  onlyMissed(run, Operation::Add, 6, 9);
  EXPECT_TRUE(test::matchesGolden(frameAfter(run), "playhub_race_track"));
}

}  // namespace
}  // namespace calc
