#pragma once

namespace calc::parents {

// How a fact stands from its right and miss counts.
enum class Mastery { NeverAsked, MostlyRight, OftenMissed };

// Never asked: no right answer and at most the one miss a new disk starts every fact with.
// Often missed: more than one answer in four was a miss.
Mastery masteryOf(double rights, double misses);

}  // namespace calc::parents
