/*
 * Checks the lesson's layout by reading pixels back from a drawn screen, then the rules for typed
 * answers, the message texts and one whole lesson. The fixture tests draw through the grid, which
 * remembers a current cell, so the order of the run calls decides where a relative code lands.
 * Where a field is tested its keys are pushed first, because readField takes them from the queue
 * up to Return.
 */
#include <gtest/gtest.h>

#include <random>

#include "frlesson/answer_field.h"
#include "frlesson/grid.h"
#include "frlesson/lesson_child.h"
#include "frlesson/messages.h"
#include "platform/keys.h"
#include "shared/fractions/messages.h"
#include "shared/fractions/problems.h"
#include "support/golden.h"

namespace calc {
namespace {

using test::lesson::LessonChild;

// Whether anything of colour `colour` is drawn in the character box of a cell.
bool drawnIn(Machine& m, int cell, int colour, int top_offset = -19, int bottom_offset = 0) {
  // The box is 24 pixels wide while cells stand 26 apart, so it stops short of the next cell.
  // Offsets of -4 to -2 pick out a fraction's bar and 0 to 11 what stands under it.
  const int x = frlesson::cellX(cell);
  const int y = frlesson::cellY(cell);
  for (int py = y + top_offset; py <= y + bottom_offset; ++py) {
    for (int px = x; px < x + 24; ++px) {
      if (m.point(px, py) == colour) return true;
    }
  }
  return false;
}

class LayoutTest : public ::testing::Test {
 public:
  LessonChild child{3, false, 1};
  frlesson::Lesson lesson{child.machine(), child.block()};
  frlesson::Grid grid{lesson};

  void SetUp() override { child.machine().graphicsScreen(); }
};

TEST_F(LayoutTest, CellsAndTheirWidths) {
  // A row holds 12 cells, 26 pixels apart, and rows are 32 apart: cell 12 lies at 4 + 11 * 26 =
  // 290 and cell 49, four rows down, at 36 + 4 * 32 = 164.
  EXPECT_EQ(frlesson::cellX(1), 4);
  EXPECT_EQ(frlesson::cellY(1), 36);
  EXPECT_EQ(frlesson::cellX(49), 4);
  EXPECT_EQ(frlesson::cellY(49), 164);
  EXPECT_EQ(frlesson::cellX(12), 290);
  // A fraction is as wide as its longer line with two digits to a cell, so 125/1000 takes 2; a
  // decimal takes a cell for each character, but the repeat mark adds none.
  EXPECT_EQ(frlesson::cellsOf("2 1/3"), 2);
  EXPECT_EQ(frlesson::cellsOf("13/24"), 1);
  EXPECT_EQ(frlesson::cellsOf("125/1000"), 2);
  EXPECT_EQ(frlesson::cellsOf("0.75"), 4);
  EXPECT_EQ(frlesson::cellsOf("75%"), 3);
  EXPECT_EQ(frlesson::cellsOf("0.3_"), 3);
}

TEST_F(LayoutTest, ASignSomeCellsOnBecomesTheCurrentCell) {
  grid.setCurrent(30);
  grid.run("c=--2");
  EXPECT_EQ(grid.current(), 32);
  EXPECT_TRUE(drawnIn(child.machine(), 32, 3));
  EXPECT_FALSE(drawnIn(child.machine(), 31, 3));
}

TEST_F(LayoutTest, ANumeratorDrawnAfreshInItsTargetCell) {
  grid.drawProblem({"7/3", "=", ""});
  grid.run("1N-49");
  EXPECT_EQ(grid.current(), 49);
  // The 7 in big characters at x 4, baseline 164.
  EXPECT_TRUE(drawnIn(child.machine(), 49, 3));
  EXPECT_FALSE(drawnIn(child.machine(), 50, 3));
  grid.run("c/--1");
  grid.run("1D--1");
  EXPECT_EQ(grid.current(), 51);
  EXPECT_TRUE(drawnIn(child.machine(), 51, 3));
}

// Lines copied alone change sides of the new bar: the fraction comes out inverted.
TEST_F(LayoutTest, LinesCopiedAloneInvertTheFraction) {
  Machine& m = child.machine();
  grid.drawText(54, "5/8", 3);
  grid.run("#54D-57");
  EXPECT_EQ(grid.current(), 57);
  grid.run("#54N-57");
  const int x54 = frlesson::cellX(54);
  const int x57 = frlesson::cellX(57);
  const int y = frlesson::cellY(57);
  EXPECT_EQ(m.point(x57 + 5, y - 3), 3);  // the bar
  // The 8 is found 18 rows higher than in the source and, in the second loop, the 5 is found 17
  // rows lower, which puts them on opposite sides of the bar.
  for (int dx = 0; dx < 24; ++dx) {
    for (int k = 0; k < 12; ++k) {  // 8 over the bar
      ASSERT_EQ(m.point(x57 + dx, y - 19 + k), m.point(x54 + dx, y - 1 + k)) << dx << "," << k;
    }
    for (int k = 1; k < 14; ++k) {  // 5 under it
      ASSERT_EQ(m.point(x57 + dx, y - 2 + k), m.point(x54 + dx, y - 19 + k)) << dx << "," << k;
    }
  }
}

TEST_F(LayoutTest, TheRepeatBarStandsOverTheDigitTypedLast) {
  Machine& m = child.machine();
  grid.drawText(13, "0.3_", 1);
  // The text fills cells 13 to 15, as the mark has no cell of its own; its bar is looked for 21
  // rows above the baseline, over the 3 and not over the point in cell 14.
  const int x = frlesson::cellX(15);
  const int y = frlesson::cellY(15);
  EXPECT_EQ(m.point(x + 10, y - 21), 1);
  EXPECT_NE(m.point(frlesson::cellX(14) + 10, y - 21), 1);
}

// The division item is the division sign (its dots above and below the line), never a bar.
TEST_F(LayoutTest, TheDivisionItemIsTheDivisionSign) {
  Machine& m = child.machine();
  grid.drawProblem({"2/7", "/", "1/3"});
  const int x = frlesson::cellX(2);
  const int y = frlesson::cellY(2);
  int drawn = 0;
  for (int py = y - 19; py <= y; ++py) {
    for (int px = x; px < x + 24; ++px) drawn += m.point(px, py) == 3 ? 1 : 0;
  }
  EXPECT_GT(drawn, 20);
  // No fraction bar there: the row the bars take is not filled across the cell.
  int bar = 0;
  for (int px = x - 2; px <= x + 18; ++px) bar += m.point(px, y - 3) == 3 ? 1 : 0;
  EXPECT_LT(bar, 15);
  EXPECT_EQ(frlesson::cellsOf("/"), 1);
}

// A field wipes only its own cells: the frame line over row 1, a sign beside it and a line
// drawn just under a one-line field stay.
TEST_F(LayoutTest, AFieldWipesNothingBesideIt) {
  Machine& m = child.machine();
  grid.drawProblem({"7/3", "=", ""});
  grid.run("c=-15");
  m.line(0, frlesson::cellY(13) + 6, 319, frlesson::cellY(13) + 6, 3);
  // The keys type 42, take both digits back and type 7, so cells 13 and 14 are wiped while the
  // sign stands right beside them in 15. The field returns what was typed, even though 12 is
  // expected.
  m.pushKey("4");
  m.pushKey("2");
  m.pushKey(keys::kBackspace);
  m.pushKey(keys::kBackspace);
  m.pushKey("7");
  m.pushKey(keys::kReturn);
  EXPECT_EQ(frlesson::readField(lesson, grid, 13, 2, "12"), "7");
  EXPECT_EQ(m.point(100, 48), 2);
  EXPECT_EQ(m.point(100, frlesson::cellY(13) + 6), 3);
  EXPECT_TRUE(drawnIn(m, 15, 3));
}

// Where a fraction is expected, the digits before its "/" stand over its bar as they are
// typed: a long numerator near the row's end never runs on into the next row.
TEST_F(LayoutTest, ANumeratorGrowsOverItsBarAtTheRowsEnd) {
  Machine& m = child.machine();
  grid.drawProblem({"0.375", "=", ""});
  for (const char c : std::string("375")) m.pushKey(std::string(1, c));
  m.pushKey(keys::kReturn);
  // Cell 23 is the last but one of its row, so three digits side by side would run into cell 25,
  // the first of the next row. Over a bar they fit in cells 23 and 24.
  EXPECT_EQ(frlesson::readField(lesson, grid, 23, 8, "375/1000"), "375");
  EXPECT_TRUE(drawnIn(m, 23, 3, -4, -2));  // the bar
  EXPECT_FALSE(drawnIn(m, 23, 3, 0, 11));  // nothing under it yet
  EXPECT_FALSE(drawnIn(m, 25, 1, -19, 11) || drawnIn(m, 25, 3, -19, 11));
  for (const char c : std::string("375/1000")) m.pushKey(std::string(1, c));
  m.pushKey(keys::kReturn);
  EXPECT_EQ(frlesson::readField(lesson, grid, 23, 8, "375/1000"), "375/1000");
  EXPECT_TRUE(drawnIn(m, 23, 3, 0, 11));
  EXPECT_FALSE(drawnIn(m, 25, 1, -19, 11) || drawnIn(m, 25, 3, -19, 11));
  // A mixed number's whole part is a big digit until its blank.
  m.pushKey("2");
  m.pushKey(keys::kReturn);
  EXPECT_EQ(frlesson::readField(lesson, grid, 37, 5, "2 3/5"), "2");
  EXPECT_FALSE(drawnIn(m, 37, 3, -4, -2));
}

// A mixed number's item holds a blank cell first: "U" copies its whole part, "F" its fraction
// and " " both; "N" and "D" draw its fraction's lines afresh.
TEST_F(LayoutTest, PartsOfAMixedNumber) {
  Machine& m = child.machine();
  grid.drawProblem({"2 3/5", "=", ""});
  // The item takes a blank cell 1, the whole part in 2 and the fraction in 3, so the equals sign
  // comes in 4.
  EXPECT_EQ(grid.itemCell(2), 4);
  EXPECT_FALSE(drawnIn(m, 1, 3, -19, 11));
  const auto same = [&m](int from, int to) {
    for (int dy = -19; dy <= 10; ++dy) {
      for (int dx = 0; dx < 24; ++dx) {
        const int a = m.point(frlesson::cellX(from) + dx, frlesson::cellY(from) + dy);
        const int b = m.point(frlesson::cellX(to) + dx, frlesson::cellY(to) + dy);
        if (a != b) return false;
      }
    }
    return true;
  };
  grid.run("1U-25");
  EXPECT_TRUE(same(2, 25));
  EXPECT_EQ(grid.current(), 25);
  grid.run("1F-28");
  EXPECT_TRUE(drawnIn(m, 28, 3, -4, -2));  // the fraction's bar
  grid.run("1 -37");
  EXPECT_TRUE(same(2, 37));
  EXPECT_EQ(grid.current(), 38);
  grid.run("1N-49");
  grid.run("1D-51");
  EXPECT_TRUE(drawnIn(m, 49, 3));
  EXPECT_TRUE(drawnIn(m, 51, 3));
  EXPECT_EQ(grid.current(), 51);
}

// Two digits over and under a bar stand within it.
TEST_F(LayoutTest, TwoDigitLinesStayWithinTheirBar) {
  Machine& m = child.machine();
  grid.drawText(13, "31/63", 3);
  const int x = frlesson::cellX(13);
  const int y = frlesson::cellY(13);
  int left = 320, right = -1;
  for (int py = y - 19; py <= y + 11; ++py) {
    // The bar's own rows are left out so that left and right measure the digits alone; the bar
    // must then reach one pixel beyond them on the left and at least as far on the right.
    if (py >= y - 4 && py <= y - 2) continue;
    for (int px = x - 4; px < x + 30; ++px) {
      if (m.point(px, py) != 0) {
        left = std::min(left, px);
        right = std::max(right, px);
      }
    }
  }
  EXPECT_EQ(m.point(left - 1, y - 3), 3);
  EXPECT_EQ(m.point(right, y - 3), 3);
  EXPECT_EQ(m.point(x + 24, y - 3), 0);  // a gap before the next cell's bar
}

TEST(AnswerField, StepsByValueTakeEveryFormOfTheValue) {
  EXPECT_TRUE(frlesson::sameNumber("2/4", "1/2"));
  EXPECT_TRUE(frlesson::sameNumber("5/4", "1 1/4"));
  EXPECT_TRUE(frlesson::sameNumber("0.50", "0.5"));
  EXPECT_TRUE(frlesson::sameNumber(".5", "1/2"));
  EXPECT_TRUE(frlesson::sameNumber("1", "4/4"));
  EXPECT_FALSE(frlesson::sameNumber("3/4", "1/2"));
  EXPECT_FALSE(frlesson::sameNumber("1/0", "1/0"));
  EXPECT_FALSE(frlesson::sameNumber("", "0"));
  EXPECT_FALSE(frlesson::sameNumber("1 /2", "1/2"));
  EXPECT_FALSE(frlesson::sameNumber("99999999999/1", "1"));
}

TEST(AnswerField, WhatMayBeTypedFollowsTheExpectedShape) {
  struct Case {
    const char* typed;
    char c;
    const char* expected;
    bool allowed;
  };
  // The expected answer decides which signs are open: a slash needs a digit before it and comes
  // once, a plus is taken where a mixed number's blank is, and no digit follows a percent sign.
  const Case cases[] = {
      {"", '7', "3/4", true},     {"", '/', "3/4", false},      {"3", '/', "3/4", true},
      {"3/", '/', "3/4", false},  {"3", '/', "12", false},      {"2", ' ', "2 1/3", true},
      {"", ' ', "2 1/3", false},  {"2 1", ' ', "2 1/3", false}, {"2", '+', "2 1/3", true},
      {"2", ' ', "7/3", false},   {"", '.', "0.75", true},      {"0.", '.', "0.75", false},
      {"", '.', "3/4", false},    {"75", '%', "75%", true},     {"", '%', "75%", false},
      {"75%", '1', "75%", false}, {"0.3", '_', "0.3_", true},   {"0.3", '_', "0.75", false},
      {"", 'a', "3/4", false},    {"", '-', "3/4", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(allowedNext(c.typed, c.c, c.expected), c.allowed)
        << "'" << c.typed << "' + '" << c.c << "' for " << c.expected;
  }
}

TEST(AnswerField, EveryAnswerCanBeTypedInItsField) {
  constexpr std::array<std::int16_t, 7> kTerminating = {0, 2, 4, 5, 8, 10, 20};
  std::minstd_rand engine(3);
  const LessonRandom random(
      [&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); });
  // Plays the text in key by key, with the text itself as the expected answer: for 3/4 it asks for
  // 3 after nothing, / after 3 and 4 after 3/.
  const auto typeable = [](const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (!allowedNext(text.substr(0, i), text[i], text)) return false;
    }
    return true;
  };
  for (int topic = 1; topic <= 28; ++topic) {
    if (topic == 16 || topic == 17 || topic == 24) continue;
    for (int i = 0; i < 300; ++i) {
      const FractionProblem p = makeProblem(topic, random, kTerminating);
      EXPECT_TRUE(typeable(p.answer)) << topic << ": " << p.answer;
      // The answer's own characters are looked at first, so a decimal or percent gets 6 places
      // whatever its type; only then does a fraction made from a decimal get 10, and the rest 8.
      const std::size_t width = p.answer.find_first_of("%.") != std::string::npos ? 6
                                : p.type == WorkedType::DecimalToFraction         ? 10
                                                                                  : 8;
      EXPECT_LE(p.answer.size(), width) << topic << ": " << p.answer;
    }
  }
}

TEST(Messages, PlaceholdersNameAndEnding) {
  LessonChild child(3, false, 1);
  const FractionCarryBlock& block = child.block();
  EXPECT_EQ(feedbackText(block, 3, {7, 3, 0}, block.studentName),
            "REMEMBER TO DIVIDE 7 BY 3, Tovi.");
  EXPECT_EQ(feedbackText(block, 1, {}, block.studentName), "VERY GOOD, Tovi!");
  EXPECT_EQ(feedbackText(block, 6, {}, block.studentName), "YES, BUT REDUCE AS WELL, Tovi.");
  // The numbers are placed by position and not in the order they are given: 2, 1, 3 reads as 2 X 3
  // with the 1 last. The name goes in before the closing mark, which is kept.
  EXPECT_EQ(feedbackText(block, 5, {2, 1, 3}, block.studentName),
            "FIRST MULTIPLY 2 X 3 BEFORE ADDING 1, Tovi.");
  EXPECT_EQ(feedbackText(block, 16, {3, 4, 0}, block.studentName),
            "INVERT 3 / 4, AND THEN MULTIPLY, Tovi.");
}

TEST(Messages, LongTextsOnTwoLinesSplitNearTheMiddle) {
  const std::string forty = "DON'T FORGET TO CANCEL THE COMMON, Tovi.";
  ASSERT_EQ(forty.size(), 40u);
  const auto lines = feedbackLines(forty);
  ASSERT_EQ(lines.size(), 2u);
  // The blank at 22 is nearer the middle of 40 than the one at 15, and it is dropped at the split:
  // 22 + 1 + 17 = 40.
  EXPECT_EQ(lines[0], "DON'T FORGET TO CANCEL");
  EXPECT_EQ(lines[1], "THE COMMON, Tovi.");
  EXPECT_EQ(feedbackLines("VERY GOOD, Tovi!").size(), 1u);
}

TEST(Lesson, ThreeWrongTriesShowTheProblemAsAGuidedExample) {
  LessonChild child(3, false, 21);
  child.wrong_answers_to_give = 3;
  // All three wrong tries go to one problem; with the default of one try a problem they would be
  // spread over several and the guided example would not come.
  child.wrong_tries_per_problem = 3;
  child.run();
  EXPECT_EQ(child.wrong_answers_given, 3);
  EXPECT_EQ(child.completed, 1);  // the one guided example
  EXPECT_EQ(child.count("TRY AGAIN"), 0);
  EXPECT_EQ(child.questions, 1);
  EXPECT_EQ(child.count("VERY GOOD"), 9);
  // The counts are read back from the disk, not from the running lesson. The problem missed three
  // times counts once, so 9 right and 1 wrong make 10.
  const NodeCounts counts = readResults(child.disk(), "Tovi")[21];
  EXPECT_EQ(counts.correct, 9);
  EXPECT_EQ(counts.wrong, 1);
}

}  // namespace
}  // namespace calc
