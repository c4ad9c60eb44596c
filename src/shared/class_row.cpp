/*
 * Builds one child's row from the histories of two disks and the fraction disk's report. classRow
 * asks the state of both history files first and lets those answers decide which values are filled
 * in: mastery rests on the whole-number history alone, while minutes, last play and the help mark
 * need both. The topics passed come by a separate path, through report tables filled here and the
 * results of the student named on the fraction disk, so an unreadable history does not hold them
 * back.
 */
#include "shared/class_row.h"

#include <algorithm>
#include <cmath>

#include "platform/disk_names.h"
#include "shared/fractions/report.h"
#include "shared/fractions/tables.h"
#include "shared/operations.h"
#include "shared/progress.h"
#include "shared/results_export.h"

namespace calc {

namespace {

// The order is that of the slots in ClassRow::mastered, since classRow uses one index for both.
constexpr std::array kOperations = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                    Operation::Divide};

// Seconds of the lines in the week (Monday to Sunday) of `today`.
int secondsInWeek(const std::vector<HistoryLine>& lines, const Date& today) {
  const std::int64_t week = weekStartDay(today);
  int seconds = 0;
  for (const HistoryLine& line : lines) {
    if (weekStartDay(line.date) == week) seconds += line.seconds;
  }
  return seconds;
}

// The lines may come in any order, as when classRow joins two histories. Without lines the text is
// empty.
std::string lastPlayed(const std::vector<HistoryLine>& lines) {
  const HistoryLine* last = nullptr;
  for (const HistoryLine& line : lines) {
    // Within a day the times are compared as text, which follows the clock as long as hours have
    // two digits: "09:05:00" sorts before "14:00:00".
    if (last == nullptr || dayNumber(line.date) > dayNumber(last->date) ||
        (dayNumber(line.date) == dayNumber(last->date) && line.time > last->time)) {
      last = &line;
    }
  }
  return last == nullptr ? std::string() : isoDate(last->date) + " " + last->time;
}

}  // namespace

// Whole-number arithmetic keeps the limit exact: 8 right and 2 wrong pass (800 >= 800), 11 right
// and 3 wrong do not (1100 < 1120), and 9 right with none wrong are too few.
bool topicPassed(int correct, int wrong) {
  const int problems = correct + wrong;
  return problems >= kPassProblems && 100 * correct >= kPassPercent * problems;
}

std::vector<int> fractionTopicNodes(const FractionCarryBlock& tables) {
  std::vector<int> nodes;
  for (int topic = 1; topic <= kLessonTopics; ++topic) {
    const int node = tables.reportNodeOf[1][static_cast<std::size_t>(topic)];
    // Topics can share a node, which is listed once. The range test also matters to classRow,
    // which indexes the report with these nodes unchecked.
    if (node > 1 && node <= kReportNodes &&
        std::find(nodes.begin(), nodes.end(), node) == nodes.end()) {
      nodes.push_back(node);
    }
  }
  return nodes;
}

HelpMark helpMarkOf(const std::vector<HistoryLine>& lines, const Date& today) {
  const std::int64_t last_day = dayNumber(today);
  int problems = 0;
  int right_first_try = 0;
  bool played = false;
  for (const HistoryLine& line : lines) {
    const std::int64_t day = dayNumber(line.date);
    // Keeps seven days with today as the last: if today is day 100, days 94 to 100 count. Lines
    // dated after today are left out.
    if (day > last_day || day <= last_day - kHelpDays) continue;
    played = true;
    problems += line.problems;
    right_first_try += line.right_first_try;
  }
  if (!played) return HelpMark::NoPlay;
  // Three in four without division: of 10 problems, 7 right gives 28 < 30 and the mark, 8 right
  // gives 32 and none.
  if (problems >= kHelpProblems && 4 * right_first_try < 3 * problems) return HelpMark::ManyMisses;
  return HelpMark::None;
}

std::optional<ResultsTable> namedStudentReport(const Folder& fraction_disk,
                                               const FractionCarryBlock& tables) {
  const FileState name_state = fraction_disk.state(kNameFile);
  if (name_state == FileState::Unreadable) return std::nullopt;
  // A name file that is neither readable nor unreadable goes on as an empty name; only the
  // unreadable state ends the report here.
  const std::string student =
      studentNameOf(name_state == FileState::Readable
                        ? readNameRecord(RecordView(fraction_disk, kNameFile, kNameLength))
                        : std::string());
  if (fraction_disk.state(resultsFileName(student)) == FileState::Unreadable) return std::nullopt;
  return readFractionReport(fraction_disk, student, tables);
}

ClassRow classRow(const Child& child, const Date& today) {
  ClassRow row;
  row.name = exportChildName(child);
  row.folder = exportFolderName(child);
  const Folder whole_number_disk(child.folder, kWholeNumberDisk);
  const Folder fraction_disk(child.folder, kFractionDisk);
  const bool whole_known = whole_number_disk.state(kHistoryFileName) != FileState::Unreadable;
  const bool fraction_known = fraction_disk.state(kHistoryFileName) != FileState::Unreadable;
  for (const auto& [disk, known] :
       {std::pair{&whole_number_disk, whole_known}, std::pair{&fraction_disk, fraction_known}}) {
    if (!known) row.unreadable.push_back(disk->resolve(kHistoryFileName).string());
  }
  // Both histories are read whatever their state, but the lines are used only under the flags
  // above.
  const std::vector<HistoryLine> whole = readHistory(whole_number_disk);
  const std::vector<HistoryLine> fraction = readHistory(fraction_disk);
  if (whole_known) {
    for (std::size_t k = 0; k < kOperations.size(); ++k) {
      // As the week's chart bar: mastered at the end of the week of `today`.
      const FactTable tries = factTries(whole, kOperations[k], weekStartDay(today) + 7);
      row.mastered[k] = masteredCount(tries, kOperations[k]);
    }
  }
  if (whole_known && fraction_known) {
    // Seconds are added before rounding: 20 on each disk make 40, which rounds to 1 minute, where
    // rounding each disk first would give 0.
    const int seconds = secondsInWeek(whole, today) + secondsInWeek(fraction, today);
    row.minutes_this_week = static_cast<int>(std::lround(seconds / 60.0));
    std::vector<HistoryLine> both = whole;
    both.insert(both.end(), fraction.begin(), fraction.end());
    row.last_played = lastPlayed(both);
    row.help = helpMarkOf(both, today);
  }
  FractionCarryBlock tables;
  // The maps must be filled before fractionTopicNodes reads reportNodeOf from them.
  resetReportTree(tables);
  fillReportMaps(tables);
  const std::vector<int> nodes = fractionTopicNodes(tables);
  // Set even when the report is missing, so the total is known while topics_passed stays empty.
  row.topics = static_cast<int>(nodes.size());
  if (const std::optional<ResultsTable> report = namedStudentReport(fraction_disk, tables)) {
    row.topics_passed = static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [&](int node) {
      const NodeCounts& counts = (*report)[static_cast<std::size_t>(node)];
      return topicPassed(counts.correct, counts.wrong);
    }));
  }
  return row;
}

}  // namespace calc
