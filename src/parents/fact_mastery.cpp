#include "parents/fact_mastery.h"

namespace calc::parents {

Mastery masteryOf(double rights, double misses) {
  if (rights <= 0 && misses <= 1) return Mastery::NeverAsked;
  return 4 * misses > rights + misses ? Mastery::OftenMissed : Mastery::MostlyRight;
}

}  // namespace calc::parents
