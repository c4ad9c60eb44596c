#include <gtest/gtest.h>

#include "parents/fact_mastery.h"
#include "parents/parents_harness.h"
#include "shared/data_files.h"
#include "support/golden.h"

namespace calc {
namespace {

using parents::Mastery;
using parents::masteryOf;
using test::kEsc;
using test::ParentsRun;

// A new disk's pair is (0, 1): that miss is no answer.
TEST(FactMastery, FromTheCounts) {
  struct Case {
    double rights;
    double misses;
    Mastery mastery;
  };
  for (const Case& c : {Case{0, 0, Mastery::NeverAsked}, Case{0, 1, Mastery::NeverAsked},
                        Case{1, 1, Mastery::MostlyRight}, Case{2, 1, Mastery::MostlyRight},
                        Case{3, 2, Mastery::MostlyRight}, Case{4, 2, Mastery::MostlyRight},
                        Case{2, 2, Mastery::OftenMissed}, Case{0, 2, Mastery::OftenMissed},
                        Case{1, 3, Mastery::OftenMissed}, Case{5, 0, Mastery::MostlyRight}}) {
    EXPECT_EQ(masteryOf(c.rights, c.misses), c.mastery) << c.rights << " " << c.misses;
  }
}

// The centre pixel of the grid cell of fact (i, j).
std::uint32_t cellPixel(const Frame& frame, int i, int j) {
  return frame.pixels[static_cast<std::size_t>((24 + 16 * i + 8) * 320 + 24 + 16 * j + 8)];
}

// A session of 50 problems on a new disk, 45 right at the first try: 27 facts asked, 22 of them
// never missed, 5 missed once and then answered right.
TEST(MasteryPicture, ASessionMostlyRightShowsGreen) {
  ParentsRun run;
  FactStats stats = newFactStats();
  for (int fact = 0; fact < 27; ++fact) {
    const auto i = static_cast<std::size_t>(fact / 10);
    const auto j = static_cast<std::size_t>(fact % 10);
    stats.right[i][j] += fact < 18 ? 2 : 1;
    if (fact >= 22) stats.miss[i][j] += 1;
  }
  writeFactStats(run.disk(), Operation::Add, stats);
  Frame picture;
  run.type("m").then([&](Machine& m) { picture = m.frame(); }).look();
  run.run();
  const std::uint32_t green = paletteRgb(10);
  const std::uint32_t red = paletteRgb(12);
  const std::uint32_t grey = paletteRgb(8);
  for (int fact = 0; fact < 100; ++fact) {
    const std::uint32_t expected = fact < 22 ? green : fact < 27 ? red : grey;
    EXPECT_EQ(cellPixel(picture, fact / 10, fact % 10), expected) << fact;
  }
  EXPECT_TRUE(run.screens[0].has("DOWN: FIRST"));
}

TEST(MasteryPicture, TheLegendTellsWhichNumberIsTheRow) {
  for (const auto& [key, line] : {std::pair{"-", "TAKEN AWAY"}, std::pair{"/", "DOWN: DIVISOR"},
                                  std::pair{"x", "SECOND NUMBER"}}) {
    ParentsRun run;
    run.type("m").type(key).look();
    run.run();
    EXPECT_TRUE(run.screens[0].has(line)) << key;
    EXPECT_TRUE(run.screens[0].has("ACROSS")) << key;
  }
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
  // Division by 0 is no fact: its row stays the background, without the cells' lines.
  const Frame& frame = run.machine().frame();
  EXPECT_EQ(frame.pixels[static_cast<std::size_t>(24 * 320 + 24)], paletteRgb(8));
  EXPECT_EQ(cellPixel(frame, 1, 1), paletteRgb(10));
}

}  // namespace
}  // namespace calc
