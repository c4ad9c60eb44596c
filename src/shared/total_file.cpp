/*
 * Keeps right and missed counts per operation and level code in fixed-size records, and describes
 * the report card tree that shows them. totalRecordOf() picks the record for both readTotals() and
 * writeTotals(), so counts are read back from where they were put. reportLeafSource() and
 * wholeNumberReportNodes() number the same leaves and must change together.
 */
#include "shared/total_file.h"

#include <algorithm>
#include <array>

#include "shared/bounded_counts.h"

namespace calc {

namespace {

constexpr int kCountLimit = 32767;

// The first leaf of each operation (its introduction), in operation order.
constexpr std::array<int, 5> kFirstLeafOf = {6, 10, 15, 19, 23};

// Opened as a RecordFile, which makes a missing file; the readTotals() that takes a RecordView
// avoids that.
RecordFile totals(Folder& disk) {
  return RecordFile(disk, kTotalFile, kTotalRecordLength);
}

}  // namespace

int totalRecordOf(Operation op, int level_code) {
  // For "X" (a = 3) and level code 2 this is 60 + 10 - 24 = 46; division with level code 4 gives
  // 76, the last record.
  return 20 * (operationIndex(op) + 1) + 5 * level_code - 24;
}

ResultCounts readTotals(Folder& disk, Operation op, int level_code) {
  return readTotals(totals(disk), op, level_code);
}

ResultCounts readTotals(const RecordView& file, Operation op, int level_code) {
  const std::string record = file.get(totalRecordOf(op, level_code));
  const auto count = [&](std::size_t at) {
    // A negative stored count becomes 0.
    return std::clamp(static_cast<int>(int16At(record, at)), 0, kCountLimit);
  };
  return ResultCounts{count(0), count(2)};
}

bool writeTotals(Folder& disk, Operation op, int level_code, const ResultCounts& counts) {
  std::string record(kTotalRecordLength, '\0');
  // Bounded before the narrowing: 40000 cast straight to 16 bits would be stored as -25536, which
  // readTotals() turns into 0.
  const auto [right, missed] = withinBound<2>({counts.right, counts.missed}, kCountLimit);
  setInt16At(record, 0, static_cast<std::int16_t>(right));
  setInt16At(record, 2, static_cast<std::int16_t>(missed));
  return totals(disk).put(totalRecordOf(op, level_code), record);
}

bool clearTotals(Folder& disk) {
  return disk.write(kTotalFile, std::string(kTotalRecordLength * kTotalRecordCount, '\0'));
}

ReportLeafSource reportLeafSource(int node) {
  for (std::size_t op = 0; op < 4; ++op) {
    // The fifth entry, 23, only closes division's range. Node 12 lies in 10-14, so it is "-" with
    // level code 12 - 10 = 2.
    if (node >= kFirstLeafOf[op] && node < kFirstLeafOf[op + 1]) {
      return ReportLeafSource{static_cast<Operation>(op), node - kFirstLeafOf[op]};
    }
  }
  // Node 6 gives this same value, so a result for a node outside 6-22 cannot be told from a real
  // leaf's.
  return ReportLeafSource{};
}

const std::array<ReportNode, kWholeNumberReportNodes + 1>& wholeNumberReportNodes() {
  static const std::array<ReportNode, kWholeNumberReportNodes + 1> kNodes = {{
      {},
      {"TOPICS", 2, 5},
      {"ADDITION", 6, 9},
      {"SUBTRACTION", 10, 14},
      {"MULTIPLICATION", 15, 18},
      {"DIVISION", 19, 22},
      {"INTRODUCTION"},
      {"TWO DIGIT"},
      {"REGROUP "},
      {"DECIMALS"},
      {"INTRODUCTION"},
      {"TWO DIGIT"},
      {"RENAMING  I"},
      {"RENAMING  II"},
      {"DECIMALS"},
      {"INTRODUCTION"},
      {"ONE DIGIT"},
      {"TWO DIGIT"},
      {"DECIMAL"},
      {"INTRODUCTION"},
      {"LONG DIVISION"},
      {"LONG WITH REMAINDER"},
      {"DECIMAL"},
  }};
  return kNodes;
}

}  // namespace calc
