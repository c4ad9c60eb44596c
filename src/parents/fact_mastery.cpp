/*
 * Places a fact in one of three standings; 3 rights and 2 misses test 4 > 4, which fails, so
 * MostlyRight.
 */
#include "parents/fact_mastery.h"

#include <algorithm>

namespace calc::parents {

Mastery masteryOf(double rights, double misses) {
  const double answered_misses = std::max(0.0, misses - 1);
  const double answers = std::max(0.0, rights) + answered_misses;
  if (answers <= 0) return Mastery::NeverAsked;
  return 4 * answered_misses > answers ? Mastery::OftenMissed : Mastery::MostlyRight;
}

}  // namespace calc::parents
