#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/data_files.h"
#include "shared/operations.h"

namespace calc {

// How hard the facts of the per-fact files are, for the hardest-to-easiest list, the
// teacher's hardest facts of a pupil and of a class.

// How a fact stands from its right and miss counts.
enum class Mastery { NeverAsked, MostlyRight, OftenMissed };

// A new disk starts every fact with one miss that no answer made; it is left out. Never asked:
// no answer beyond it. Often missed: more than one answer in four was a miss.
Mastery masteryOf(double rights, double misses);

// How hard a fact is: misses over all answers. A fact never answered (0 and 0, or the one miss
// a new disk starts with) scores 0.
double factScore(double rights, double misses);

// A fact by its cell (I, J) of the per-fact files.
struct RankedCell {
  int first = 0;
  int second = 0;
  double score = 0;  // factScore; -1 for division by 0
};
// The facts of first numbers 0 to the problem level, missed most often first; equal scores keep
// the order of the file.
std::vector<RankedCell> hardestCells(const FactStats& stats, Operation op);

// The fact of a cell in plain words: "3 + 7", "10 - 3", "3 X 7", "21 / 3".
std::string plainFactText(Operation op, int first, int second);

// A class's answers to one fact: the answers of the pupils who were asked it, without the
// miss each new disk starts with.
struct FactTally {
  double rights = 0;
  double misses = 0;
  int pupils = 0;
  // The share of the answers that were missed, 0-1.
  double missedShare() const { return rights + misses > 0 ? misses / (rights + misses) : 0; }
};
// Index I * 10 + J.
using ClassTally = std::array<FactTally, 100>;
// Adds one pupil's per-fact file; facts they were never asked add nothing.
void addToTally(ClassTally& tally, const FactStats& stats);
// The facts of the operation the class was asked, missed most first (by missedShare; equal
// shares keep the order of the cells); facts never missed are left out.
std::vector<RankedCell> hardestOfClass(const ClassTally& tally, Operation op);

}  // namespace calc
