#include <gtest/gtest.h>

#include "parents/fact_mastery.h"
#include "parents/parents_harness.h"
#include "shared/data_files.h"
#include "shared/history_file.h"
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

// A HISTORY.CSV of one line per entry: the topic and its facts field.
std::string historyOf(const std::vector<std::pair<std::string, std::string>>& lines) {
  std::string text = std::string(kHistoryHeader) + "\r\n";
  for (const auto& [topic, facts] : lines) {
    int answers = 0;
    for (const char c : facts) answers += c == 'R' || c == 'M';
    HistoryLine line;
    line.date = Date{2026, 1, 5};
    line.time = "16:00:00";
    line.program = "FUNPACK1";
    line.activity = "ALL FACTS";
    line.topic = topic;
    line.level = 9;
    line.problems = answers;
    line.facts = facts;
    text += historyRow(line);
  }
  return text;
}

std::string cellText(int fact, const std::string& answers) {
  return std::string(1, static_cast<char>('0' + fact / 10)) + static_cast<char>('0' + fact % 10) +
         ":" + answers;
}

// A week of first tries on a new disk (whose per-fact files know nothing of them): 18 facts right
// three times, 4 right once, 5 missed once of two, the rest never asked.
TEST(MasteryPicture, TheFirstTriesOfTheHistoryColourTheFacts) {
  ParentsRun run;
  std::string facts;
  for (int fact = 0; fact < 27; ++fact) {
    facts += (facts.empty() ? "" : " ") + cellText(fact, fact < 18   ? "RRR"
                                                         : fact < 22 ? "R"
                                                                     : "MR");
  }
  ASSERT_TRUE(run.disk().write("HISTORY.CSV", historyOf({{"+", facts}})));
  Frame picture;
  run.type("m").then([&](Machine& m) { picture = m.frame(); }).look();
  run.run();
  const std::uint32_t green = paletteRgb(10);
  const std::uint32_t yellow = paletteRgb(14);
  const std::uint32_t red = paletteRgb(12);
  const std::uint32_t grey = paletteRgb(8);
  for (int fact = 0; fact < 100; ++fact) {
    const std::uint32_t expected = fact < 18 ? green : fact < 22 ? yellow : fact < 27 ? red : grey;
    EXPECT_EQ(cellPixel(picture, fact / 10, fact % 10), expected) << fact;
  }
  EXPECT_TRUE(run.screens[0].has("DOWN: FIRST"));
  EXPECT_TRUE(run.screens[0].has("18 MASTERED"));
  EXPECT_TRUE(run.screens[0].has("MASTERED: LAST 3 FIRST TRIES RIGHT"));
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

// The diagonal mastered, facts that make 9 often missed, a corner never asked, the rest
// learning; a mastered fact missed at last is no longer mastered.
std::string handMadeHistory(const std::string& topic) {
  std::string facts;
  for (int fact = 0; fact < 100; ++fact) {
    const int i = fact / 10;
    const int j = fact % 10;
    const char* answers = i == j ? "RRRRR" : i + j == 9 ? "RMMM" : i < 3 && j < 5 ? "" : "RRRM";
    if (*answers != 0) facts += (facts.empty() ? "" : " ") + cellText(fact, answers);
  }
  return historyOf({{topic, facts}});
}

TEST(MasteryPicture, ColoursEachFactAndChangesNothing) {
  ParentsRun run;
  run.disk().write("HISTORY.CSV", handMadeHistory("+"));
  const std::string all100 = run.bytes("ALL100.DAT");
  const std::string plusdat = run.bytes("Plusdat");
  run.trace.clear();
  Frame picture;
  run.type("m").then([&](Machine& m) { picture = m.frame(); }).look().type("z").key(kEsc).look();
  run.run();
  EXPECT_TRUE(test::matchesGolden(picture, "parents_mastery_picture"));
  ASSERT_EQ(run.screens.size(), 2u);
  for (const char* text :
       {"MASTERY PICTURE OF + FACTS", "NEVER ASKED", "LEARNING", "OFTEN MISSED", "10 MASTERED"}) {
    EXPECT_TRUE(run.screens[0].has(text)) << text;
  }
  EXPECT_TRUE(run.screens[1].has("M. MASTERY PICTURE (EXTRA)"));  // back at the menu
  EXPECT_EQ(run.bytes("HISTORY.CSV"), handMadeHistory("+"));
  EXPECT_EQ(run.bytes("Plusdat"), plusdat);
  EXPECT_EQ(run.bytes("ALL100.DAT"), all100);
  bool wrote = false;
  for (const std::string& line : run.trace) wrote = wrote || line.rfind("@write", 0) == 0;
  EXPECT_FALSE(wrote);
}

TEST(MasteryPicture, OtherSignsShowTheirOwnLines) {
  ParentsRun run;
  run.disk().write("HISTORY.CSV", handMadeHistory("/"));
  run.type("M?").look();
  run.run();
  EXPECT_TRUE(run.screens[0].has("MASTERY PICTURE OF / FACTS"));
  // Division by 0 is no fact: its row stays the background, without the cells' lines.
  const Frame& frame = run.machine().frame();
  EXPECT_EQ(frame.pixels[static_cast<std::size_t>(24 * 320 + 24)], paletteRgb(8));
  EXPECT_EQ(cellPixel(frame, 1, 1), paletteRgb(10));
  EXPECT_EQ(cellPixel(frame, 1, 5), paletteRgb(14));
  EXPECT_TRUE(run.screens[0].has("9 MASTERED"));
}

}  // namespace
}  // namespace calc
