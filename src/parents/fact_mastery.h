#pragma once

namespace calc::parents {

// How a fact stands from its right and miss counts.
enum class Mastery { NeverAsked, MostlyRight, OftenMissed };

// A new disk starts every fact with one miss that no answer made; it is left out. Never asked:
// no answer beyond it. Often missed: more than one answer in four was a miss.
Mastery masteryOf(double rights, double misses);

}  // namespace calc::parents
