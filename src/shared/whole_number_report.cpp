/*
 * Builds the whole-number report card in two passes: the leaves are filled from two record files,
 * then each parent is summed from its children. Both public functions share reportOf() and differ
 * only in how they open the files. Each count carries a flag telling whether its source could be
 * read, and the sums pass that flag upward.
 */
#include "shared/whole_number_report.h"

#include <algorithm>

#include "shared/data_files.h"

namespace calc {

namespace {

WholeNumberReport reportOf(const RecordView& counters, const RecordView& totals) {
  WholeNumberReport report{};
  for (int node = kFirstReportLeaf; node <= kLastReportLeaf; ++node) {
    const ReportLeafSource source = reportLeafSource(node);
    ReportCounts& leaf = report[static_cast<std::size_t>(node)];
    if (source.level_code == 0) {
      // The Problems activity's right answers and wrong ones (a slow answer is neither here).
      const ReportCounters stored = readReportCounters(counters, source.op);
      // Negative counters count as 0. A missing file still gives known zeros; only one that is
      // there but unreadable makes the leaf unknown.
      leaf = {std::max(0, stored.right), std::max(0, stored.wrong),
              counters.state() != FileState::Unreadable};
    } else {
      const ResultCounts stored = readTotals(totals, source.op, source.level_code);
      leaf = {stored.right, stored.missed, totals.state() != FileState::Unreadable};
    }
  }
  // Children are numbered after their parents: summing from the last parent up adds every
  // operation before the whole report.
  for (int node = kWholeNumberReportNodes; node >= 1; --node) {
    const ReportNode& info = wholeNumberReportNodes()[static_cast<std::size_t>(node)];
    // Leaves keep what the first pass gave them; a sum over their empty child range would wipe it
    // out.
    if (info.first_child == 0) continue;
    ReportCounts sum;
    for (int child = info.first_child; child <= info.last_child; ++child) {
      const ReportCounts& part = report[static_cast<std::size_t>(child)];
      sum.correct += part.correct;
      sum.wrong += part.wrong;
      // One unknown child is enough. With TOTAL.DAT unreadable the introduction leaves stay known,
      // but nodes 1-5 all become unknown, since each operation also has leaves from that file.
      sum.known = sum.known && part.known;
    }
    report[static_cast<std::size_t>(node)] = sum;
  }
  return report;
}

}  // namespace

WholeNumberReport readWholeNumberReport(Folder& disk) {
  const RecordFile counters(disk, kAll100File, kAll100RecordLength);
  const RecordFile totals(disk, kTotalFile, kTotalRecordLength);
  return reportOf(counters, totals);
}

WholeNumberReport lookAtWholeNumberReport(const Folder& disk) {
  return reportOf(RecordView(disk, kAll100File, kAll100RecordLength),
                  RecordView(disk, kTotalFile, kTotalRecordLength));
}

}  // namespace calc
