#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "shared/operations.h"

namespace calc {

// chain.dat: what PLAYHUB hands to BIGWORK and PARENTS.
struct ChainRecord {
  char operation = 0;  // "+", "-", "X" or "/"
  int level_code = 0;  // 1-4, or 16 for the parent options
  int demo_chosen = 0;
  std::string child_name;
};
inline constexpr int kChainRecordLength = 11;
ChainRecord readChainRecord(Folder& disk);
bool writeChainRecord(Folder& disk, const ChainRecord& record);

// CALCULIA.BAT: colour mode when the first item of its first line begins with "color". A
// missing batch file means colour, as a new diskette would.
bool readColourMode(const Folder& disk);

// display.dat record 6: the sound switch.
inline constexpr int kDisplayRecordLength = 30;
std::int16_t readSoundFlag(Folder& disk);
bool writeSoundFlag(Folder& disk, std::int16_t flag);

// A name read from a file as it may be shown: control codes (a carriage return, code 29, a
// bell) would move the cursor or sound, so only printable characters are kept.
std::string printableOnly(std::string_view text);

// MESS record 1: the child's name, the text before the first pair of blanks, at most 8
// printable characters.
inline constexpr int kMessRecordLength = 41;
// Opening MESS makes it when missing, as the programs do.
std::string readChildName(Folder& disk);
// The same name, read only: a missing MESS stays missing.
std::string childNameOf(const Folder& disk);

// ALL100.DAT, record length 39.
inline constexpr const char* kAll100File = "ALL100.DAT";
inline constexpr int kAll100RecordLength = 39;
// Each reader of ALL100.DAT gives a new disk's value for a field that is not in the file (a
// short or empty file, or records that a later record's write filled with zero bytes).
struct DrillGoal {
  int max_misses = 0;
  std::string goal_time = " 0:00";  // "MM:SS", minutes blank-padded
};
DrillGoal newDrillGoal(Operation op);
// A goal time of `seconds` as the record keeps it: the minutes (at most 99) blank-padded to
// two places, a colon, two digits of seconds counted from the unlimited minutes.
std::string drillGoalTimeText(int seconds);
// The seconds of a goal time, with the minutes padded by a blank or by "0" (older files); none
// when the text is no time.
std::optional<int> drillGoalSeconds(std::string_view time);
DrillGoal readDrillGoal(Folder& disk, Operation op);
// The same from an ALL100.DAT opened by the caller.
DrillGoal readDrillGoal(const RecordView& all100, Operation op);
// Bytes 1-3 as the record keeps them: the last two places of number-to-text, then a blank.
std::string drillMissesText(int max_misses);
bool writeDrillGoal(Folder& disk, Operation op, const DrillGoal& goal);
std::string newDrillReward();
// Without its padding.
std::string readDrillReward(Folder& disk);
bool writeDrillReward(Folder& disk, const std::string& reward);

struct RaceSettings {
  int step_px = 24;
  double seconds_allowed = 5;
  int whiz_delay = 50;  // 100 minus the Math Whiz speed
};
RaceSettings newRaceSettings();
RaceSettings readRaceSettings(Folder& disk, Operation op);
bool writeRaceSettings(Folder& disk, Operation op, const RaceSettings& settings);
// The step that wins after `answers_to_win` right answers (5-20).
int raceStepFor(int answers_to_win);

struct ReportCounters {
  int right = 0;
  int slow = 0;
  int wrong = 0;
};
ReportCounters readReportCounters(Folder& disk, Operation op);
// The same from an ALL100.DAT opened by the caller.
ReportCounters readReportCounters(const RecordView& all100, Operation op);
bool writeReportCounters(Folder& disk, Operation op, const ReportCounters& counters);
// A cleared report card: the whole record is "0" characters.
bool clearReportCounters(Folder& disk, Operation op);

// Byte 2 of record 15 as a number: the problem form.
int readProblemType(Folder& disk);
// Writes the digit of the form (0-9) into byte 2; the rest of the record stays as it is.
bool writeProblemType(Folder& disk, int problem_type);

// Time-test files: goal and record seconds of levels 1-9 (index 0-8), each 0 to the largest
// number the editor's table shows without an exponent; a value outside reads as a new disk's.
inline constexpr double kMostTimeTestSeconds = 9999999;
struct TimeTestTimes {
  std::array<double, 9> goal{};
  std::array<double, 9> record{};
};
TimeTestTimes newTimeTest();
TimeTestTimes readTimeTest(const Folder& disk, Operation op);
// The same from a file's bytes, and the bytes the file is written as.
TimeTestTimes parseTimeTest(std::string_view content);
std::string timeTestText(const TimeTestTimes& times);
bool writeTimeTest(Folder& disk, Operation op, const TimeTestTimes& times);

// Per-fact files: the problem level and right and miss counts of cell (I, J). Counts are
// whole numbers within 0-32767, the range of the 2-byte integers they count in, on every read
// and every write.
struct FactStats {
  int level = 1;
  std::array<std::array<double, 10>, 10> right{};
  std::array<std::array<double, 10>, 10> miss{};
  bool complete = true;  // false when the file ended before its last count (those read as 0)
};
inline constexpr double kMostFactCount = 32767;
// Level 9, every fact missed once: all are drawn alike until the child's answers count. A file
// that is missing or cannot be read reads as this.
FactStats newFactStats();
FactStats readFactStats(const Folder& disk, Operation op);
// The same from a file that is there, and the bytes the file is written as.
FactStats parseFactStats(std::string_view content);
std::string factStatsText(const FactStats& stats);
bool writeFactStats(Folder& disk, Operation op, const FactStats& stats);

}  // namespace calc
