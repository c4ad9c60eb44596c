/*
 * Turns the counts read from the disk into the report card's text. The shape of the tree comes
 * from a fixed table, so names, children and parents need no ReportTree object; only the counts
 * do. information() looks up a node's parent to set the two side by side.
 */
#include "parents/report_tree.h"

#include <algorithm>

#include "platform/text_blanks.h"
#include "shared/total_file.h"

namespace calc::parents {

namespace {

// The table has one element more than there are nodes, so a node's number is its index and 0 can
// mean "none".
const std::array<ReportNode, kWholeNumberReportNodes + 1>& nodes() {
  return wholeNumberReportNodes();
}

// Cut, not rounded: 2 of 3 gives 66. The product is taken in long long so that large counts do not
// overflow, and no problems gives 0.
int percent(int correct, int problems) {
  return problems > 0 ? static_cast<int>(100LL * correct / problems) : 0;
}

}  // namespace

ReportTree ReportTree::read(Folder& disk) {
  ReportTree tree;
  // A program's reading: the record files are opened as every program opens them.
  tree.counts_ = readWholeNumberReport(disk);
  return tree;
}

const std::string& ReportTree::name(int node) {
  return nodes()[static_cast<std::size_t>(node)].name;
}

// Children are numbered in one unbroken run; first_child 0 marks a leaf and gives an empty list.
std::vector<int> ReportTree::children(int node) {
  std::vector<int> list;
  const ReportNode& info = nodes()[static_cast<std::size_t>(node)];
  for (int child = info.first_child; info.first_child != 0 && child <= info.last_child; ++child) {
    list.push_back(child);
  }
  return list;
}

// Nodes hold no link upwards, so this looks for the node whose run of children contains the given
// one.
int ReportTree::parent(int node) {
  for (int n = 1; n <= kNodes; ++n) {
    const ReportNode& info = nodes()[static_cast<std::size_t>(n)];
    if (info.first_child != 0 && node >= info.first_child && node <= info.last_child) return n;
  }
  return 0;
}

std::vector<std::string> ReportTree::information(int node) const {
  std::string header = " " + name(node);
  // 23 characters and the 7 of "Total  " make 30, the width of the information window on the
  // report card.
  header.resize(std::max<std::size_t>(header.size(), 23), ' ');
  header += "Total  ";
  if (correct(node) == 0 && wrong(node) == 0) {
    return {header, " NO INFORMATION   ", "  AVAILABLE YET"};
  }
  const int up = parent(node);
  const int problems = correct(node) + wrong(node);
  // The top node has no parent and is set beside its own counts.
  const int up_problems = up == 0 ? problems : correct(up) + wrong(up);
  const int up_correct = up == 0 ? correct(node) : correct(up);
  return {header, " # OF PROBLEMS :" + rightAligned(problems, 5) + rightAligned(up_problems, 6),
          " # CORRECT     :" + rightAligned(correct(node), 5) + rightAligned(up_correct, 6),
          " % CORRECT     :" + rightAligned(percent(correct(node), problems), 5) +
              rightAligned(percent(up_correct, up_problems), 6)};
}

}  // namespace calc::parents
