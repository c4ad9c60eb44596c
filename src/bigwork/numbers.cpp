#include "bigwork/numbers.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace calc::bigwork {

namespace {

constexpr std::array<std::string_view, 6> kWholePlaces = {
    "ONES", "TENS", "HUNDREDS", "THOUSANDS", "TEN THOUSANDS", "HUNDRED THOUSANDS"};
constexpr std::array<std::string_view, 3> kDecimalPlaces = {"TENTHS", "HUNDREDTHS", "THOUSANDTHS"};

}  // namespace

int digitAt(long value, int k) {
  for (int i = 0; i < k; ++i) value /= 10;
  return static_cast<int>(value % 10);
}

int digitCount(long value) {
  int count = 1;
  while (value >= 10) {
    value /= 10;
    ++count;
  }
  return count;
}

int writtenDigits(const Decimal& number) {
  return std::max(digitCount(number.digits), number.places + 1);
}

long powerOfTen(int exponent) {
  long power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

long digitsTo(const Decimal& number, int places) {
  return number.digits * powerOfTen(places - number.places);
}

std::string decimalText(const Decimal& number) {
  std::string text;
  const int count = writtenDigits(number);
  for (int k = count - 1; k >= 0; --k) {
    text += static_cast<char>('0' + digitAt(number.digits, k));
    if (k == number.places && number.places > 0) text += '.';
  }
  return text;
}

std::string placeName(int k, int places) {
  const int from_point = k - places;
  if (from_point >= 0) {
    return std::string(kWholePlaces[static_cast<std::size_t>(
        std::min<int>(from_point, static_cast<int>(kWholePlaces.size()) - 1))]);
  }
  return std::string(kDecimalPlaces[static_cast<std::size_t>(
      std::min<int>(-from_point - 1, static_cast<int>(kDecimalPlaces.size()) - 1))]);
}

}  // namespace calc::bigwork
