/*
 * Checks a file of fixed four-byte records, each holding two 16-bit counts for one operation and
 * level code. The tests cover the record numbering, the byte order, scaling of large counts,
 * damaged or absent records, and the mapping from report nodes to operations and levels.
 */
#include "shared/total_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace calc {
namespace {

using test::TempDir;

TEST(TotalFile, RecordOfOperationAndLevelCode) {
  // Each operation takes 20 records and each level code 5, counted from 1: Multiply at 3 is 40 +
  // 10 + 1 = 51.
  EXPECT_EQ(totalRecordOf(Operation::Add, 1), 1);
  EXPECT_EQ(totalRecordOf(Operation::Add, 4), 16);
  EXPECT_EQ(totalRecordOf(Operation::Subtract, 1), 21);
  EXPECT_EQ(totalRecordOf(Operation::Multiply, 3), 51);
  EXPECT_EQ(totalRecordOf(Operation::Divide, 4), 76);
}

TEST(TotalFile, RightThenMissedLowByteFirst) {
  TempDir dir;
  Folder disk(dir.path());
  ASSERT_TRUE(writeTotals(disk, Operation::Subtract, 2, {300, 7}));
  const std::string bytes = disk.read("TOTAL.DAT").value();
  ASSERT_EQ(bytes.size(), 26u * 4);  // record 26, the ones before it zero bytes
  // 300 is 0x012c, stored as 2c 01. The explicit length 4 keeps the closing zero byte in the
  // string.
  EXPECT_EQ(bytes.substr(25 * 4), std::string("\x2c\x01\x07\x00", 4));
  const ResultCounts back = readTotals(disk, Operation::Subtract, 2);
  EXPECT_EQ(back.right, 300);
  EXPECT_EQ(back.missed, 7);
  EXPECT_EQ(readTotals(disk, Operation::Divide, 3).right, 0);  // beyond the end
}

// Past the 16-bit top both counts are scaled alike, so right against missed stays as it was.
TEST(TotalFile, CountsPastTheTopKeepTheirProportion) {
  TempDir dir;
  Folder disk(dir.path());
  ASSERT_TRUE(writeTotals(disk, Operation::Add, 1, {40000, 4000}));
  const ResultCounts back = readTotals(disk, Operation::Add, 1);
  EXPECT_EQ(back.right, 32767);
  // 4000 x 32767 / 40000 is 3276.7, rounded to the nearest whole number.
  EXPECT_EQ(back.missed, 3277);
}

TEST(TotalFile, DamagedCountsReadAsZeroAndClearingWritesAll76Records) {
  TempDir dir;
  Folder disk(dir.path());
  ASSERT_TRUE(disk.write("TOTAL.DAT", std::string("\xff\xff\x05\x80\x05", 5)));
  EXPECT_EQ(readTotals(disk, Operation::Add, 1).right, 0);   // -1
  EXPECT_EQ(readTotals(disk, Operation::Add, 1).missed, 0);  // -32763
  ASSERT_TRUE(clearTotals(disk));
  EXPECT_EQ(disk.read("TOTAL.DAT").value(), std::string(76 * 4, '\0'));
}

TEST(TotalFile, EveryReportLeafHasItsOwnSource) {
  struct Case {
    int node;
    Operation op;
    int level_code;
  };
  // These are the first and last nodes of each operation's run, where the code is the node less
  // the first one: 14 - 10 = 4.
  for (const Case& c : {Case{6, Operation::Add, 0}, Case{9, Operation::Add, 3},
                        Case{10, Operation::Subtract, 0}, Case{14, Operation::Subtract, 4},
                        Case{15, Operation::Multiply, 0}, Case{18, Operation::Multiply, 3},
                        Case{19, Operation::Divide, 0}, Case{22, Operation::Divide, 3}}) {
    const ReportLeafSource source = reportLeafSource(c.node);
    EXPECT_EQ(source.op, c.op) << c.node;
    EXPECT_EQ(source.level_code, c.level_code) << c.node;
  }
}

}  // namespace
}  // namespace calc
