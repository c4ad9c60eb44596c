#pragma once

#include <string>

namespace calc::bigwork {

// A number as it is written in a column: its digits as a whole number and how many of them
// stand after the point (12.5 is {125, 1}).
struct Decimal {
  long digits = 0;
  int places = 0;
};

// The digit of the place k (0 the last written digit).
int digitAt(long value, int k);
// At least 1.
int digitCount(long value);
// Digits written, with the 0 before the point of a number below 1 ("0.5").
int writtenDigits(const Decimal& number);
long powerOfTen(int exponent);
// The digits of number with its places made up to `places`.
long digitsTo(const Decimal& number, int places);
// "12.5", "7", "0.25".
std::string decimalText(const Decimal& number);
// "ONES", "TENS", "TENTHS" ... for the place k written digits left of the last one, when the
// number has `places` places.
std::string placeName(int k, int places);

}  // namespace calc::bigwork
