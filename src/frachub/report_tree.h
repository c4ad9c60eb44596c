#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "shared/fractions/carry_block.h"

namespace calc::frachub {

// The report card's tree state, kept in the block while the report card runs.

// Each child's first and last sibling and its parent, from the children of every node.
void linkReportTree(FractionCarryBlock& block);
// The student's counts of the leaves, in report order, and every other node's sums of its
// children's. A student with no results file has zeros everywhere; no file is made.
void loadReport(const Folder& disk, std::string_view student_name, FractionCarryBlock& block);
// The information window of a node: a header line, then the problems, right answers and
// percentage of the node and of its parent, or that there is nothing yet.
std::vector<std::string> informationLines(const FractionCarryBlock& block, int node);

}  // namespace calc::frachub
