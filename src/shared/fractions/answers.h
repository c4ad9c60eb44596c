#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// Exact fractions and the texts the fraction lessons expect as answers. Every text is made
// from whole numbers only, so no answer depends on rounding.

struct Fraction {
  int num = 0;
  int den = 1;
};

// The greatest common divisor, found by trying divisors from the smaller of the two down to 1;
// 1 when either is 0 or below.
int commonDivisor(int a, int b);
int commonMultiple(int a, int b);
Fraction reduced(Fraction f);
Fraction plus(Fraction a, Fraction b);
Fraction minus(Fraction a, Fraction b);
Fraction times(Fraction a, Fraction b);
Fraction dividedBy(Fraction a, Fraction b);
bool sameValue(Fraction a, Fraction b);

// A whole number without the leading blank of number-to-text.
std::string wholeText(int value);

// n/d reduced: "" when d is 0, "0" when n is 0, the whole number when d divides n, else "3/4".
std::string fractionForm(int n, int d);
std::string fractionForm(Fraction f);
// n/d as whole part, blank and reduced remainder: "2 1/3"; "1/3" below one; "2" when whole.
std::string mixedForm(int n, int d);
std::string mixedForm(Fraction f);
// The plain variants: no reducing and no whole part taken out ("6/8", "7/3"); the mixed one
// keeps the remainder unreduced ("2 2/6").
std::string plainFraction(int n, int d);
std::string plainMixed(int n, int d);
// n/d as a decimal when it ends ("0.75", "1.2", "3"); "" when the denominator has other
// factors than 2 and 5.
std::string decimalForm(int n, int d);
// n/d as a percent: "75%", "12.5%".
std::string percentForm(int n, int d);

// A typed answer the way it is compared: the first "+" stands for the blank of a mixed number
// and a decimal typed without its leading zero gets it.
std::string normalisedAnswer(std::string_view typed);

// The text without the zeros its numbers do not need: leading zeros of a whole part,
// numerator or denominator ("07", "1/02", "073%"), zeros that end a decimal part ("0.50",
// "12.50%", the point too in "3.0") and a whole or fraction part of nothing ("0 3/4",
// "3 0/2"). `removed`, when given, counts the zeros taken away.
std::string withoutExtraZeros(std::string_view text, int* removed = nullptr);

// The exact value of an answer text: a whole number, a fraction, a mixed number, a decimal or
// a percent, written with digits; nullopt for any other text.
std::optional<Fraction> valueOfAnswer(std::string_view text);

// Whether c may be typed next into an answer field whose right text is `expected`: digits
// always, and the blank (or "+"), "/", ".", "%" and the repeat bar "_" only where the expected
// text's shape has them.
bool allowedNext(std::string_view typed, char c, std::string_view expected);
// Whether the whole text can be typed, character by character, into such a field of `width`.
bool canBeTyped(std::string_view text, std::string_view expected, std::size_t width);

}  // namespace calc
