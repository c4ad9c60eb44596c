/*
 * Builds the table in two passes: leaf counts are copied out of the stored results through the
 * block's report order, then sums climb the tree from the highest node number to node 1. A
 * parent's own stored figure is never used, and the block's tree and order must be filled before
 * the call.
 */
#include "shared/fractions/report.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "shared/fractions/tables.h"

namespace calc {

namespace {

// A count of 40000 becomes 32767; sums are added up as long and limited once complete.
int saturated(long value) {
  return static_cast<int>(std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(),
                                           std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

ResultsTable readFractionReport(const Folder& disk, std::string_view student_name,
                                const FractionCarryBlock& tables) {
  const ResultsTable stored = readResults(disk, student_name);
  ResultsTable report{};
  for (int i = 1; i <= kReportLeaves; ++i) {
    const int node = tables.reportOrder[static_cast<std::size_t>(i)];
    if (node < 1 || node > kReportNodes) continue;
    const NodeCounts counts = stored[static_cast<std::size_t>(node)];
    report[static_cast<std::size_t>(node)] = {saturated(counts.correct), saturated(counts.wrong)};
  }
  // Children always come after their parent, so going from the last node back sums every
  // child before its parent is summed.
  for (int node = kReportNodes; node >= 1; --node) {
    // A leaf keeps its copied counts: its row reads -1 to -1, which the loop below would take as
    // child -1.
    if (!hasChildren(tables, node)) continue;
    const auto& row = tables.reportTree[static_cast<std::size_t>(node)];
    long correct = 0;
    long wrong = 0;
    for (int child = row[kFirstChild]; child <= row[kLastChild]; ++child) {
      correct += report[static_cast<std::size_t>(child)].correct;
      wrong += report[static_cast<std::size_t>(child)].wrong;
    }
    report[static_cast<std::size_t>(node)] = {saturated(correct), saturated(wrong)};
  }
  return report;
}

}  // namespace calc
