#include <gtest/gtest.h>

#include "parents/fact_mastery.h"
#include "parents/parents_harness.h"
#include "support/golden.h"

namespace calc {
namespace {

using parents::Mastery;
using parents::masteryOf;
using test::kEsc;
using test::ParentsRun;

TEST(FactMastery, FromTheCounts) {
  EXPECT_EQ(masteryOf(0, 0), Mastery::NeverAsked);
  EXPECT_EQ(masteryOf(0, 1), Mastery::NeverAsked);  // the miss a new disk starts with
  EXPECT_EQ(masteryOf(3, 1), Mastery::MostlyRight);
  EXPECT_EQ(masteryOf(2, 1), Mastery::OftenMissed);
  EXPECT_EQ(masteryOf(0, 2), Mastery::OftenMissed);
  EXPECT_EQ(masteryOf(5, 0), Mastery::MostlyRight);
}

// The diagonal always right, facts that make 9 often missed, a corner never asked.
std::string handMadeFactFile() {
  std::string text = " 9 \r\n";
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 10; ++j) {
      const char* pair = i == j           ? " 5  0 "
                         : i + j == 9     ? " 1  3 "
                         : i < 3 && j < 5 ? " 0  1 "
                                          : " 4  1 ";
      text += std::string(pair) + "\r\n";
    }
  }
  return text;
}

TEST(MasteryPicture, ColoursEachFactAndChangesNothing) {
  ParentsRun run;
  run.disk().write("Plusdat", handMadeFactFile());
  const std::string all100 = run.bytes("ALL100.DAT");
  run.trace.clear();
  Frame picture;
  run.type("m").then([&](Machine& m) { picture = m.frame(); }).look().type("z").key(kEsc).look();
  run.run();
  EXPECT_TRUE(test::matchesGolden(picture, "parents_mastery_picture"));
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_TRUE(run.screens[0].has("MASTERY PICTURE OF + FACTS"));
  EXPECT_TRUE(run.screens[0].has("NEVER ASKED"));
  EXPECT_TRUE(run.screens[0].has("MOSTLY RIGHT"));
  EXPECT_TRUE(run.screens[0].has("OFTEN MISSED"));
  EXPECT_TRUE(run.screens[1].has("M. MASTERY PICTURE (EXTRA)"));  // back at the menu
  EXPECT_EQ(run.bytes("Plusdat"), handMadeFactFile());
  EXPECT_EQ(run.bytes("ALL100.DAT"), all100);
  bool wrote = false;
  for (const std::string& line : run.trace) wrote = wrote || line.rfind("@write", 0) == 0;
  EXPECT_FALSE(wrote);
}

TEST(MasteryPicture, OtherSignsShowTheirOwnFile) {
  ParentsRun run;
  run.disk().write("DIV.DAT", handMadeFactFile());
  run.type("M?").look();
  run.run();
  EXPECT_TRUE(run.screens[0].has("MASTERY PICTURE OF / FACTS"));
  // Division by 0 is no fact: its row stays the background.
  const Frame& frame = run.machine().frame();
  EXPECT_EQ(frame.pixels[static_cast<std::size_t>(30 * 320 + 30)], paletteRgb(0));
  EXPECT_NE(frame.pixels[static_cast<std::size_t>(46 * 320 + 46)], paletteRgb(0));
}

}  // namespace
}  // namespace calc
