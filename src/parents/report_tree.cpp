#include "parents/report_tree.h"

#include <algorithm>

#include "platform/text_blanks.h"
#include "shared/data_files.h"
#include "shared/total_file.h"

namespace calc::parents {

namespace {

const std::array<ReportNode, kWholeNumberReportNodes + 1>& nodes() {
  return wholeNumberReportNodes();
}

int percent(int correct, int problems) {
  return problems > 0 ? static_cast<int>(100LL * correct / problems) : 0;
}

}  // namespace

ReportTree ReportTree::read(const Folder& disk) {
  ReportTree tree;
  for (int node = kFirstReportLeaf; node <= kLastReportLeaf; ++node) {
    const ReportLeafSource source = reportLeafSource(node);
    int correct = 0;
    int wrong = 0;
    if (source.level_code == 0) {
      // The Problems activity's right answers and wrong ones (a slow answer is neither here).
      const ReportCounters counters = readReportCounters(disk, source.op);
      correct = std::max(0, counters.right);
      wrong = std::max(0, counters.wrong);
    } else {
      const ResultCounts counts = readTotals(disk, source.op, source.level_code);
      correct = counts.right;
      wrong = counts.missed;
    }
    tree.correct_[static_cast<std::size_t>(node)] = correct;
    tree.wrong_[static_cast<std::size_t>(node)] = wrong;
  }
  tree.sum(1);
  return tree;
}

void ReportTree::sum(int node) {
  const ReportNode& info = nodes()[static_cast<std::size_t>(node)];
  if (info.first_child == 0) return;
  const auto at = static_cast<std::size_t>(node);
  correct_[at] = wrong_[at] = 0;
  for (int child = info.first_child; child <= info.last_child; ++child) {
    sum(child);
    correct_[at] += correct(child);
    wrong_[at] += wrong(child);
  }
}

const std::string& ReportTree::name(int node) {
  return nodes()[static_cast<std::size_t>(node)].name;
}

std::vector<int> ReportTree::children(int node) {
  std::vector<int> list;
  const ReportNode& info = nodes()[static_cast<std::size_t>(node)];
  for (int child = info.first_child; info.first_child != 0 && child <= info.last_child; ++child) {
    list.push_back(child);
  }
  return list;
}

int ReportTree::parent(int node) {
  for (int n = 1; n <= kNodes; ++n) {
    const ReportNode& info = nodes()[static_cast<std::size_t>(n)];
    if (info.first_child != 0 && node >= info.first_child && node <= info.last_child) return n;
  }
  return 0;
}

std::vector<std::string> ReportTree::information(int node) const {
  std::string header = " " + name(node);
  header.resize(std::max<std::size_t>(header.size(), 23), ' ');
  header += "Total  ";
  if (correct(node) == 0 && wrong(node) == 0) {
    return {header, " NO INFORMATION   ", "  AVAILABLE YET"};
  }
  const int up = parent(node);
  const int problems = correct(node) + wrong(node);
  const int up_problems = up == 0 ? problems : correct(up) + wrong(up);
  const int up_correct = up == 0 ? correct(node) : correct(up);
  return {header, " # OF PROBLEMS :" + rightAligned(problems, 5) + rightAligned(up_problems, 6),
          " # CORRECT     :" + rightAligned(correct(node), 5) + rightAligned(up_correct, 6),
          " % CORRECT     :" + rightAligned(percent(correct(node), problems), 5) +
              rightAligned(percent(up_correct, up_problems), 6)};
}

}  // namespace calc::parents
