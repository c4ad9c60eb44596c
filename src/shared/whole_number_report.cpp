#include "shared/whole_number_report.h"

#include <algorithm>
#include <memory>

#include "shared/data_files.h"

namespace calc {

namespace {

std::unique_ptr<RecordView> opened(const Folder& disk, const char* name, int record_length,
                                   RecordOpening opening) {
  if (opening == RecordOpening::MakeMissing) {
    return std::make_unique<RecordFile>(disk, name, record_length);
  }
  return std::make_unique<RecordView>(disk, name, record_length);
}

}  // namespace

WholeNumberReport readWholeNumberReport(const Folder& disk, RecordOpening opening) {
  const auto counters = opened(disk, kAll100File, kAll100RecordLength, opening);
  const auto totals = opened(disk, kTotalFile, kTotalRecordLength, opening);
  WholeNumberReport report{};
  for (int node = kFirstReportLeaf; node <= kLastReportLeaf; ++node) {
    const ReportLeafSource source = reportLeafSource(node);
    ReportCounts& leaf = report[static_cast<std::size_t>(node)];
    if (source.level_code == 0) {
      // The Problems activity's right answers and wrong ones (a slow answer is neither here).
      const ReportCounters stored = readReportCounters(*counters, source.op);
      leaf = {std::max(0, stored.right), std::max(0, stored.wrong),
              counters->state() != FileState::Unreadable};
    } else {
      const ResultCounts stored = readTotals(*totals, source.op, source.level_code);
      leaf = {stored.right, stored.missed, totals->state() != FileState::Unreadable};
    }
  }
  // Children are numbered after their parents: summing from the last parent up adds every
  // operation before the whole report.
  for (int node = kWholeNumberReportNodes; node >= 1; --node) {
    const ReportNode& info = wholeNumberReportNodes()[static_cast<std::size_t>(node)];
    if (info.first_child == 0) continue;
    ReportCounts sum;
    for (int child = info.first_child; child <= info.last_child; ++child) {
      const ReportCounts& part = report[static_cast<std::size_t>(child)];
      sum.correct += part.correct;
      sum.wrong += part.wrong;
      sum.known = sum.known && part.known;
    }
    report[static_cast<std::size_t>(node)] = sum;
  }
  return report;
}

}  // namespace calc
