#pragma once

#include <array>

#include "platform/files.h"
#include "shared/total_file.h"

namespace calc {

// The whole-number report card's counts, as the parent options show them and the export
// writes them.

// A node's counts. Not known when a file they come from is there but cannot be read (they
// read as zero then), and then neither is any sum they are part of.
struct ReportCounts {
  int correct = 0;
  int wrong = 0;
  bool known = true;
};
// Entry n for node n; index 0 is unused.
using WholeNumberReport = std::array<ReportCounts, kWholeNumberReportNodes + 1>;

// The leaves' counts (total_file.h says where each leaf's come from) and every parent's sums
// of its children's. The report's record files are opened as the programs open them, which
// makes a missing one empty...
WholeNumberReport readWholeNumberReport(Folder& disk);
// ...or only looked at, which leaves the disk as it is.
WholeNumberReport lookAtWholeNumberReport(const Folder& disk);

}  // namespace calc
