#include <gtest/gtest.h>

#include "frlesson/grid.h"
#include "frlesson/lesson_child.h"
#include "frlesson/messages.h"
#include "support/golden.h"

namespace calc {
namespace {

using test::lesson::LessonChild;

// One worked example of each kind of layout, as far as its steps go, drawn on a fresh page.
class LayoutPicture : public ::testing::Test {
 protected:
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

}  // namespace
}  // namespace calc
