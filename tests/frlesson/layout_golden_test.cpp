/*
 * Draws finished lesson screens and compares each with a golden picture kept under a name. The
 * fixture tests place texts and signs by hand through the grid, so they show the layout alone,
 * while the later tests run a real lesson and take a frame from it. Those lessons are seeded, so a
 * picture depends on the problem a seed brings as well as on the drawing code.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frlesson/grid.h"
#include "frlesson/lesson_child.h"
#include "frlesson/messages.h"
#include "platform/keys.h"
#include "support/golden.h"

namespace calc {
namespace {

using test::lesson::LessonChild;

// One worked example of each kind of layout, as far as its steps go, drawn on a fresh page.
class LayoutPicture : public ::testing::Test {
 public:
  // The order of these members matters: the lesson is built from the child's machine and block,
  // and the grid from the lesson.
  LessonChild child{3, true, 1};
  frlesson::Lesson lesson{child.machine(), child.block()};
  frlesson::Grid grid{lesson};

  void SetUp() override {
    child.machine().graphicsScreen();
    child.machine().graphicsColor(0, 1);
    child.machine().cls();
  }
  const Frame& frame() { return child.machine().frame(); }
};

TEST_F(LayoutPicture, AFractionWithItsBar) {
  grid.drawProblem({"7/3", "=", ""});
  // A code with one dash names its cell, one with two dashes counts on from the current cell: 49,
  // then 50, 51 and 53, which leaves 54 free for the text.
  for (const char* code : {"1N-49", "c/--1", "1D--1", "c=--2"}) grid.run(code);
  grid.drawText(54, "2", 1);
  grid.run("cR--4");
  grid.drawText(58, "1", 1);
  grid.drawText(4, "2 1/3", 1);
  frlesson::sentence(lesson, "7/3 is the same as 2 1/3");
  EXPECT_TRUE(test::matchesGolden(frame(), "frlesson_fraction_bar"));
}

TEST_F(LayoutPicture, AMixedNumber) {
  grid.drawProblem({"2 3/5", "=", ""});
  grid.run("1U-49");
  grid.run("c*--1");
  grid.run("1D--1");
  // The steps of 2 3/5 as they are worked: 2 times 5 is 10, and 10 plus 3 makes the 13 of 13/5.
  grid.drawText(13, "10", 1);
  grid.drawText(19, "13", 1);
  grid.run("c=-43");
  grid.drawText(44, "13/5", 1);
  EXPECT_TRUE(test::matchesGolden(frame(), "frlesson_mixed_number"));
}

TEST_F(LayoutPicture, AConversionToPercent) {
  grid.drawProblem({"3/8", "=", ""});
  grid.drawText(13, "37.5", 1);
  grid.run("c=-43");
  grid.drawText(44, "37.5%", 1);
  frlesson::sentence(lesson, "3/8 is the same as 37.5%");
  EXPECT_TRUE(test::matchesGolden(frame(), "frlesson_percent"));
}

TEST_F(LayoutPicture, AnEquation) {
  grid.drawProblem({"N+5", "=", "12"});
  grid.run("1U-49");
  grid.run("c=--1");
  grid.drawText(13, "7", 1);
  grid.drawText(19, "12", 1);
  frlesson::sentence(lesson, "To check the answer, substitute 7 for N");
  EXPECT_TRUE(test::matchesGolden(frame(), "frlesson_equation"));
}

// One worked example of every problem type (and of the two introduction topics) as it stands
// at its closing line: the first example of a demonstration whose problem has what the
// picture is to show.
struct WorkedPicture {
  const char* name;
  int topic;
  std::function<bool(const std::vector<std::string>&)> wanted;
};

bool any(const std::vector<std::string>&) {
  return true;
}
bool has(const std::string& text, char c) {
  return text.find(c) != std::string::npos;
}

TEST(WorkedExamplePictures, EveryProblemTypeReadsAsAWorkedCalculation) {
  // Gives an empty text for a row with fewer than three items, so a caller that wants a whole
  // number must also ask that the text is not empty.
  const auto third = [](const std::vector<std::string>& items) {
    return items.size() > 2 ? items[2] : std::string();
  };
  // Topics 7 and 10 each supply two pictures, told apart by a '/' in the second operand. The
  // percent filter relies on stoi stopping at the percent sign, and an even percent can be reduced
  // since 100 is even too. The subtraction filter compares only last characters, so denominators 4
  // and 6 pass but 12 and 2 are passed over.
  const WorkedPicture pictures[] = {
      {"worked_pieces", 1, any},
      {"worked_improper_and_mixed", 2, any},
      {"worked_type01_multiplying_mixed", 9, any},
      {"worked_type02_mixed_to_improper", 4, any},
      {"worked_type03_improper_to_mixed", 3, any},
      {"worked_type04_multiplying", 7, [&](const auto& items) { return has(third(items), '/'); }},
      {"worked_type05_multiplying_by_whole", 7,
       [&](const auto& items) { return !third(items).empty() && !has(third(items), '/'); }},
      {"worked_type06_dividing", 10, [&](const auto& items) { return has(third(items), '/'); }},
      {"worked_type07_dividing_by_whole", 10,
       [&](const auto& items) { return !third(items).empty() && !has(third(items), '/'); }},
      {"worked_type09_same_denominator", 12, any},
      {"worked_type10_reducing", 5, any},
      {"worked_type11_decimal_to_fraction", 19,
       [](const auto& items) { return !items.empty() && items[0] == "0.65"; }},
      {"worked_type12_adding_mixed", 14, any},
      {"worked_type13_fraction_to_decimal", 18,
       [](const auto& items) { return !items.empty() && items[0] == "13/20"; }},
      {"worked_type14_decimal_to_percent", 20, any},
      {"worked_type15_percent_to_decimal", 21, any},
      {"worked_type16_fraction_to_percent", 22,
       [](const auto& items) { return !items.empty() && items[0] == "13/20"; }},
      {"worked_type17_percent_to_fraction", 23,
       [](const auto& items) { return !items.empty() && std::stoi(items[0]) % 2 == 0; }},
      {"worked_type18_cancelling", 8, any},
      {"worked_type20_equation_adding", 25, any},
      {"worked_type21_equation_multiplying", 26, any},
      {"worked_type22_equation_combination", 27, any},
      {"worked_type23_ratio", 28, any},
      {"worked_type24_subtracting_mixed", 15,
       [](const auto& items) { return items.size() > 2 && items[0].back() != items[2].back(); }},
      {"worked_type25_different_denominator", 13, any},
  };
  for (const WorkedPicture& picture : pictures) {
    SCOPED_TRACE(picture.name);
    bool found = false;
    // The conversions draw from many fractions: the one pictured can take a while to come.
    for (int seed = 1; seed <= 400 && !found; ++seed) {
      LessonChild child(picture.topic, true, seed);
      child.run();
      if (!picture.wanted(child.first_items)) continue;
      found = true;
      EXPECT_TRUE(test::matchesGolden(child.first_closing, picture.name));
    }
    // Without this check a picture whose problem never came up in 400 seeds would pass without
    // being compared.
    EXPECT_TRUE(found);
  }
}

// A division problem as the set shows it: the division sign between the two fractions.
TEST(WorkedExamplePictures, ADivisionProblemShowsItsDivisionSign) {
  LessonChild child(11, false, 4);
  Frame problem;
  bool taken = false;
  child.setKeys([&](Machine& m) {
    if (m.keyWaiting()) return;
    // The first call with no key waiting finds the problem on the screen; later calls must not
    // overwrite that frame, since the Esc and y pushed below change what is shown.
    if (!taken) {
      problem = m.frame();
      taken = true;
    }
    m.pushKey(keys::kEsc);
    m.pushKey("y");
  });
  child.run();
  ASSERT_TRUE(taken);
  EXPECT_TRUE(test::matchesGolden(problem, "frlesson_division_problem"));
}

}  // namespace
}  // namespace calc
