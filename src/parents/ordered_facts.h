#pragma once

#include <string>
#include <vector>

#include "shared/data_files.h"
#include "shared/operations.h"

namespace calc::parents {

// A fact of the hardest-to-easiest list (shared/fact_score.h scores it).
struct RankedFact {
  double score = 0;  // misses / (rights + misses); -1 for division by 0
  std::string text;  // as fact_texts.h writes it
};

// The facts of first numbers 0 to the problem level, missed most often first; equal scores keep
// the order of the file.
std::vector<RankedFact> hardestFirst(const FactStats& stats, Operation op);

// How many facts the printed list has room for: 90 for division, 100 for the others.
int listLength(Operation op);

// The printed list's rows: n / 5 rows of five columns of 16 places, entry r in row r, column 1,
// entry r + n / 5 in column 2 and so on; each "NNNN." and the fact, places after the last fact
// only their number.
std::vector<std::string> printedRows(const std::vector<RankedFact>& facts, int n);

}  // namespace calc::parents
