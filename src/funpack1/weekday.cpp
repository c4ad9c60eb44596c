#include "funpack1/weekday.h"

namespace calc::funpack1 {

namespace {

// Weekday of the first of each month in a year whose last two digits are 00, less one,
// before the leap-year and century corrections.
constexpr std::array<int, 12> kMonthKeys = {1, 4, 4, 0, 2, 5, 0, 3, 6, 1, 4, 6};
constexpr std::array<int, 12> kMonthLengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The two-digit rule of the month keys holds for 1900-1999; each century before or after
// moves the weekdays on: 2000-2099 by 6, 1800-1899 by 2, 1700-1799 by 4.
int centuryKey(int year) {
  const int century = year / 100;
  return (2 * (3 - century % 4)) % 7;
}

}  // namespace

bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int monthLength(int year, int month) {
  if (month == 2 && isLeapYear(year)) return 29;
  return kMonthLengths[static_cast<std::size_t>((month - 1) % 12)];
}

int firstWeekday(int year, int month) {
  const int yy = year % 100;
  int w = (yy + yy / 4 + kMonthKeys[static_cast<std::size_t>(month - 1)] + centuryKey(year)) % 7;
  if (isLeapYear(year) && (month == 1 || month == 2)) w = (w + 6) % 7;
  return w;
}

std::string_view ordinalSuffix(int n) {
  if (n % 100 >= 11 && n % 100 <= 13) return "TH";
  switch (n % 10) {
    case 1:
      return "ST";
    case 2:
      return "ND";
    case 3:
      return "RD";
    default:
      return "TH";
  }
}

}  // namespace calc::funpack1
