/*
 * Turns a child's disk files into settings and counts and back. Some files hold fixed-length
 * records, where a field is found by record number and position; others hold a run of numbers read
 * in order, so each writer must keep the order its reader expects. Most writers of part of a
 * record fetch it, change their own places and put it back, which keeps the other fields. Several
 * readers put a new disk's value where a field is missing, and the text files' values are held
 * within range both on reading and on writing.
 */
#include "shared/data_files.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext.h"
#include "platform/text_blanks.h"
#include "shared/bounded_counts.h"

namespace calc {

namespace {

constexpr int kCounterLimit = 999;  // wider numbers would run into the next counter's place

// A new disk.
constexpr double kNewGoalSeconds = 5;
constexpr double kNewRecordSeconds = 99;
constexpr int kNewProblemLevel = 9;
constexpr int kNewDrillMisses = 5;
constexpr int kNewAnswersToWin = 10;
constexpr double kNewSecondsPerProblem = 6;
constexpr int kNewWhizSpeed = 50;

int roundedValue(std::string_view text) {
  return static_cast<int>(std::lround(numValue(text)));
}

std::string field(const std::string& record, std::size_t start, std::size_t width) {
  return record.substr(start, width);
}

// Zero bytes only: the field lies beyond the end of the file, or in a record never written.
bool absent(std::string_view field) {
  // An empty field counts as absent too. A field of blanks does not, and is read as a value.
  return field.find_first_not_of('\0') == std::string_view::npos;
}

double wholeCount(double count) {
  // NaN is tested first because it compares false with both bounds and would come through clamp
  // and round unchanged. Otherwise 2.6 becomes 3 and -4 becomes 0.
  return std::isnan(count) ? 0 : std::round(std::clamp(count, 0.0, kMostFactCount));
}

double countFrom(TextReader& in) {
  return in.eof() ? 0 : wholeCount(in.number());
}

// A time-test value from the file, or the new disk's where it is out of range.
double timeTestValue(TextReader& in, double fallback) {
  if (in.eof()) return fallback;
  const double value = in.number();
  // NaN fails these comparisons and so gives the fallback as well. A value out of range has still
  // been taken from the reader, which keeps the later values in step.
  return value >= 0 && value <= kMostTimeTestSeconds ? value : fallback;
}

// Writes text into record at start, over what was there, as the programs' in-place edits do.
void overwrite(std::string& record, std::size_t start, std::string_view text) {
  // Stops at the record's end, so the record keeps its length and text that is too long is cut.
  for (std::size_t i = 0; i < text.size() && start + i < record.size(); ++i) {
    record[start + i] = text[i];
  }
}

RecordFile all100(Folder& disk) {
  return RecordFile(disk, kAll100File, kAll100RecordLength);
}

// Puts text over the start of record n; the rest of the record stays as it was.
bool putRecordStart(const RecordFile& file, int n, std::string_view text) {
  std::string record = file.get(n);
  // The record keeps its length as long as text is no longer than the record.
  record.replace(0, text.size(), text);
  return file.put(n, record);
}

}  // namespace

ChainRecord readChainRecord(Folder& disk) {
  const std::string bytes = RecordFile(disk, "chain.dat", kChainRecordLength).get(1);
  ChainRecord record;
  record.operation = bytes[0];
  // The casts through unsigned char keep codes from 128 up positive where char is signed.
  record.level_code = static_cast<unsigned char>(bytes[1]);
  record.demo_chosen = static_cast<unsigned char>(bytes[2]);
  record.child_name = bytes.substr(3, 8);
  return record;
}

// The one record is the whole file, written in one go: the next program never finds the
// file there but empty.
bool writeChainRecord(Folder& disk, const ChainRecord& record) {
  // The bytes go in the places readChainRecord takes them from: operation, level code, demo
  // choice, then the name from byte 3.
  std::string bytes;
  bytes += record.operation;
  bytes += static_cast<char>(record.level_code);
  bytes += static_cast<char>(record.demo_chosen);
  bytes += padField(record.child_name, 8);
  return disk.write("chain.dat", bytes);
}

bool readColourMode(const Folder& disk) {
  const auto batch = disk.read("CALCULIA.BAT");
  if (!batch) return true;
  TextReader in(*batch);
  // Only the first five letters are compared, in lower case; a disk without the batch file counts
  // as colour.
  return in.item().substr(0, 5) == "color";
}

std::int16_t readSoundFlag(Folder& disk) {
  return int16At(RecordFile(disk, "display.dat", kDisplayRecordLength).get(6), 20);
}

bool writeSoundFlag(Folder& disk, std::int16_t flag) {
  const RecordFile file(disk, "display.dat", kDisplayRecordLength);
  // The record is read first so that its other bytes go back as they were.
  std::string record = file.get(6);
  setInt16At(record, 20, flag);
  return file.put(6, record);
}

std::string printableOnly(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    // Without the cast, bytes from 128 up would be negative where char is signed, and would be
    // dropped as control codes.
    const auto code = static_cast<unsigned char>(c);
    if (code >= 32 && code != 127) shown += c;
  }
  return shown;
}

std::string readChildName(Folder& disk) {
  // This object is dropped at once and is made just for what its constructor does; the name itself
  // is read through the RecordView in childNameOf.
  RecordFile(disk, "MESS", kMessRecordLength);
  return childNameOf(disk);
}

std::string childNameOf(const Folder& disk) {
  const std::string record = RecordView(disk, "MESS", kMessRecordLength).get(1);
  // Unprintable bytes go before the cut to eight, so they take no place from the name's letters.
  return printableOnly(textBeforeDoubleBlank(record)).substr(0, 8);
}

DrillGoal newDrillGoal(Operation op) {
  const bool times_tables = op == Operation::Multiply || op == Operation::Divide;
  return DrillGoal{kNewDrillMisses, times_tables ? " 6:00" : " 5:00"};
}

std::string drillGoalTimeText(int seconds) {
  const int total = std::max(0, seconds);
  const int minutes = total / 60;
  const std::string minutes_text = numText(std::min(minutes, 99));
  const int secs = total - 60 * minutes;
  // The last two characters of numText keep the blank before a single digit, so 65 seconds give "
  // 1:05". With minutes held to 99 the text is five characters, the width of the goal time in its
  // record.
  return minutes_text.substr(minutes_text.size() - 2) + ":" + static_cast<char>('0' + secs / 10) +
         static_cast<char>('0' + secs % 10);
}

// Reads back such a text: " 6:00" gives 360 and "99:59" gives 5999. No colon, an empty part, more
// than two digits or seconds above 59 give nothing.
std::optional<int> drillGoalSeconds(std::string_view time) {
  const std::size_t colon = time.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  // Blanks may stand before the minutes and after either part, but not before the seconds: "6: 5"
  // fails at the blank. A second colon fails in the same way.
  const auto digits_of = [](std::string_view part, bool blank_first) -> std::optional<int> {
    while (blank_first && !part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    if (part.empty() || part.size() > 2) return std::nullopt;
    int value = 0;
    for (const char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
      value = 10 * value + (c - '0');
    }
    return value;
  };
  const auto minutes = digits_of(time.substr(0, colon), true);
  const auto seconds = digits_of(time.substr(colon + 1), false);
  if (!minutes || !seconds || *seconds > 59) return std::nullopt;
  return 60 * *minutes + *seconds;
}

DrillGoal readDrillGoal(Folder& disk, Operation op) {
  return readDrillGoal(all100(disk), op);
}

DrillGoal readDrillGoal(const RecordView& all100, Operation op) {
  const std::string record = all100.get(1 + operationIndex(op));
  DrillGoal goal = newDrillGoal(op);
  // Each field falls back by itself, so a record with misses but no time keeps its misses. The
  // time is taken as text, unchecked; drillGoalSeconds is what tests its form.
  if (!absent(field(record, 0, 3))) goal.max_misses = roundedValue(field(record, 0, 3));
  if (!absent(field(record, 3, 5))) goal.goal_time = field(record, 3, 5);
  return goal;
}

std::string drillMissesText(int max_misses) {
  const std::string text = numText(max_misses);
  // Three characters, such as " 5 " or "12 ", so that the goal time written after them starts at
  // position 3, where readDrillGoal looks for it.
  return text.substr(text.size() - 2) + " ";
}

bool writeDrillGoal(Folder& disk, Operation op, const DrillGoal& goal) {
  return putRecordStart(all100(disk), 1 + operationIndex(op),
                        drillMissesText(goal.max_misses) + padField(goal.goal_time, 5));
}

std::string newDrillReward() {
  return "YOU MAY CHOOSE A SPECIAL TREAT!";
}

std::string readDrillReward(Folder& disk) {
  std::string reward = all100(disk).get(5);
  // The new disk's reward stands in for a record of zero bytes alone, not for one of blanks.
  if (absent(reward)) return newDrillReward();
  return withoutTrailingPadding(std::move(reward));
}

bool writeDrillReward(Folder& disk, const std::string& reward) {
  return all100(disk).put(5, reward);
}

RaceSettings newRaceSettings() {
  // With 10 answers to win the step is 24 pixels, and a whiz speed of 50 is kept as a delay of 100
  // - 50 = 50: the higher the speed, the shorter the delay.
  return RaceSettings{raceStepFor(kNewAnswersToWin), kNewSecondsPerProblem, 100 - kNewWhizSpeed};
}

RaceSettings readRaceSettings(Folder& disk, Operation op) {
  const std::string record = all100(disk).get(6 + operationIndex(op));
  RaceSettings settings = newRaceSettings();
  // Three fields of nine characters, each with its own fallback; writeRaceSettings pads to the
  // same widths.
  if (!absent(field(record, 0, 9))) settings.step_px = roundedValue(field(record, 0, 9));
  if (!absent(field(record, 9, 9))) settings.seconds_allowed = numValue(field(record, 9, 9));
  if (!absent(field(record, 18, 9))) settings.whiz_delay = roundedValue(field(record, 18, 9));
  return settings;
}

bool writeRaceSettings(Folder& disk, Operation op, const RaceSettings& settings) {
  return putRecordStart(all100(disk), 6 + operationIndex(op),
                        padField(numText(settings.step_px), 9) +
                            padField(numText(settings.seconds_allowed), 9) +
                            padField(numText(settings.whiz_delay), 9));
}

int raceStepFor(int answers_to_win) {
  const int p = std::clamp(answers_to_win, 5, 20);
  // 240 divided by p, rounded up, so that p steps cover at least 240 pixels: 7 answers give 246 /
  // 7 = 35, and 7 x 35 = 245, where 34 would reach just 238. The clamp also keeps p from being
  // zero.
  return (p + 239) / p;
}

ReportCounters readReportCounters(Folder& disk, Operation op) {
  return readReportCounters(all100(disk), op);
}

ReportCounters readReportCounters(const RecordView& all100, Operation op) {
  const std::string record = all100.get(11 + operationIndex(op));
  // The third counter starts at position 9, not 8; writeReportCounters leaves a blank between.
  return ReportCounters{roundedValue(field(record, 0, 4)), roundedValue(field(record, 4, 4)),
                        roundedValue(field(record, 9, 4))};
}

bool writeReportCounters(Folder& disk, Operation op, const ReportCounters& counters) {
  // Starting from blanks wipes the digits of longer numbers written before: 7 over 120 would
  // otherwise leave some of the old ones behind.
  std::string first(13, ' ');
  const auto [right, slow, wrong] =
      withinBound<3>({counters.right, counters.slow, counters.wrong}, kCounterLimit);
  overwrite(first, 0, numText(right));
  overwrite(first, 4, numText(slow));
  overwrite(first, 9, numText(wrong));
  return putRecordStart(all100(disk), 11 + operationIndex(op), first);
}

bool clearReportCounters(Folder& disk, Operation op) {
  // Fills the whole record with the digit 0, not with zero bytes, so each counter reads back as
  // "0000".
  return all100(disk).put(11 + operationIndex(op), std::string(kAll100RecordLength, '0'));
}

int readProblemType(Folder& disk) {
  const std::string record = all100(disk).get(15);
  return roundedValue(record.substr(1, 1));
}

TimeTestTimes newTimeTest() {
  TimeTestTimes times;
  times.goal.fill(kNewGoalSeconds);
  times.record.fill(kNewRecordSeconds);
  return times;
}

bool writeProblemType(Folder& disk, int problem_type) {
  const RecordFile file = all100(disk);
  std::string record = file.get(15);
  // The type is one digit in the record's second character, so 12 is stored as 9; the characters
  // around it stay.
  record[1] = static_cast<char>('0' + std::clamp(problem_type, 0, 9));
  return file.put(15, record);
}

TimeTestTimes parseTimeTest(std::string_view content) {
  TextReader in{std::string(content)};
  TimeTestTimes times = newTimeTest();
  for (std::size_t level = 0; level < 9; ++level) {
    // Goal and record alternate, level by level. When the text ends early, the levels not reached
    // keep the new disk's times.
    times.goal[level] = timeTestValue(in, times.goal[level]);
    times.record[level] = timeTestValue(in, times.record[level]);
  }
  return times;
}

std::string timeTestText(const TimeTestTimes& times) {
  TextWriter out;
  for (std::size_t level = 0; level < 9; ++level) {
    // Clamped to the range timeTestValue accepts, so that a time written here is not replaced by
    // the fallback when read.
    out.number(std::clamp(times.goal[level], 0.0, kMostTimeTestSeconds))
        .number(std::clamp(times.record[level], 0.0, kMostTimeTestSeconds))
        .lineEnd();
  }
  return out.content();
}

TimeTestTimes readTimeTest(const Folder& disk, Operation op) {
  return parseTimeTest(disk.read(timeTestFileName(op)).value_or(""));
}

bool writeTimeTest(Folder& disk, Operation op, const TimeTestTimes& times) {
  return disk.write(timeTestFileName(op), timeTestText(times));
}

FactStats newFactStats() {
  FactStats stats;
  stats.level = kNewProblemLevel;
  // Each fact starts with one miss on a new disk, whereas parseFactStats gives 0 for a count the
  // text lacks.
  for (auto& row : stats.miss) row.fill(1);
  return stats;
}

FactStats parseFactStats(std::string_view content) {
  TextReader in{std::string(content)};
  FactStats stats;
  // Clamped before rounding, so lround gets a number that fits: 12 becomes level 9. A text with
  // nothing in it gives level 1.
  stats.level = in.eof() ? 1 : static_cast<int>(std::lround(std::clamp(in.number(), 1.0, 9.0)));
  for (std::size_t i = 0; i < 10; ++i) {
    for (std::size_t j = 0; j < 10; ++j) {
      // Asked before each read, because countFrom gives 0 both for a missing count and for a real
      // zero. Once false, complete stays false.
      stats.complete = stats.complete && !in.eof();
      stats.right[i][j] = countFrom(in);
      stats.complete = stats.complete && !in.eof();
      stats.miss[i][j] = countFrom(in);
    }
  }
  return stats;
}

std::string factStatsText(const FactStats& stats) {
  TextWriter out;
  out.number(std::clamp(stats.level, 1, 9)).lineEnd();
  for (std::size_t i = 0; i < 10; ++i) {
    for (std::size_t j = 0; j < 10; ++j) {
      // One line for each fact, right before miss, in the order parseFactStats reads. The counts
      // are rounded and bounded again here, as they may have changed since they were read.
      out.number(wholeCount(stats.right[i][j])).number(wholeCount(stats.miss[i][j])).lineEnd();
    }
  }
  return out.content();
}

FactStats readFactStats(const Folder& disk, Operation op) {
  const auto content = disk.read(factFileName(op));
  // No file means a new disk at level 9, with a miss for each fact. A file that is there but empty
  // is parsed instead: level 1, counts of 0 and complete false.
  return content ? parseFactStats(*content) : newFactStats();
}

bool writeFactStats(Folder& disk, Operation op, const FactStats& stats) {
  return disk.write(factFileName(op), factStatsText(stats));
}

}  // namespace calc
