/*
 * Tallies a race's problems in memory by report node; save later adds them to the student's stored
 * results.
 */
#include "frderby/race_counts.h"

#include <algorithm>
#include <vector>

#include "shared/fractions/carry_block.h"

namespace calc::frderby {

namespace {

// The fields hold five characters and the counts are 16-bit: a count stops at its largest.
constexpr int kMostCount = 32767;

// Capping what is added at the room left avoids overflow: 32760 stored and 10 added give 32760 + 7
// = 32767. A negative stored count is taken as 0.
int sum(int stored, int added) {
  return std::clamp(stored, 0, kMostCount) +
         std::min(added, kMostCount - std::clamp(stored, 0, kMostCount));
}

}  // namespace

NodeCounts RaceCounts::total() const {
  NodeCounts total;
  for (const auto& [node, counts] : counts_) {
    total.correct += counts.correct;
    total.wrong += counts.wrong;
  }
  return total;
}

void RaceCounts::count(int node, bool right_first_time) {
  // save indexes the results table by these keys without checking them again.
  if (node < 1 || node > kReportNodes) return;
  NodeCounts& counts = counts_[node];
  if (right_first_time) {
    ++counts.correct;
  } else {
    ++counts.wrong;
  }
}

bool RaceCounts::save(Folder& disk, std::string_view student_name) const {
  if (counts_.empty()) return true;
  std::vector<NodeRecord> records;
  const ResultsTable table = readResults(disk, student_name);
  for (const auto& [node, added] : counts_) {
    const NodeCounts stored = table[static_cast<std::size_t>(node)];
    records.push_back({node, {sum(stored.correct, added.correct), sum(stored.wrong, added.wrong)}});
  }
  return writeNodeCounts(disk, student_name, records);
}

}  // namespace calc::frderby
