/*
 * Folds any integer, negative too, to 0-99, then picks its century.
 */
#include "shared/birth_dates.h"

namespace calc {

int fullBirthYear(int year_2digit, int current_year) {
  const int yy = ((year_2digit % 100) + 100) % 100;
  return yy <= current_year % 100 ? 2000 + yy : 1900 + yy;
}

}  // namespace calc
