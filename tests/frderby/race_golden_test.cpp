#include <gtest/gtest.h>

#include "frderby/race_child.h"
#include "support/golden.h"

namespace calc {
namespace {

// The track with the student's car two fifths of the way and a fraction problem of adding
// with different denominators half answered.
TEST(FractionRacePicture, TheTrackWithAFractionProblem) {
  test::race::RaceChild child(9, " 5", " 1", 3);
  child.picture_after = 2;
  child.run();
  EXPECT_TRUE(test::matchesGolden(child.picture, "frderby_race_track"));
}

}  // namespace
}  // namespace calc
