#include <gtest/gtest.h>

#include <random>

#include "frlesson/answer_field.h"
#include "frlesson/grid.h"
#include "frlesson/lesson_child.h"
#include "frlesson/messages.h"
#include "shared/fractions/messages.h"
#include "shared/fractions/problems.h"
#include "support/golden.h"

namespace calc {
namespace {

using test::lesson::LessonChild;

// Whether anything of colour `colour` is drawn in the character box of a cell.
bool drawnIn(Machine& m, int cell, int colour, int top_offset = -19, int bottom_offset = 0) {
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
 protected:
  LessonChild child{3, false, 1};
  frlesson::Lesson lesson{child.machine(), child.block()};
  frlesson::Grid grid{lesson};

  void SetUp() override { child.machine().graphicsScreen(); }
};

TEST_F(LayoutTest, CellsAndTheirWidths) {
  EXPECT_EQ(frlesson::cellX(1), 4);
  EXPECT_EQ(frlesson::cellY(1), 36);
  EXPECT_EQ(frlesson::cellX(49), 4);
  EXPECT_EQ(frlesson::cellY(49), 164);
  EXPECT_EQ(frlesson::cellX(12), 290);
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

TEST_F(LayoutTest, ADenominatorLineCopiedUnderANewBar) {
  Machine& m = child.machine();
  grid.drawText(54, "5/8", 3);
  grid.run("#54D-57");
  EXPECT_EQ(grid.current(), 57);
  const int x54 = frlesson::cellX(54);
  const int x57 = frlesson::cellX(57);
  const int y = frlesson::cellY(57);
  EXPECT_EQ(m.point(x57 + 5, y - 3), 3);  // the bar
  // The lower line is the same picture in both cells; nothing stands above the new bar.
  for (int dy = 0; dy < 11; ++dy) {
    for (int dx = 0; dx < 24; ++dx) {
      ASSERT_EQ(m.point(x57 + dx, y + dy), m.point(x54 + dx, y + dy)) << dx << "," << dy;
    }
  }
  EXPECT_FALSE(drawnIn(m, 57, 3, -19, -6));
}

TEST_F(LayoutTest, TheRepeatBarStandsOverTheDigitTypedLast) {
  Machine& m = child.machine();
  grid.drawText(13, "0.3_", 1);
  const int x = frlesson::cellX(15);
  const int y = frlesson::cellY(15);
  EXPECT_EQ(m.point(x + 10, y - 22), 1);
  EXPECT_NE(m.point(frlesson::cellX(14) + 10, y - 22), 1);
}

TEST(AnswerField, WhatMayBeTypedFollowsTheExpectedShape) {
  struct Case {
    const char* typed;
    char c;
    const char* expected;
    bool allowed;
  };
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

TEST(AnswerField, EveryAnswerAndStepCanBeTypedInItsField) {
  constexpr std::array<std::int16_t, 7> kTerminating = {0, 2, 4, 5, 8, 10, 20};
  std::minstd_rand engine(3);
  const LessonRandom random(
      [&engine] { return std::uniform_real_distribution<double>(0, 1)(engine); });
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
      const std::size_t width = p.answer.find_first_of("%.") != std::string::npos ? 6
                                : p.type == 11                                    ? 10
                                                                                  : 8;
      EXPECT_LE(p.answer.size(), width) << topic << ": " << p.answer;
      for (const Step& s : p.steps)
        EXPECT_TRUE(typeable(s.expected)) << topic << ": " << s.expected;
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
  EXPECT_EQ(lines[0], "DON'T FORGET TO CANCEL");
  EXPECT_EQ(lines[1], "THE COMMON, Tovi.");
  EXPECT_EQ(feedbackLines("VERY GOOD, Tovi!").size(), 1u);
}

TEST(Lesson, ThreeWrongTriesShowTheProblemAsAGuidedExample) {
  LessonChild child(3, false, 21);
  child.wrong_answers_to_give = 3;
  child.wrong_tries_per_problem = 3;
  child.run();
  EXPECT_EQ(child.wrong_answers_given, 3);
  EXPECT_EQ(child.completed, 1);  // the one guided example
  EXPECT_EQ(child.count("TRY AGAIN"), 0);
  EXPECT_EQ(child.questions, 1);
  EXPECT_EQ(child.count("VERY GOOD"), 9);
  const NodeCounts counts = readResults(child.disk(), "Tovi")[21];
  EXPECT_EQ(counts.correct, 9);
  EXPECT_EQ(counts.wrong, 1);
}

}  // namespace
}  // namespace calc
