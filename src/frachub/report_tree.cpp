#include "frachub/report_tree.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "platform/text_blanks.h"
#include "shared/fractions/files.h"
#include "shared/fractions/tables.h"

namespace calc::frachub {

namespace {

constexpr std::size_t kHeaderWidth = 23;

std::int16_t saturated(long value) {
  return static_cast<std::int16_t>(std::clamp<long>(value, std::numeric_limits<std::int16_t>::min(),
                                                    std::numeric_limits<std::int16_t>::max()));
}

struct Totals {
  long problems = 0;
  long correct = 0;
  long percent = 0;
};

Totals totalsOf(const FractionCarryBlock& block, int node) {
  const auto n = static_cast<std::size_t>(node);
  Totals totals;
  totals.correct = block.nodeCorrect[n];
  totals.problems = totals.correct + block.nodeWrong[n];
  // Damaged counts can add up to no problems at all.
  if (totals.problems > 0) totals.percent = 100 * totals.correct / totals.problems;
  return totals;
}

}  // namespace

void linkReportTree(FractionCarryBlock& block) {
  for (int node = 1; node <= kReportNodes; ++node) {
    if (!hasChildren(block, node)) continue;
    const auto& row = block.reportTree[static_cast<std::size_t>(node)];
    for (int child = row[kFirstChild]; child <= row[kLastChild]; ++child) {
      auto& child_row = block.reportTree[static_cast<std::size_t>(child)];
      child_row[kFirstShown] = row[kFirstChild];
      child_row[kLastShown] = row[kLastChild];
      child_row[kParent] = static_cast<std::int16_t>(node);
    }
  }
}

void loadReport(const Folder& disk, std::string_view student_name, FractionCarryBlock& block) {
  const ResultsTable stored = readResults(disk, student_name);
  for (int i = 1; i <= kReportLeaves; ++i) {
    const int node = block.reportOrder[static_cast<std::size_t>(i)];
    if (node < 1 || node > kReportNodes) continue;
    const NodeCounts counts = stored[static_cast<std::size_t>(node)];
    block.nodeCorrect[static_cast<std::size_t>(node)] = saturated(counts.correct);
    block.nodeWrong[static_cast<std::size_t>(node)] = saturated(counts.wrong);
  }
  // Children always come after their parent, so going from the last node back sums every
  // child before its parent is summed.
  for (int node = kReportNodes; node >= 1; --node) {
    if (!hasChildren(block, node)) continue;
    const auto& row = block.reportTree[static_cast<std::size_t>(node)];
    long correct = 0;
    long wrong = 0;
    for (int child = row[kFirstChild]; child <= row[kLastChild]; ++child) {
      correct += block.nodeCorrect[static_cast<std::size_t>(child)];
      wrong += block.nodeWrong[static_cast<std::size_t>(child)];
    }
    block.nodeCorrect[static_cast<std::size_t>(node)] = saturated(correct);
    block.nodeWrong[static_cast<std::size_t>(node)] = saturated(wrong);
  }
}

std::vector<std::string> informationLines(const FractionCarryBlock& block, int node) {
  const auto n = static_cast<std::size_t>(node);
  std::string header = " " + block.nodeName[n];
  if (header.size() < kHeaderWidth) header.resize(kHeaderWidth, ' ');
  std::vector<std::string> lines = {header + "Total  "};
  if (block.nodeCorrect[n] == 0 && block.nodeWrong[n] == 0) {
    lines.emplace_back(" NO INFORMATION   ");
    lines.emplace_back("  AVAILABLE YET");
    return lines;
  }
  int parent = block.reportTree[n][kParent];
  if (parent < 1 || parent > kReportNodes) parent = node;
  const Totals own = totalsOf(block, node);
  const Totals above = totalsOf(block, parent);
  lines.push_back(" # OF PROBLEMS :" + rightAligned(own.problems, 5) +
                  rightAligned(above.problems, 6));
  lines.push_back(" # CORRECT     :" + rightAligned(own.correct, 5) +
                  rightAligned(above.correct, 6));
  lines.push_back(" % CORRECT     :" + rightAligned(own.percent, 5) +
                  rightAligned(above.percent, 6));
  return lines;
}

}  // namespace calc::frachub
