/*
 * Checks how a numerator and denominator become answer texts, how fractions are calculated and
 * compared by value, and how typed text is brought to one spelling. Texts are compared exactly,
 * since the same value may be written in several forms. The comparisons by value use numbers large
 * enough to overflow 32-bit products.
 */
#include "shared/fractions/answers.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

struct FormCase {
  int n;
  int d;
  const char* fraction;
  const char* mixed;
  const char* plain_fraction;
  const char* plain_mixed;
};

TEST(FractionAnswers, FormsOfAFraction) {
  // The first two texts are reduced and the plain ones keep the given terms: 14/4 gives 7/2 and 3
  // 1/2, but plain 14/4 and 3 2/4. A zero denominator gives empty text in all four.
  const FormCase cases[] = {
      {6, 8, "3/4", "3/4", "6/8", "6/8"},
      {7, 3, "7/3", "2 1/3", "7/3", "2 1/3"},
      {2, 6, "1/3", "1/3", "2/6", "2/6"},
      {6, 3, "2", "2", "6/3", "2"},
      {0, 5, "0", "0", "0/5", "0"},
      {14, 4, "7/2", "3 1/2", "14/4", "3 2/4"},
      {5, 0, "", "", "", ""},
      {12, 1, "12", "12", "12/1", "12"},
  };
  for (const FormCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + "/" + std::to_string(c.d));
    EXPECT_EQ(fractionForm(c.n, c.d), c.fraction);
    EXPECT_EQ(mixedForm(c.n, c.d), c.mixed);
    EXPECT_EQ(plainFraction(c.n, c.d), c.plain_fraction);
    EXPECT_EQ(plainMixed(c.n, c.d), c.plain_mixed);
  }
}

TEST(FractionAnswers, DecimalsAndPercentsOfTerminatingDenominators) {
  EXPECT_EQ(decimalForm(3, 4), "0.75");
  EXPECT_EQ(decimalForm(1, 8), "0.125");
  EXPECT_EQ(decimalForm(7, 20), "0.35");
  EXPECT_EQ(decimalForm(6, 5), "1.2");
  EXPECT_EQ(decimalForm(10, 5), "2");
  EXPECT_EQ(decimalForm(3, 100), "0.03");
  EXPECT_EQ(decimalForm(1, 3), "");  // never ends
  EXPECT_EQ(percentForm(3, 4), "75%");
  EXPECT_EQ(percentForm(1, 8), "12.5%");
  EXPECT_EQ(percentForm(1, 1), "100%");
}

TEST(FractionAnswers, CommonDivisorByTrialAndTheOperations) {
  EXPECT_EQ(commonDivisor(12, 18), 6);
  EXPECT_EQ(commonDivisor(7, 3), 1);
  // With a zero numerator the result is 1, not the 3 that the usual greatest common divisor would
  // give.
  EXPECT_EQ(commonDivisor(0, 3), 1);
  EXPECT_EQ(commonMultiple(4, 6), 12);
  EXPECT_EQ(fractionForm(plus({1, 2}, {1, 3})), "5/6");
  EXPECT_EQ(fractionForm(minus({3, 4}, {1, 4})), "1/2");
  EXPECT_EQ(fractionForm(times({2, 3}, {3, 4})), "1/2");
  EXPECT_EQ(fractionForm(dividedBy({1, 2}, {1, 4})), "2");
}

TEST(FractionAnswers, SameValueHoldsForTypedNumbersOfNineDigits) {
  // Both cross products are 5482150020, which is already more than 32 bits hold.
  EXPECT_TRUE(sameValue({548215002, 5}, {1096430004, 10}));
  EXPECT_FALSE(sameValue({548215002, 5}, {548215003, 5}));
  EXPECT_FALSE(sameValue({999999999, 7}, {3, 40}));
}

// Cross products that come to 2^32 or its multiples: in 32 bits they would wrap to the other
// side's and two different values would compare the same.
TEST(FractionAnswers, SameValueTellsApartFractionsWhoseCrossProductsWrapIn32Bits) {
  struct Case {
    Fraction a;
    Fraction b;
    bool same;
  };
  // In the first row 65536 * 65536 is 2^32, which wraps to 0 and would equal the other product, 0
  // * 1. The rows marked true make sure that large terms of equal value still match.
  const Case cases[] = {
      {{65536, 1}, {0, 65536}, false},  {{131072, 1}, {0, 32768}, false},
      {{65536, 3}, {1, 196608}, false},  // 65536 * 196608 is 3 * 2^32, against 3
      {{65536, 65536}, {1, 1}, true},   {{131072, 65536}, {2, 1}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sameValue(c.a, c.b), c.same)
        << c.a.num << "/" << c.a.den << " against " << c.b.num << "/" << c.b.den;
  }
}

TEST(FractionAnswers, TypedAnswersAsCompared) {
  EXPECT_EQ(normalisedAnswer("2+1/3"), "2 1/3");
  EXPECT_EQ(normalisedAnswer(".75"), "0.75");
  EXPECT_EQ(normalisedAnswer("2 1/3"), "2 1/3");
  EXPECT_EQ(normalisedAnswer("1+2+3"), "1 2+3");  // only the first "+" stands for the blank
}

}  // namespace
}  // namespace calc
