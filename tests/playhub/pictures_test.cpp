#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/headless_run.h"

namespace calc {
namespace {

using calc::testing::HeadlessRun;

// Runs the disk on keys until the script ends, the screen as the last wait left it.
const Frame& frameAfter(HeadlessRun& run) {
  run.disk().write("MESS", padField("ANNA", 41));
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
  return run.machine().frame();
}

TEST(PlayhubPictures, OperationMenu) {
  HeadlessRun run("", "09:00:00");
  EXPECT_TRUE(test::matchesGolden(frameAfter(run), "playhub_operation_menu"));
}

TEST(PlayhubPictures, AProblemInBigDigits) {
  HeadlessRun run("key X\nkey 2\nkey 1\nkey 4\n", "09:00:00");
  EXPECT_TRUE(test::matchesGolden(frameAfter(run), "playhub_problem"));
}

TEST(PlayhubPictures, TheRaceTrack) {
  HeadlessRun run("key +\nkey 5\nkey a\nkey SPACE\nwait 12\nkey 1\n", "09:00:00");
  EXPECT_TRUE(test::matchesGolden(frameAfter(run), "playhub_race_track"));
}

}  // namespace
}  // namespace calc
