#pragma once

#include <array>
#include <string>

#include "platform/files.h"
#include "shared/operations.h"

namespace calc {

// TOTAL.DAT: 76 records of 4 bytes, each two 2-byte integers: the problems answered right at
// the first try, then the problems missed. BIGWORK counts level code b (1-4, as chain.dat hands
// it over) of an operation in record 20a + 5b - 24, a = 1-4 for "+", "-", "X", division; the
// other records stay 0.
inline constexpr const char* kTotalFile = "TOTAL.DAT";
inline constexpr int kTotalRecordLength = 4;
inline constexpr int kTotalRecordCount = 76;

struct ResultCounts {
  int right = 0;
  int missed = 0;
};

int totalRecordOf(Operation op, int level_code);
// Counts read back as 0-32767; a missing or short file reads as 0.
ResultCounts readTotals(Folder& disk, Operation op, int level_code);
// The same from a TOTAL.DAT opened by the caller.
ResultCounts readTotals(const RecordView& totals, Operation op, int level_code);
bool writeTotals(Folder& disk, Operation op, int level_code, const ResultCounts& counts);
// All 76 records with both counts 0.
bool clearTotals(Folder& disk);

// Where a leaf of the whole-number report card (nodes 6-22) takes its counts from: the
// operation, and the level code of its TOTAL.DAT record, or 0 for the introduction leaves,
// which show the Problems activity's counters in ALL100.DAT records 11-14.
//   6-9   "+": introduction, level codes 1-3 (records 1, 6, 11)
//   10-14 "-": introduction, level codes 1-4 (records 21, 26, 31, 36)
//   15-18 "X": introduction, level codes 1-3 (records 41, 46, 51)
//   19-22 division: introduction, level codes 1-3 (records 61, 66, 71)
struct ReportLeafSource {
  Operation op = Operation::Add;
  int level_code = 0;
};
inline constexpr int kFirstReportLeaf = 6;
inline constexpr int kLastReportLeaf = 22;
ReportLeafSource reportLeafSource(int node);

// The whole-number report card's tree: node 1 all topics, 2-5 the operations, 6-22 the leaves.
// Children are numbered after their parents.
struct ReportNode {
  std::string name;
  int first_child = 0;  // 0: a leaf
  int last_child = 0;
};
inline constexpr int kWholeNumberReportNodes = 22;
// Index 0 is unused.
const std::array<ReportNode, kWholeNumberReportNodes + 1>& wholeNumberReportNodes();

}  // namespace calc
