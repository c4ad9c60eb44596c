/*
 * Checks how mergeDiskFile joins two copies of a disk file that were changed apart, with the copy
 * both started from as the base. TwoDevices holds the three disks and sends their files through
 * the merge, and the tests set values with the data file writers and look at the merged disk with
 * the readers. Counts add up what each side gained since the base, settings follow the side that
 * changed them, time-test records keep the better time and history lines are joined in time order.
 * The later tests hand mergeDiskFile its bytes directly, to fix exact output and to try damaged
 * copies.
 */
#include "shared/disk_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "shared/data_files.h"
#include "shared/disk.h"
#include "shared/focus_file.h"
#include "shared/fractions/files.h"
#include "shared/history_file.h"
#include "shared/total_file.h"
#include "shared/whole_number_report.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

using test::TempDir;

// One disk as a new child's device downloaded it (the base), then played on two devices: what
// the server took from the first (`server`) and what the second sends (`device`). merged()
// puts every file of both through the merge, as the server does, into a disk of its own.
class TwoDevices {
 public:
  // The base is prepared first and then copied, so all three sides start with the same bytes. The
  // copy is made once: a test that changes the base later has to set the same value on both other
  // sides, or they count as having changed it back.
  explicit TwoDevices(std::string disk) : disk_(std::move(disk)) {
    for (const char* side : {"base", "server", "device", "merged"}) {
      std::filesystem::create_directories(dir_.path() / side);
    }
    prepareDisk(base_, disk_);
    for (const char* side : {"server", "device"}) {
      std::filesystem::copy(dir_.path() / "base", dir_.path() / side,
                            std::filesystem::copy_options::recursive);
    }
  }

  Folder& base() { return base_; }
  Folder& server() { return server_; }
  Folder& device() { return device_; }

  // The file names come from the server and the device together, so a file that just one of them
  // has is merged too. A copy that is absent goes in as an empty string. The merge runs anew at
  // each call, on what the sides hold then, so a test changes the sides first and calls this
  // after.
  Folder& merged() {
    std::set<std::string> names;
    for (const Folder* side : {&server_, &device_}) {
      for (const auto& entry : std::filesystem::directory_iterator(side->dir())) {
        names.insert(entry.path().filename().string());
      }
    }
    for (const std::string& name : names) {
      const std::string merged =
          mergeDiskFile(disk_, name, base_.read(name).value_or(""), server_.read(name).value_or(""),
                        device_.read(name).value_or(""));
      EXPECT_TRUE(merged_.write(name, merged)) << name;
    }
    return merged_;
  }

 private:
  std::string disk_;
  // The folders below take their paths from dir_, so it must be declared, and so built, before
  // them. The directories themselves are made later, in the constructor's body.
  TempDir dir_;
  Folder base_{dir_.path() / "base"};
  Folder server_{dir_.path() / "server"};
  Folder device_{dir_.path() / "device"};
  Folder merged_{dir_.path() / "merged"};
};

// A count the programs add to as a child plays, set to a value on one side of the disk.
struct Count {
  const char* what;
  const char* disk;
  // The value is the whole count, not an amount to add. The functions read the record, change one
  // field and write it back, so entries that share a file leave each other's counts alone.
  std::function<void(Folder&, int value)> play;
  std::function<int(Folder&)> read;
};

// The table is built at the first call and shared by the tests after that. It has two counts of
// each kind, with different operations or nodes, so a merge that treated one part of a file
// differently would show.
const std::vector<Count>& counts() {
  static const std::vector<Count> kTable = {
      {"addition fact 3 + 4 right", "disk1",
       [](Folder& disk, int value) {
         FactStats stats = readFactStats(disk, Operation::Add);
         stats.right[3][4] = value;
         writeFactStats(disk, Operation::Add, stats);
       },
       [](Folder& disk) {
         return static_cast<int>(readFactStats(disk, Operation::Add).right[3][4]);
       }},
      {"division fact 6 / 2 missed", "disk1",
       [](Folder& disk, int value) {
         FactStats stats = readFactStats(disk, Operation::Divide);
         // Division facts are found by divisor and quotient: 6 / 2 is 3, so the cell is [2][3].
         stats.miss[2][3] = value;
         writeFactStats(disk, Operation::Divide, stats);
       },
       [](Folder& disk) {
         return static_cast<int>(readFactStats(disk, Operation::Divide).miss[2][3]);
       }},
      {"Problems activity's slow answers of subtraction", "disk1",
       [](Folder& disk, int value) {
         ReportCounters counters = readReportCounters(disk, Operation::Subtract);
         counters.slow = value;
         writeReportCounters(disk, Operation::Subtract, counters);
       },
       [](Folder& disk) { return readReportCounters(disk, Operation::Subtract).slow; }},
      {"Problems activity's wrong answers of multiplication", "disk1",
       [](Folder& disk, int value) {
         ReportCounters counters = readReportCounters(disk, Operation::Multiply);
         counters.wrong = value;
         writeReportCounters(disk, Operation::Multiply, counters);
       },
       [](Folder& disk) { return readReportCounters(disk, Operation::Multiply).wrong; }},
      {"TOTAL.DAT right answers of addition, level code 2", "disk1",
       [](Folder& disk, int value) {
         ResultCounts totals = readTotals(disk, Operation::Add, 2);
         totals.right = value;
         writeTotals(disk, Operation::Add, 2, totals);
       },
       [](Folder& disk) { return readTotals(disk, Operation::Add, 2).right; }},
      {"TOTAL.DAT missed of division, level code 4", "disk1",
       [](Folder& disk, int value) {
         ResultCounts totals = readTotals(disk, Operation::Divide, 4);
         totals.missed = value;
         writeTotals(disk, Operation::Divide, 4, totals);
       },
       [](Folder& disk) { return readTotals(disk, Operation::Divide, 4).missed; }},
      {"fraction results of node 23, right at the first try", "disk2",
       [](Folder& disk, int value) {
         NodeCounts node = readResults(disk, "Ann Lee")[23];
         node.correct = value;
         // The map names one node, so the write concerns that node's counts, and the child's name
         // says whose results they are.
         writeNodeCounts(disk, "Ann Lee", {{23, node}});
       },
       [](Folder& disk) { return readResults(disk, "Ann Lee")[23].correct; }},
      {"fraction results of node 5, missed", "disk2",
       [](Folder& disk, int value) {
         NodeCounts node = readResults(disk, "Ann Lee")[5];
         node.wrong = value;
         writeNodeCounts(disk, "Ann Lee", {{5, node}});
       },
       [](Folder& disk) { return readResults(disk, "Ann Lee")[5].wrong; }},
  };
  return kTable;
}

TEST(DiskMerge, CountsAddWhatEachSideAddedSinceTheBase) {
  for (const Count& count : counts()) {
    SCOPED_TRACE(count.what);
    TwoDevices disks(count.disk);
    // The values are totals that include the base's 10. The merge must count that 10 once: 13 + 15
    // - 10 = 18, where plain adding would give 28 and taking the larger would give 15.
    count.play(disks.base(), 10);  // what the child had before either device played
    count.play(disks.server(), 10 + 3);
    count.play(disks.device(), 10 + 5);
    EXPECT_EQ(count.read(disks.merged()), 10 + 3 + 5);
  }
}

TEST(DiskMerge, EveryCountOfOneFileIsKeptTogether) {
  // Several counts of one file, some changed on one side only: none is lost or doubled.
  TwoDevices disks("disk1");
  for (const Count& count : counts()) {
    // The names are compared as string_view because == on two char pointers would compare
    // addresses, not text.
    if (std::string_view(count.disk) != "disk1") continue;
    // Each count becomes 3 + 6 - 2 = 7.
    count.play(disks.base(), 2);
    count.play(disks.server(), 2 + 1);
    count.play(disks.device(), 2 + 4);
  }
  // This counter is raised on the server alone and stays 0 on the other two, so the merge must
  // give 6. It shares ALL100.DAT with other counts that both sides changed.
  ReportCounters right = readReportCounters(disks.server(), Operation::Add);
  right.right += 6;
  writeReportCounters(disks.server(), Operation::Add, right);
  Folder& merged = disks.merged();
  for (const Count& count : counts()) {
    if (std::string_view(count.disk) == "disk1") {
      EXPECT_EQ(count.read(merged), 7) << count.what;
    }
  }
  EXPECT_EQ(readReportCounters(merged, Operation::Add).right, 6);
  // The report card reads the sums the two devices' answers make.
  const WholeNumberReport report = lookAtWholeNumberReport(merged);
  // With 6 from the report counters and 7 from the totals, both sides of this comparison come to
  // 13.
  EXPECT_EQ(report[2].correct, readReportCounters(merged, Operation::Add).right +
                                   readTotals(merged, Operation::Add, 2).right);
}

TEST(DiskMerge, AClearedSideKeepsOnlyWhatTheOtherAddedSinceTheBase) {
  // A parent cleared the report card on the device while the child played on another.
  TwoDevices disks("disk1");
  // Clearing takes the device below the base, and the same sum still holds: 23 + 0 - 20 = 3 right
  // and 5 + 0 - 4 = 1 missed. The answers from before the clearing do not come back through the
  // server's copy.
  writeTotals(disks.base(), Operation::Add, 2, {20, 4});
  writeTotals(disks.server(), Operation::Add, 2, {20 + 3, 4 + 1});
  clearTotals(disks.device());
  clearReportCounters(disks.device(), Operation::Add);
  writeReportCounters(disks.server(), Operation::Add, {2, 0, 1});
  Folder& merged = disks.merged();
  EXPECT_EQ(readTotals(merged, Operation::Add, 2).right, 3);
  EXPECT_EQ(readTotals(merged, Operation::Add, 2).missed, 1);
  EXPECT_EQ(readReportCounters(merged, Operation::Add).right, 2);
  EXPECT_EQ(readReportCounters(merged, Operation::Add).wrong, 1);
}

TEST(DiskMerge, CountsStayWithinWhatTheirFieldsHold) {
  TwoDevices disks("disk1");
  // The base has 0 here, so the plain sums would be 60001 and 1801. They stop at the top of their
  // fields, 32767 for a total and 999 for a report counter, which has three digits.
  writeTotals(disks.server(), Operation::Add, 1, {30000, 0});
  writeTotals(disks.device(), Operation::Add, 1, {30001, 0});
  writeReportCounters(disks.server(), Operation::Add, {900, 0, 0});
  writeReportCounters(disks.device(), Operation::Add, {901, 0, 0});
  Folder& merged = disks.merged();
  EXPECT_EQ(readTotals(merged, Operation::Add, 1).right, 32767);
  EXPECT_EQ(readReportCounters(merged, Operation::Add).right, 999);
}

// A setting one side may change: the side that changed it wins, the server's when both did.
struct Setting {
  const char* what;
  const char* disk;
  // Stores the choice as it is, and read must give the same number back, so any value from the
  // cases can be told from the others.
  std::function<void(Folder&, int choice)> set;
  std::function<int(Folder&)> read;
};

TEST(DiskMerge, SettingsKeepTheSideThatChangedThemAndTheServersWhenBoth) {
  const std::vector<Setting> settings = {
      {"problem level of multiplication", "disk1",
       [](Folder& disk, int choice) {
         FactStats stats = readFactStats(disk, Operation::Multiply);
         stats.level = choice;
         writeFactStats(disk, Operation::Multiply, stats);
       },
       [](Folder& disk) { return readFactStats(disk, Operation::Multiply).level; }},
      {"time-test goal of subtraction level 4", "disk1",
       [](Folder& disk, int choice) {
         // Levels count from 1 and the array from 0, so level 4 is goal[3].
         TimeTestTimes times = readTimeTest(disk, Operation::Subtract);
         times.goal[3] = choice;
         writeTimeTest(disk, Operation::Subtract, times);
       },
       [](Folder& disk) {
         return static_cast<int>(readTimeTest(disk, Operation::Subtract).goal[3]);
       }},
      {"all-facts goal misses of addition", "disk1",
       [](Folder& disk, int choice) {
         // The goal time is the same at each call, so the misses are the one part of this goal
         // that differs between the sides.
         writeDrillGoal(disk, Operation::Add, {choice, " 2:00"});
       },
       [](Folder& disk) { return readDrillGoal(disk, Operation::Add).max_misses; }},
      {"race seconds of division", "disk1",
       [](Folder& disk, int choice) {
         RaceSettings race = readRaceSettings(disk, Operation::Divide);
         race.seconds_allowed = choice;
         writeRaceSettings(disk, Operation::Divide, race);
       },
       [](Folder& disk) {
         return static_cast<int>(readRaceSettings(disk, Operation::Divide).seconds_allowed);
       }},
      {"problem form", "disk1", [](Folder& disk, int choice) { writeProblemType(disk, choice); },
       [](Folder& disk) { return readProblemType(disk); }},
      {"sound of the whole-number disk", "disk1",
       [](Folder& disk, int choice) { writeSoundFlag(disk, static_cast<std::int16_t>(choice)); },
       [](Folder& disk) { return static_cast<int>(readSoundFlag(disk)); }},
      {"practice focus of addition", "disk1",
       [](Folder& disk, int choice) {
         PracticeFocus focus = readFocus(disk);
         // The numbers are emptied before one is switched on. With an older choice left in place,
         // read would return the lowest of the two, not the latest.
         focus.of(Operation::Add).numbers = {};
         focus.of(Operation::Add).numbers[static_cast<std::size_t>(choice)] = true;
         writeFocus(disk, focus);
       },
       [](Folder& disk) {
         const OperationFocus add = readFocus(disk).of(Operation::Add);
         for (int n = 0; n < 10; ++n) {
           if (add.numbers[static_cast<std::size_t>(n)]) return n;
         }
         return 0;
       }},
      {"car race problems to win", "disk2",
       [](Folder& disk, int choice) {
         CarstuffRecord car = readCarstuff(disk);
         // The field is text of a fixed width with a blank before the number, so the choice is
         // padded here and turned back into a number by stoi.
         car.problems_to_win = padField(" " + std::to_string(choice), kCarFieldWidth);
         writeCarstuff(disk, car);
       },
       [](Folder& disk) { return std::stoi(readCarstuff(disk).problems_to_win); }},
      {"fraction disk sound", "disk2",
       [](Folder& disk, int choice) { writeSoundRecord(disk, static_cast<char>('0' + choice)); },
       [](Folder& disk) { return soundFlagOf(readSoundRecord(disk)); }},
  };
  // The base holds choice 1; each side chooses its own number, or keeps the base's (0).
  struct Case {
    int server;
    int device;
    int merged;
  };
  for (const Setting& setting : settings) {
    // The cases are a change on the device alone, a change on the server alone, and different
    // changes on both, where the server's 6 stands against the device's 7.
    for (const Case& c : {Case{0, 7, 7}, Case{6, 0, 6}, Case{6, 7, 6}}) {
      SCOPED_TRACE(std::string(setting.what) + ", server " + std::to_string(c.server) +
                   ", device " + std::to_string(c.device));
      TwoDevices disks(setting.disk);
      // The choice 1 goes to all three sides because the copies were made before it. Set on the
      // base alone, it would make the other two look changed.
      for (Folder* side : {&disks.base(), &disks.server(), &disks.device()}) {
        setting.set(*side, 1);
      }
      // Both sides also answered, so their files differ from the base either way.
      for (const Count& count : counts()) {
        if (std::string_view(count.disk) != setting.disk) continue;
        count.play(disks.server(), 1);
        count.play(disks.device(), 1);
      }
      if (c.server != 0) setting.set(disks.server(), c.server);
      if (c.device != 0) setting.set(disks.device(), c.device);
      EXPECT_EQ(setting.read(disks.merged()), c.merged);
    }
  }
}

TEST(DiskMerge, TimeTestRecordsKeepTheBetterTime) {
  struct Case {
    double server;
    double device;
    // The lower time wins when both sides moved away from the base's 9. A side still at 9 has not
    // changed and gives way even to a worse time: 12 and 9 give 12, but 12 and 5 give 5.
    double merged;
  };
  // The base's record is 9 seconds; a parent may also set one higher in the editor.
  for (const Case& c :
       {Case{4, 6, 4}, Case{6, 4, 4}, Case{9, 3, 3}, Case{12, 9, 12}, Case{12, 5, 5}}) {
    SCOPED_TRACE(std::to_string(c.server) + " and " + std::to_string(c.device));
    TwoDevices disks("disk1");
    for (Folder* side : {&disks.base(), &disks.server(), &disks.device()}) {
      TimeTestTimes times = readTimeTest(*side, Operation::Multiply);
      times.record[6] = 9;
      times.goal[0] = side == &disks.device() ? 3 : 5;  // the device's file differs either way
      writeTimeTest(*side, Operation::Multiply, times);
    }
    TimeTestTimes server = readTimeTest(disks.server(), Operation::Multiply);
    server.record[6] = c.server;
    // A second record is changed on the server alone, in the same file as the device's new goal.
    // Both must come through, so the lines are merged value by value and not taken whole from one
    // side.
    server.record[2] = 50;
    writeTimeTest(disks.server(), Operation::Multiply, server);
    TimeTestTimes device = readTimeTest(disks.device(), Operation::Multiply);
    device.record[6] = c.device;
    writeTimeTest(disks.device(), Operation::Multiply, device);
    const TimeTestTimes merged = readTimeTest(disks.merged(), Operation::Multiply);
    EXPECT_EQ(merged.record[6], c.merged);
    EXPECT_EQ(merged.record[2], 50);
    EXPECT_EQ(merged.goal[0], 3);
  }
}

// Makes a history line of ten problems on a fixed date, so the time alone decides the order. The
// argument right must be within 0-10, since the missed count is the rest of the ten.
HistoryLine activity(const char* time, const char* activity, int right) {
  HistoryLine line;
  line.date = {2026, 3, 2};
  line.time = time;
  line.program = "PLAYHUB";
  line.activity = activity;
  line.topic = "+";
  line.level = 1;
  line.problems = 10;
  line.right_first_try = right;
  line.missed = 10 - right;
  line.seconds = 60;
  return line;
}

TEST(DiskMerge, HistoryKeepsTheLinesOfBothOnceInTimeOrder) {
  for (const char* disk : {"disk1", "disk2"}) {
    SCOPED_TRACE(disk);
    TwoDevices disks(disk);
    // This line is in the base and on both sides, so it must come out once.
    for (Folder* side : {&disks.base(), &disks.server(), &disks.device()}) {
      appendHistory(*side, activity("08:00:00", "PROBLEMS", 7));
    }
    appendHistory(disks.server(), activity("09:10:00", "TIME TEST", 8));
    // The device's line is earlier than the one the server already has. Putting one side's lines
    // after the other's would give 09:10 before 09:05, so the result has to be sorted.
    appendHistory(disks.device(), activity("09:05:00", "PROBLEMS", 9));
    appendHistory(disks.server(), activity("09:20:00", "RACE", 6));
    appendHistory(disks.device(), activity("09:30:00", "PROBLEMS", 10));
    Folder& merged = disks.merged();
    const std::string text = merged.read(kHistoryFileName).value();
    EXPECT_TRUE(text.starts_with(std::string(kHistoryHeader) + "\r\n"));
    // The search starts at character 1, past the header at the top, and so finds a second header
    // if the device's was copied in with its lines.
    EXPECT_EQ(text.find(kHistoryHeader, 1), std::string::npos);
    std::vector<std::string> seen;
    for (const HistoryLine& line : readHistory(merged)) {
      // The number of right answers differs from line to line and shows that each time kept its
      // own result.
      seen.push_back(line.time + " " + std::to_string(line.right_first_try));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"08:00:00 7", "09:05:00 9", "09:10:00 8",
                                              "09:20:00 6", "09:30:00 10"}));
  }
}

TEST(DiskMerge, HistoryKeepsTheSameLineOfTwoActivitiesTwice) {
  // Two devices whose clocks agree to the second gave one child the same problems.
  const std::string header = std::string(kHistoryHeader) + "\r\n";
  // Equal lines are counted, not just dropped: the copies in the result are the server's plus the
  // device's less the base's. Here old gives 1 + 1 - 1 = 1, and same gives 1 + 1 - 0 = 2.
  const std::string old = historyRow(activity("08:00:00", "PROBLEMS", 7));
  const std::string same = historyRow(activity("09:00:00", "PROBLEMS", 10));
  EXPECT_EQ(
      mergeDiskFile("disk1", "HISTORY.CSV", header + old, header + old + same, header + old + same),
      header + old + same + same);
  // Without a base in common every line of each side is its own.
  EXPECT_EQ(mergeDiskFile("disk1", "HISTORY.CSV", "", header + old + same, header + old + same),
            header + old + old + same + same);
  // The device has old a second time, so the count is 1 + 2 - 1 = 2. Its extra copy came after the
  // 09:00 line but moves up to its own time.
  const std::string merged = mergeDiskFile("disk1", "HISTORY.CSV", header + old,
                                           header + old + same, header + old + same + old);
  EXPECT_EQ(merged, header + old + old + same + same);
}

TEST(DiskMerge, HistoryKeepsADamagedLineAfterTheLineItFollowed) {
  const std::string header = std::string(kHistoryHeader) + "\r\n";
  const std::string early = historyRow(activity("08:00:00", "PROBLEMS", 7));
  const std::string late = historyRow(activity("10:00:00", "PROBLEMS", 5));
  const std::string middle = historyRow(activity("09:00:00", "RACE", 4));
  // The last line has no time to sort by and no line end. It stays behind the 10:00 line that it
  // followed, although the device's 09:00 line goes in before that one, and it is given its CR LF.
  const std::string server = header + early + late + "cut sho";
  const std::string device = header + early + middle;
  // The name is in small letters here and still gets the history merge.
  const std::string merged = mergeDiskFile("disk1", "history.csv", header + early, server, device);
  EXPECT_EQ(merged, header + early + middle + late + "cut sho\r\n");
}

TEST(DiskMerge, HandOverAndUnknownFilesKeepTheDevicesCopy) {
  for (const char* name : {"chain.dat", "pic.pic", "NOTES.TXT"}) {
    EXPECT_EQ(mergeDiskFile("disk1", name, "base", "server", "device"), "device") << name;
  }
  EXPECT_EQ(mergeDiskFile("disk2", "ALPH12.PIC", "base", "server", "device"), "device");
  // ALL100.DAT is merged field by field on disk1, but the rule goes by disk and name together, so
  // under another disk name it is treated as an unknown file.
  EXPECT_EQ(mergeDiskFile("disk3", "ALL100.DAT", "base", "server", "device"), "device");
}

TEST(DiskMerge, ASideThatDidNotChangeGivesTheOther) {
  for (const char* name : {"Plusdat", "TOTAL.DAT", "HISTORY.CSV", "MESS", "chain.dat"}) {
    SCOPED_TRACE(name);
    // These words are not valid content for the data files, so getting them back exactly shows
    // that the changed copy is passed on without being parsed and rewritten. For chain.dat this
    // comes before the rule that the device's copy is kept: an unchanged device gives way to the
    // server.
    EXPECT_EQ(mergeDiskFile("disk1", name, "same", "same", "new"), "new");
    EXPECT_EQ(mergeDiskFile("disk1", name, "same", "new", "same"), "new");
  }
}

TEST(DiskMerge, ADamagedSideGivesAFileTheReadersTakeAndNeverCrashes) {
  const std::vector<std::string> damaged = {
      "",
      std::string("\xff\xfe\x00\x80\x7f", 5),
      "1e300 -1e300 nan inf 99999999999999999999 -5\r\n",
      std::string(5000, '\0'),
      "date,time\r\n,,,,,,,,,\r\n2026-13-45,99:99:99,X,Y,+,1,1,1,1,1,\r\n",
      "12345678901234567890123456789012345678901234567890",
  };
  const std::vector<std::pair<const char*, const char*>> files = {
      {"disk1", "Plusdat"},   {"disk1", "mathdat"},     {"disk1", "ALL100.DAT"},
      {"disk1", "TOTAL.DAT"}, {"disk1", "HISTORY.CSV"}, {"disk1", "FOCUS.DAT"},
      {"disk2", "Ann Lee"},   {"disk2", "HISTORY.CSV"}, {"disk2", "carstuff"},
  };
  for (const auto& [disk, name] : files) {
    for (const std::string& bad : damaged) {
      SCOPED_TRACE(std::string(disk) + "/" + name + " damaged as " + std::to_string(bad.size()) +
                   " bytes");
      TwoDevices disks(disk);
      for (const Count& count : counts()) {
        if (std::string_view(count.disk) != disk) continue;
        // Base, server and device get different counts, so for the files that hold these counts
        // the merge cannot stop early at an unchanged side.
        count.play(disks.base(), 1);
        count.play(disks.server(), 2);
        count.play(disks.device(), 3);
      }
      appendHistory(disks.device(), activity("09:00:00", "PROBLEMS", 3));
      const std::string good = disks.device().read(name).value_or("x");
      // The damaged copy in each place in turn.
      for (int place = 0; place < 3; ++place) {
        // One copy is replaced by the damaged bytes and the other two stay as played, so the merge
        // meets the damage as base, as server and as device.
        const std::string base = place == 0 ? bad : disks.base().read(name).value_or("");
        const std::string server = place == 1 ? bad : disks.server().read(name).value_or("");
        const std::string device = place == 2 ? bad : good;
        const std::string merged = mergeDiskFile(disk, name, base, server, device);
        TempDir dir;
        Folder out(dir.path());
        ASSERT_TRUE(out.write(name, merged));
        // The output folder holds just this one merged file, and the readers give starting values
        // for the rest. The same checks can therefore run for each name, and the one that matters
        // is the reader of that file.
        const FactStats facts = readFactStats(out, Operation::Add);
        EXPECT_GE(facts.right[3][4], 0);
        EXPECT_LE(facts.right[3][4], kMostFactCount);
        EXPECT_GE(readTotals(out, Operation::Add, 2).right, 0);
        EXPECT_GE(readResults(out, "Ann Lee")[23].correct, 0);
        EXPECT_GE(readReportCounters(out, Operation::Subtract).slow, 0);
        // These three have no result to compare: it is enough that they come back from whatever
        // the merge wrote.
        readHistory(out);
        readTimeTest(out, Operation::Add);
        readFocus(out);
      }
    }
  }
}

}  // namespace
}  // namespace calc
