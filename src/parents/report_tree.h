#pragma once

#include <string>
#include <vector>

#include "platform/files.h"
#include "shared/whole_number_report.h"

namespace calc::parents {

// The report card's nodes 1-22: all topics (1), the four operations (2-5) and their topics
// (leaves 6-22). A parent's counts are the sums of its children's.
class ReportTree {
 public:
  static constexpr int kNodes = 22;

  // Reads the leaves' counts (shared/total_file.h says where each leaf's come from).
  static ReportTree read(Folder& disk);

  static const std::string& name(int node);
  static std::vector<int> children(int node);
  // 0 for node 1.
  static int parent(int node);

  int correct(int node) const { return counts_[static_cast<std::size_t>(node)].correct; }
  int wrong(int node) const { return counts_[static_cast<std::size_t>(node)].wrong; }

  // The information window of a node, as shown and printed: the header, then the three value
  // lines (the node's and its parent's), or two lines saying there is nothing yet.
  std::vector<std::string> information(int node) const;

 private:
  WholeNumberReport counts_{};
};

}  // namespace calc::parents
