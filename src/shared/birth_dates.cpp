#include "shared/birth_dates.h"

#include <chrono>

namespace calc {

int currentYear() {
  const auto today = std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now());
  return static_cast<int>(std::chrono::year_month_day(today).year());
}

int fullBirthYear(int year_2digit, int current_year) {
  const int yy = ((year_2digit % 100) + 100) % 100;
  return yy <= current_year % 100 ? 2000 + yy : 1900 + yy;
}

}  // namespace calc
