/*
 * Pins down how numbers become text and how text becomes numbers again. Table rows give a value
 * and its exact text, blanks included, because a non-negative number carries a blank where a minus
 * sign would stand. The last test sends values through numText and then numValue, so a change to
 * either form has to keep both sides agreeing.
 */
#include "platform/numtext.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

struct NumCase {
  double value;
  const char* text;
};

// Single precision keeps seven significant digits: 1234567 stays plain, while 12345678 is rounded
// to 1.234568 and takes an exponent.
TEST(NumText, MatchesThePrintedForms) {
  const NumCase cases[] = {
      {0, " 0"},
      {-0.5, "-.5"},
      {0.5, " .5"},
      {7, " 7"},
      {-12, "-12"},
      {1.0 / 3, " .3333333"},
      {2.0 / 3, " .6666667"},
      {123456.7, " 123456.7"},
      {1234567, " 1234567"},
      {9999999, " 9999999"},
      {1e7, " 1E+07"},
      {12345678, " 1.234568E+07"},
      {-1.5e9, "-1.5E+09"},
      {0.01, " .01"},
      {0.0012, " .0012"},
      {1e-8, " 1E-08"},
      {0.000123456789, " 1.234568E-04"},
      {30.5, " 30.5"},
      {86400, " 86400"},
  };
  for (const NumCase& c : cases) EXPECT_EQ(numText(c.value), c.text) << c.value;
}

// The exponent letter here is D, where numText writes E.
TEST(NumText, DoublePrecisionKeepsSixteenDigits) {
  EXPECT_EQ(numTextDouble(1.0 / 3), " .3333333333333333");
  EXPECT_EQ(numTextDouble(0.1), " .1");
  EXPECT_EQ(numTextDouble(-2.5), "-2.5");
  EXPECT_EQ(numTextDouble(1e17), " 1D+17");
}

TEST(NumText, PlainFormDropsOnlyTheSignBlank) {
  EXPECT_EQ(plainNumText(7), "7");
  EXPECT_EQ(plainNumText(-7), "-7");
  EXPECT_EQ(plainNumText(0), "0");
  EXPECT_EQ(plainNumText(0.25), ".25");
  EXPECT_EQ(plainNumText(1e7), "1E+07");
}

TEST(NumText, TwoDigitsKeepTheLastTwo) {
  EXPECT_EQ(twoDigits(0), "00");
  EXPECT_EQ(twoDigits(7), "07");
  EXPECT_EQ(twoDigits(31), "31");
  EXPECT_EQ(twoDigits(2026), "26");
}

// Blanks between digits are passed over, so "1 2" gives 12, and reading stops at the first
// character that cannot continue the number.
TEST(NumValue, ReadsTheNumberAtTheStart) {
  const NumCase cases[] = {
      {0, ""},      {0, "ABC"},     {12, " 12"},     {12, "1 2"},  {-3.5, "-3.5xyz"},
      {0.5, ".5"},  {1e7, "1E+07"}, {2, "2E"},       {5, " 5:00"}, {0, "-"},
      {42, "42,7"}, {0, "\0"},      {1500, "1.5e3"},
  };
  for (const NumCase& c : cases) EXPECT_DOUBLE_EQ(numValue(c.text), c.value) << c.text;
}

// Compared as floats because the text holds only seven digits.
TEST(NumValue, ReadsBackWhatNumTextWrites) {
  for (double v : {0.0, 1.0, -7.0, 29999.0, 0.25, 123456.7, 1e7, -4.5e-5}) {
    EXPECT_FLOAT_EQ(static_cast<float>(numValue(numText(v))), static_cast<float>(v)) << v;
  }
}

}  // namespace
}  // namespace calc
