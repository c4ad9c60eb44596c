#include "frachub/report_tree.h"

#include <cstddef>
#include <cstdint>

#include "platform/text_blanks.h"
#include "shared/fractions/report.h"
#include "shared/fractions/tables.h"

namespace calc::frachub {

namespace {

constexpr std::size_t kHeaderWidth = 23;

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
  const ResultsTable report = readFractionReport(disk, student_name, block);
  for (int node = 1; node <= kReportNodes; ++node) {
    const NodeCounts counts = report[static_cast<std::size_t>(node)];
    // The reader keeps counts to the block's 16 bits.
    block.nodeCorrect[static_cast<std::size_t>(node)] = static_cast<std::int16_t>(counts.correct);
    block.nodeWrong[static_cast<std::size_t>(node)] = static_cast<std::int16_t>(counts.wrong);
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
