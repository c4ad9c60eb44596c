/*
 * Checks padding to a width and the trimming of blanks on short literal strings, where the
 * trimming functions differ in which end they touch and in whether a zero byte counts as blank.
 */
#include "platform/text_blanks.h"

#include <gtest/gtest.h>

#include <string>

namespace calc {
namespace {

// The width is a minimum: -42 at width 5 gets two blanks, while 100000 keeps its six digits.
TEST(TextBlanks, AlignsWithoutCuttingALongerText) {
  EXPECT_EQ(rightAligned(" 7", 4), "   7");
  EXPECT_EQ(rightAligned("", 2), "  ");
  EXPECT_EQ(rightAligned("12345", 3), "12345");
  EXPECT_EQ(rightAligned(-42L, 5), "  -42");
  EXPECT_EQ(rightAligned(100000L, 5), "100000");
  EXPECT_EQ(leftAligned("AB", 4), "AB  ");
  EXPECT_EQ(leftAligned("ABCDE", 4), "ABCDE");
}

TEST(TextBlanks, TrimsOnlyTheEnd) {
  EXPECT_EQ(withoutTrailingBlanks("  TOVI A  "), "  TOVI A");
  EXPECT_EQ(withoutTrailingBlanks("   "), "");
  EXPECT_EQ(withoutTrailingBlanks(""), "");
  EXPECT_EQ(withoutOuterBlanks("  TOVI A  "), "TOVI A");
  EXPECT_EQ(withoutOuterBlanks("   "), "");
  // A zero byte is no blank to a typed name; to a record field it is padding.
  const std::string field("ANA \0\0 \0", 8);
  EXPECT_EQ(withoutTrailingBlanks(field), field);
  EXPECT_EQ(withoutTrailingPadding(field), "ANA");
  EXPECT_EQ(withoutTrailingPadding(std::string(6, '\0')), "");
  // The explicit length 4 keeps what follows the zero byte in the literal.
  EXPECT_EQ(withoutTrailingPadding(std::string("A\0B ", 4)), std::string("A\0B", 3));
}

}  // namespace
}  // namespace calc
