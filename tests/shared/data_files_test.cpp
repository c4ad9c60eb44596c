/*
 * Writes the whole-number disk's data files into a temporary folder and compares both their exact
 * bytes and the values read back from them. A test puts content there through a writer, through
 * prepareDisk or as raw bytes, then calls the reader for the same operation. Two rules run through
 * the tests: the layout of each file is fixed to the character, and a missing, short or
 * out-of-range value reads as one the programs can use. The tests of failing writes run their code
 * inside a helper that limits the file size or makes the file unreadable, and get a status number
 * back from it.
 */
#include "shared/data_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/disk_names.h"
#include "shared/disk.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

using calc::test::TempDir;

TEST(ChainRecord, IsWrittenByteForByte) {
  TempDir dir;
  Folder disk(dir.path());
  ASSERT_TRUE(writeChainRecord(disk, {'/', 16, 1, "ANNA"}));
  // The literal is split because a hex escape takes in all hex digits that follow: the A of ANNA
  // would become part of \x01. The name is filled with blanks to 8 characters, so the record is 11
  // bytes long.
  EXPECT_EQ(disk.read("chain.dat").value(), std::string("/\x10\x01"
                                                        "ANNA    "));
  const ChainRecord back = readChainRecord(disk);
  EXPECT_EQ(back.operation, '/');
  EXPECT_EQ(back.level_code, 16);
  EXPECT_EQ(back.demo_chosen, 1);
  EXPECT_EQ(back.child_name, "ANNA    ");
}

// On a full disk (here the file size limit) the hand-over is the last one written, or none:
// never an empty chain.dat.
TEST(ChainRecord, AFailedWriteLeavesTheOldRecordOrNone) {
  for (const bool old_one : {false, true}) {
    TempDir dir;
    Folder disk(dir.path());
    if (old_one) {
      ASSERT_TRUE(writeChainRecord(disk, {'+', 2, 0, "BEN"}));
    }
    // The record needs 11 bytes and the limit is 4, so the write cannot finish. The callback gives
    // 1 for a write that claims success, hence the 0 expected below.
    const int status = calc::test::withFileSizeLimit(4, [&] {
      return writeChainRecord(disk, {'X', 16, 1, "ANNA"}) ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << old_one;
    if (old_one) {
      // The length 11 is given because the record holds a zero byte, at which a string made from
      // the bare literal would end. B is a hex digit too, so this literal is split like the one
      // above.
      EXPECT_EQ(disk.read("chain.dat").value_or(""), std::string("+\x02\x00"
                                                                 "BEN     ",
                                                                 11));
    } else {
      EXPECT_FALSE(disk.exists("chain.dat"));
    }
  }
}

TEST(All100, ReportCountersSitAtCharactersOneFiveAndTen) {
  TempDir dir;
  Folder disk(dir.path());
  prepareDisk(disk, kWholeNumberDisk);
  ASSERT_TRUE(writeReportCounters(disk, Operation::Multiply, {12, 3, 456}));
  // Multiplication's counters are in record 13 and division's in 14. Each number has a blank in
  // front, so " 12" starts at character 1, " 3" at 5 and " 456" at 10, with blanks filling the
  // gaps between them.
  const std::string record = RecordFile(disk, "ALL100.DAT", 39).get(13);
  EXPECT_EQ(record.substr(0, 13), " 12  3    456");
  EXPECT_EQ(record.substr(13), std::string(26, '0'));  // the rest of the record is kept
  const ReportCounters back = readReportCounters(disk, Operation::Multiply);
  EXPECT_EQ(back.right, 12);
  EXPECT_EQ(back.slow, 3);
  EXPECT_EQ(back.wrong, 456);
  EXPECT_EQ(readReportCounters(disk, Operation::Add).right, 0);  // "0000" of a cleared card
}

// Within three digits each, and scaled alike when one would pass them, so right against wrong
// stays as it was.
TEST(All100, ReportCountersNeverRunIntoEachOther) {
  struct Case {
    ReportCounters written;
    ReportCounters back;
  };
  // The largest counter is brought down to 999 and the other two are multiplied by the same ratio
  // and rounded. For 12345, 1000 and 2 the ratio is 999 / 12345, which gives 80.9 and 0.16, so 81
  // and 0. For 40, 2000 and 7 it is 999 / 2000, which gives 20 and 3. Three counters of exactly
  // 999 stay as they are, and a negative one is written as 0.
  for (const Case& c : {Case{{12345, 1000, 2}, {999, 81, 0}}, Case{{1000, 10, 100}, {999, 10, 100}},
                        Case{{1500, 0, 150}, {999, 0, 100}}, Case{{999, 999, 999}, {999, 999, 999}},
                        Case{{40, 2000, 7}, {20, 999, 3}}, Case{{-5, 3, 2}, {0, 3, 2}}}) {
    TempDir dir;
    Folder disk(dir.path());
    ASSERT_TRUE(writeReportCounters(disk, Operation::Add, c.written));
    const ReportCounters back = readReportCounters(disk, Operation::Add);
    EXPECT_EQ(back.right, c.back.right) << c.written.right;
    EXPECT_EQ(back.slow, c.back.slow) << c.written.right;
    EXPECT_EQ(back.wrong, c.back.wrong) << c.written.right;
  }
}

TEST(All100, NewDiskSettingsReadBack) {
  TempDir dir;
  Folder disk(dir.path());
  prepareDisk(disk, kWholeNumberDisk);
  EXPECT_EQ(readDrillGoal(disk, Operation::Add).max_misses, 5);
  EXPECT_EQ(readDrillGoal(disk, Operation::Divide).goal_time, " 6:00");
  EXPECT_EQ(readRaceSettings(disk, Operation::Subtract).step_px, 24);
  EXPECT_EQ(readRaceSettings(disk, Operation::Subtract).whiz_delay, 50);
  EXPECT_EQ(readProblemType(disk), 0);
  EXPECT_EQ(readDrillReward(disk).substr(0, 8), "YOU MAY ");
  // Values that differ from a new disk's show that the writers reach the file: 20 answers to win
  // give a step of 12 where a new disk has 24.
  ASSERT_TRUE(writeRaceSettings(disk, Operation::Divide, {raceStepFor(20), 7, 1}));
  const RaceSettings race = readRaceSettings(disk, Operation::Divide);
  EXPECT_EQ(race.step_px, 12);
  EXPECT_EQ(race.seconds_allowed, 7);
  EXPECT_EQ(race.whiz_delay, 1);
  ASSERT_TRUE(writeDrillGoal(disk, Operation::Multiply, {12, "10:30"}));
  EXPECT_EQ(readDrillGoal(disk, Operation::Multiply).max_misses, 12);
  EXPECT_EQ(readDrillGoal(disk, Operation::Multiply).goal_time, "10:30");
}

// Fields beyond the end of a short file, and records left as zero bytes when a later record
// was written, read as a new disk's: never 0 seconds allowed or a race step of 0.
TEST(All100, FieldsMissingFromAShortFileReadAsANewDisks) {
  TempDir dir;
  Folder disk(dir.path());
  prepareDisk(disk, kWholeNumberDisk);
  const std::string whole = disk.read("ALL100.DAT").value();
  const std::size_t record = kAll100RecordLength;
  // Record 15 starts after 14 records, so everything in front of it is zero bytes, as when it was
  // the first record ever written to the file.
  const std::string only_record_15 = std::string(14 * record, '\0') + whole.substr(14 * record);
  // The contents are an empty file, one that ends inside the first field, one that ends 12
  // characters into record 7, and one with nothing but record 15. The same values must come from
  // all four, whether a field is whole, cut off or zeroed.
  for (const std::string& content :
       {std::string(), whole.substr(0, 2), whole.substr(0, 6 * record + 12), only_record_15}) {
    disk.write("ALL100.DAT", content);
    const RaceSettings race = readRaceSettings(disk, Operation::Multiply);
    EXPECT_EQ(race.step_px, 24) << content.size();
    EXPECT_EQ(race.seconds_allowed, 6) << content.size();
    EXPECT_EQ(race.whiz_delay, 50) << content.size();
    EXPECT_EQ(readDrillGoal(disk, Operation::Divide).max_misses, 5) << content.size();
    EXPECT_EQ(readDrillGoal(disk, Operation::Divide).goal_time, " 6:00") << content.size();
    EXPECT_EQ(readDrillReward(disk), "YOU MAY CHOOSE A SPECIAL TREAT!") << content.size();
    EXPECT_EQ(readReportCounters(disk, Operation::Add).right, 0) << content.size();
    EXPECT_EQ(readProblemType(disk), 0) << content.size();
  }
  // A field cut short keeps what is there: the first record's misses, and 9 seconds.
  disk.write("ALL100.DAT", " 2 " + std::string(" 1:30") + std::string(31, ' ') +
                               whole.substr(record, 4 * record) + " 24       9");
  EXPECT_EQ(readDrillGoal(disk, Operation::Add).max_misses, 2);
  EXPECT_EQ(readDrillGoal(disk, Operation::Add).goal_time, " 1:30");
  EXPECT_EQ(readRaceSettings(disk, Operation::Add).seconds_allowed, 9);
  EXPECT_EQ(readRaceSettings(disk, Operation::Add).whiz_delay, 50);
}

TEST(All100, DrillMissesAreTwoPlacesAndABlank) {
  EXPECT_EQ(drillMissesText(5), " 5 ");
  EXPECT_EQ(drillMissesText(42), "42 ");
  TempDir dir;
  Folder disk(dir.path());
  prepareDisk(disk, kWholeNumberDisk);
  // The misses take characters 1 to 3, blank included, so the time starts at character 4 for one
  // digit as well as for two.
  ASSERT_TRUE(writeDrillGoal(disk, Operation::Subtract, {42, "02:05"}));
  const std::string record = RecordFile(disk, "ALL100.DAT", 39).get(2);
  EXPECT_EQ(record.substr(0, 8), "42 02:05");
}

TEST(All100, ClearingReportCountersFillsTheRecordWithZeros) {
  TempDir dir;
  Folder disk(dir.path());
  prepareDisk(disk, kWholeNumberDisk);
  // Counters are written first, so that clearing has something to replace. All 39 characters
  // become the digit 0, not blanks or zero bytes, and such a record reads back as counters of 0.
  ASSERT_TRUE(writeReportCounters(disk, Operation::Divide, {3, 2, 1}));
  ASSERT_TRUE(clearReportCounters(disk, Operation::Divide));
  EXPECT_EQ(RecordFile(disk, "ALL100.DAT", 39).get(14), std::string(39, '0'));
}

TEST(All100, ProblemTypeWritesOnlyByteTwo) {
  TempDir dir;
  Folder disk(dir.path());
  const RecordFile file(disk, "ALL100.DAT", 39);
  // The record starts with other characters around byte 2, so a writer that rebuilt the whole
  // record would lose the 7 or the abc.
  file.put(15, "70abc");
  ASSERT_TRUE(writeProblemType(disk, 2));
  EXPECT_EQ(file.get(15), padField("72abc", 39));
  EXPECT_EQ(readProblemType(disk), 2);
}

TEST(All100, RaceStepComesFromTheAnswersThatWin) {
  // Each step times its number of answers makes 240: 10 times 24, 5 times 48, 20 times 12. The
  // number is held to 5-20 before the division.
  EXPECT_EQ(raceStepFor(10), 24);
  EXPECT_EQ(raceStepFor(5), 48);
  EXPECT_EQ(raceStepFor(20), 12);
  EXPECT_EQ(raceStepFor(1), 48);    // below the range counts as 5
  EXPECT_EQ(raceStepFor(500), 12);  // above it as 20
}

TEST(All100, ProblemTypeIsTheSecondByteOfRecord15) {
  TempDir dir;
  Folder disk(dir.path());
  const RecordFile file(disk, "ALL100.DAT", 39);
  // The first character has no say in the type, and a second character that is not a digit reads
  // as 0.
  for (const auto& [record, type] : {std::pair{"02", 2}, std::pair{"71", 1}, std::pair{"0x", 0}}) {
    file.put(15, record);
    EXPECT_EQ(readProblemType(disk), type) << record;
  }
}

TEST(TimeTestFile, IsNineLinesOfGoalAndRecord) {
  TempDir dir;
  Folder disk(dir.path());
  TimeTestTimes times;
  // Goals run from 1 to 9 and records from 0 to 80 in tens, so a swapped column or a shifted line
  // would show.
  for (std::size_t i = 0; i < 9; ++i) {
    times.goal[i] = static_cast<double>(i + 1);
    times.record[i] = 10.0 * static_cast<double>(i);
  }
  ASSERT_TRUE(writeTimeTest(disk, Operation::Multiply, times));
  const std::string text = disk.read("multdat").value();
  // Each number is written with a blank on both sides, so two blanks stand between the goal and
  // the record.
  EXPECT_EQ(text.substr(0, 17), " 1  0 \r\n 2  10 \r\n");
  const TimeTestTimes back = readTimeTest(disk, Operation::Multiply);
  EXPECT_EQ(back.goal, times.goal);
  EXPECT_EQ(back.record, times.record);
}

TEST(TimeTestFile, ShortOrMissingFilesReadAsNewDiskTimes) {
  TempDir dir;
  Folder disk(dir.path());
  // The second line has its goal but no record, so the 7 is kept and the record falls back to 99.
  // The lines that are missing altogether give 5 and 99, as does division, whose file was never
  // written.
  disk.write("SUBDAT", " 3  4 \r\n 7 ");
  const TimeTestTimes times = readTimeTest(disk, Operation::Subtract);
  EXPECT_EQ(times.goal[0], 3);
  EXPECT_EQ(times.record[0], 4);
  EXPECT_EQ(times.goal[1], 7);
  EXPECT_EQ(times.record[1], 99);
  EXPECT_EQ(times.goal[8], 5);
  EXPECT_EQ(readTimeTest(disk, Operation::Divide).record[4], 99);
}

// A goal no run can beat or a record passed for ever is no time: a new disk's in its place.
TEST(TimeTestFile, ValuesOutOfRangeReadAsNewDiskTimesAndAreNeverWritten) {
  TempDir dir;
  Folder disk(dir.path());
  // Both ends of the range 0-9999999 count as times: 9999999 and 0 are kept, while 1E+08 and the
  // negative numbers are replaced. Goal and record are judged apart, so the 12.5 stays beside a
  // goal that does not.
  disk.write("mathdat", " -3 -1 \r\n 1E+08  12.5 \r\n 9999999  0 \r\n");
  const TimeTestTimes times = readTimeTest(disk, Operation::Add);
  EXPECT_EQ(times.goal[0], 5);
  EXPECT_EQ(times.record[0], 99);
  EXPECT_EQ(times.goal[1], 5);
  EXPECT_EQ(times.record[1], 12.5);
  EXPECT_EQ(times.goal[2], 9999999);
  EXPECT_EQ(times.record[2], 0);
  // Writing treats a wild value differently from reading: it moves the value to the nearer end of
  // the range, -3 to 0 and 123456789 to 9999999, and does not put in a new disk's time.
  TimeTestTimes wild = newTimeTest();
  wild.goal[0] = -3;
  wild.record[0] = 123456789;
  ASSERT_TRUE(writeTimeTest(disk, Operation::Add, wild));
  EXPECT_EQ(disk.read("mathdat").value().substr(0, 14), " 0  9999999 \r\n");
}

// Whole counts within 0-32767 on every write too: a count that grew past the top, or a damaged
// fraction, is never written as it stands.
TEST(FactFile, CountsAreWrittenWholeWithin0To32767) {
  TempDir dir;
  Folder disk(dir.path());
  // The third pair, left as newFactStats made it, is written as 0 right and 1 missed. The changed
  // ones are brought into range first: level 12 becomes 9, 32769 becomes 32767 and -4 becomes 0,
  // while 0.5 rounds up to 1 and 2.4 down to 2.
  FactStats stats = newFactStats();
  stats.level = 12;
  stats.right[0][0] = 32769;
  stats.miss[0][0] = 0.5;
  stats.right[0][1] = -4;
  stats.miss[0][1] = 2.4;
  ASSERT_TRUE(writeFactStats(disk, Operation::Add, stats));
  EXPECT_EQ(disk.read("Plusdat").value().substr(0, 31), " 9 \r\n 32767  1 \r\n 0  2 \r\n 0  1 ");
  // The same limits hold on reading, so a file that already has such counts gives 1 and 32767 as
  // well.
  disk.write("Plusdat", " 9 \r\n .5  32769 \r\n");
  const FactStats back = readFactStats(disk, Operation::Add);
  EXPECT_EQ(back.right[0][0], 1);
  EXPECT_EQ(back.miss[0][0], 32767);
}

TEST(FactFile, RoundTripsAndKeepsItsLayout) {
  TempDir dir;
  Folder disk(dir.path());
  FactStats stats;
  stats.level = 4;
  // The two counts set here fix the order of the pairs: [0][1] must be the second pair, so the
  // second index runs fastest, and [9][9] must be the last pair of the file.
  stats.right[0][1] = 3;
  stats.miss[9][9] = 2;
  ASSERT_TRUE(writeFactStats(disk, Operation::Divide, stats));
  const std::string text = disk.read("DIV.DAT").value();
  EXPECT_EQ(text.substr(0, 21), " 4 \r\n 0  0 \r\n 3  0 \r\n");
  EXPECT_EQ(text.substr(text.size() - 8), " 0  2 \r\n");
  const FactStats back = readFactStats(disk, Operation::Divide);
  EXPECT_EQ(back.level, 4);
  EXPECT_EQ(back.right, stats.right);
  EXPECT_EQ(back.miss, stats.miss);
}

TEST(FactFile, DamagedFilesReadAsZerosWithALevelInRange) {
  TempDir dir;
  Folder disk(dir.path());
  // The contents are nothing at all, text, a file cut off after its first count, a lone
  // end-of-file character and a negative level. The misses read as 0 here, whereas a file that
  // cannot be opened gives a new disk's 1.
  for (const char* content : {"", "garbage\r\n", " 42 \r\n 1 ", "\x1a", " -3 "}) {
    disk.write("Plusdat", content);
    const FactStats stats = readFactStats(disk, Operation::Add);
    EXPECT_GE(stats.level, 1) << content;
    EXPECT_LE(stats.level, 9) << content;
    EXPECT_EQ(stats.miss[5][5], 0) << content;
  }
}

// Counts far beyond any a child can reach are kept within the range of a 2-byte integer, and
// counts below 0 read as 0; the level stays within 1-9.
TEST(FactFile, CountsAreReadWithin0To32767) {
  TempDir dir;
  Folder disk(dir.path());
  const std::pair<const char*, double> cases[] = {
      {"1E+30", 32767}, {"1e999", 32767}, {"99999999999999999999", 32767},
      {"32768", 32767}, {"-1", 0},        {"-1E+30", 0},
      {"12", 12},       {"32767", 32767}};
  for (const auto& [text, count] : cases) {
    // The same text stands for the level, the right count and the miss count, so one file checks
    // both ranges. 1e999 is beyond even a double and must still end at 32767.
    disk.write("MULT.DAT", std::string(text) + "\r\n " + text + "  " + text + " \r\n");
    const FactStats stats = readFactStats(disk, Operation::Multiply);
    EXPECT_EQ(stats.right[0][0], count) << text;
    EXPECT_EQ(stats.miss[0][0], count) << text;
    EXPECT_GE(stats.level, 1) << text;
    EXPECT_LE(stats.level, 9) << text;
  }
}

// A file that is there but cannot be read gives a new disk's values, and neither the disk's
// preparation nor the writers put anything over it.
TEST(DataFiles, AFileThatCannotBeReadGivesDefaultsAndIsLeftAlone) {
  struct Case {
    const char* file;
    // The other numbers tell which step went wrong, since the failed comparison prints the status.
    std::function<int(Folder&)> use;  // 0 when defaults came and every write failed
  };
  const Case cases[] = {
      {"ALL100.DAT",
       [](Folder& disk) {
         if (readRaceSettings(disk, Operation::Add).seconds_allowed != 6) return 1;
         if (readDrillGoal(disk, Operation::Add).max_misses != 5) return 2;
         if (writeReportCounters(disk, Operation::Add, {1, 2, 3})) return 3;
         if (writeDrillReward(disk, "A NEW REWARD")) return 4;
         return 0;
       }},
      {"mathdat",
       [](Folder& disk) {
         if (readTimeTest(disk, Operation::Add).record[0] != 99) return 1;
         return writeTimeTest(disk, Operation::Add, TimeTestTimes{}) ? 2 : 0;
       }},
      {"Plusdat",
       [](Folder& disk) {
         const FactStats stats = readFactStats(disk, Operation::Add);
         // These are a new disk's facts: level 9, with each fact missed once and never right.
         if (stats.level != 9 || stats.miss[3][3] != 1 || stats.right[3][3] != 0) return 1;
         return writeFactStats(disk, Operation::Add, stats) ? 2 : 0;
       }},
      {"chain.dat",
       [](Folder& disk) {
         if (readChainRecord(disk).operation != 0) return 1;
         return writeChainRecord(disk, {'+', 1, 0, "ANNA"}) ? 2 : 0;
       }},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Folder disk(dir.path());
    const std::filesystem::path file = dir.path() / c.file;
    { std::ofstream(file, std::ios::binary) << "-THE CHILD'S OWN-"; }
    // The preparation runs inside the callback too, while the file cannot be read, because a file
    // that fails to open must not be taken for one that is absent and filled anew.
    const int status = calc::test::withUnreadableFile(dir.path(), file, [&] {
      prepareDisk(disk, kWholeNumberDisk);
      return c.use(disk);
    });
    EXPECT_EQ(status, 0) << c.file;
    EXPECT_EQ(test::fileBytes(file), "-THE CHILD'S OWN-") << c.file;
  }
}

TEST(SafeFileName, KeepsOnlyLettersAndDigits) {
  EXPECT_EQ(safeFileName("ANNA", "STUDENT"), "ANNA");
  // The dots and slashes go first and the cut to 8 characters comes after: etcpasswd has 9 letters
  // and loses its last. The second argument is used when no letter or digit is left.
  EXPECT_EQ(safeFileName("../../etc/passwd", "STUDENT"), "etcpassw");
  EXPECT_EQ(safeFileName("  ", "STUDENT"), "STUDENT");
  EXPECT_EQ(safeFileName("Mary-Jo O'Neil", "STUDENT"), "MaryJoON");
}

}  // namespace
}  // namespace calc
