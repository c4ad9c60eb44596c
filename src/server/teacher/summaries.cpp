/*
 * Turns the files on pupils' disks into the JSON of the teacher's page and of the class report.
 * classTable makes one row per member, pupilPage gathers the views of one pupil's two disks, and
 * classHardest adds the pupils' answers up per fact. The helpers ask the folder whether a file is
 * unreadable and then give null or leave the entry out, so that a damaged file does not look like
 * a pupil who has done nothing. Disk texts are in code page 437 and are converted before they
 * enter the JSON.
 */
#include "server/teacher/summaries.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "platform/disk_names.h"
#include "shared/class_row.h"
#include "shared/data_files.h"
#include "shared/fact_score.h"
#include "shared/fractions/tables.h"
#include "shared/history_file.h"
#include "shared/operations.h"
#include "shared/progress.h"
#include "shared/total_file.h"
#include "shared/whole_number_report.h"

namespace calc::server {

namespace {

using nlohmann::json;

// The order of the loops below. It does not show in the output, because a JSON object of this
// library keeps its keys sorted.
constexpr std::array kOperations = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                    Operation::Divide};

// An empty optional becomes null, which classReportPdf prints as "?"; a real 0 or "" passes
// through unchanged.
template <typename T>
json orNull(const std::optional<T>& value) {
  return value ? json(*value) : json(nullptr);
}

// helpText in sheets_pdf.cpp compares against these words, so the two change together. "" says
// that no help is needed, unlike the null of a row whose mark is not known.
std::string helpWord(HelpMark mark) {
  switch (mark) {
    case HelpMark::NoPlay:
      return "no_play";
    case HelpMark::ManyMisses:
      return "misses";
    case HelpMark::None:
      break;
  }
  return "";
}

// One letter per standing; standingColour in sheets_pdf.cpp turns the same letters into colours.
char standingLetter(FactStanding standing) {
  switch (standing) {
    case FactStanding::Mastered:
      return 'm';
    case FactStanding::Learning:
      return 'l';
    case FactStanding::OftenMissed:
      return 'o';
    case FactStanding::NeverAsked:
      break;
  }
  return 'n';
}

// Division has no facts with a first number of 0.
bool isFact(Operation op, std::size_t cell) {
  // A cell's index is 10 * first + second, so cells 0 to 9 are the ones with a first number of 0.
  // Leaving them out gives division 90 facts where the others have 100.
  return op != Operation::Divide || cell >= 10;
}

// lround takes halves away from zero: a share of 0.125 is 12.5 and gives 13.
int percentOf(double share) {
  return static_cast<int>(std::lround(100 * share));
}

// The answer is null as a whole when the history is unreadable, since the four pictures come from
// that one file.
json masteryPictures(const Folder& disk) {
  json pictures = json::object();
  if (disk.state(kHistoryFileName) == FileState::Unreadable) return nullptr;
  const std::vector<HistoryLine> lines = readHistory(disk);
  for (const Operation op : kOperations) {
    const FactTable tries = factTries(lines, op);
    std::string cells;
    for (std::size_t cell = 0; cell < tries.size(); ++cell) {
      // A pair that is no fact still takes a character, so that a letter's position in the string
      // keeps telling its row and column.
      cells += isFact(op, cell) ? standingLetter(tries[cell].standing()) : '.';
    }
    pictures[storedSign(op)] = {{"cells", cells}, {"mastered", masteredCount(tries, op)}};
  }
  return pictures;
}

// The pointer to member picks the field, so one loop serves the different charts.
std::vector<int> valuesOf(const std::vector<ProgressWeek>& weeks, int ProgressWeek::*value) {
  std::vector<int> values;
  for (const ProgressWeek& week : weeks) values.push_back(week.*value);
  return values;
}

// The weekly charts of the parent options: per operation the facts mastered at each week's
// end and the minutes; for the fraction disk the problems right at the first try and minutes.
json weeklyCharts(const Folder& whole_number_disk, const Folder& fraction_disk, const Date& today) {
  json charts = json::object();
  std::vector<ProgressWeek> weeks;
  // An unreadable history leaves its charts out altogether; the other disk's charts and the weeks
  // still appear.
  if (whole_number_disk.state(kHistoryFileName) != FileState::Unreadable) {
    const std::vector<HistoryLine> lines = readHistory(whole_number_disk);
    for (const Operation op : kOperations) {
      weeks = weeklyProgress(lines, op, today);
      charts[storedSign(op)] = {{"mastered", valuesOf(weeks, &ProgressWeek::mastered)},
                                {"minutes", valuesOf(weeks, &ProgressWeek::minutes)}};
    }
  }
  if (fraction_disk.state(kHistoryFileName) != FileState::Unreadable) {
    // No operation is given for the fraction disk, whose lines are charted together.
    weeks = weeklyProgress(readHistory(fraction_disk), std::nullopt, today);
    charts["fractions"] = {{"right_first_try", valuesOf(weeks, &ProgressWeek::right_first_try)},
                           {"problems", valuesOf(weeks, &ProgressWeek::problems)},
                           {"minutes", valuesOf(weeks, &ProgressWeek::minutes)}};
  }
  json mondays = json::array();
  // The week starts are worked out from an empty history, so the dates are there even when neither
  // disk's history can be read.
  for (const ProgressWeek& week : weeklyProgress({}, std::nullopt, today)) {
    mondays.push_back(isoDate(dateOfDay(week.first_day)));
  }
  charts["weeks"] = mondays;
  return charts;
}

json wholeNumberCard(const Folder& disk) {
  const WholeNumberReport report = lookAtWholeNumberReport(disk);
  json nodes = json::array();
  for (std::size_t node = 1; node < report.size(); ++node) {
    // Node 1 has depth 0, nodes 2 to 5 have depth 1 and the rest depth 2. Entry 0 of the report is
    // passed over.
    const int depth = node == 1 ? 0 : node <= 5 ? 1 : 2;
    nodes.push_back({{"node", node},
                     {"name", cp437ToUtf8(wholeNumberReportNodes()[node].name)},
                     {"depth", depth},
                     {"correct", report[node].known ? json(report[node].correct) : json(nullptr)},
                     {"wrong", report[node].known ? json(report[node].wrong) : json(nullptr)}});
  }
  return nodes;
}

json fractionCard(const Folder& disk) {
  FractionCarryBlock tables;
  // The tables have to be reset and filled before the report is read: namedStudentReport is handed
  // them, and the topic nodes and their names are taken from them below.
  resetReportTree(tables);
  fillReportMaps(tables);
  const std::optional<ResultsTable> report = namedStudentReport(disk, tables);
  if (!report) return nullptr;
  json nodes = json::array();
  for (const int node : fractionTopicNodes(tables)) {
    const NodeCounts& counts = (*report)[static_cast<std::size_t>(node)];
    nodes.push_back({{"node", node},
                     {"name", cp437ToUtf8(tables.nodeName[static_cast<std::size_t>(node)])},
                     {"correct", counts.correct},
                     {"wrong", counts.wrong},
                     {"passed", topicPassed(counts.correct, counts.wrong)}});
  }
  return nodes;
}

// Joins the lines of both disks, newest first, and marks each with its disk: 1 for whole numbers,
// 2 for fractions.
json historyOf(const Folder& whole_number_disk, const Folder& fraction_disk) {
  struct Line {
    int disk = 1;
    HistoryLine line;
  };
  std::vector<Line> all;
  for (const auto& [number, disk] : {std::pair{1, &whole_number_disk}, {2, &fraction_disk}}) {
    for (HistoryLine& line : readHistory(*disk)) all.push_back({number, std::move(line)});
  }
  // Days are compared first and then the times as text, both descending. The sort is stable, so
  // lines of the same day and time stay in the order read, whole numbers before fractions.
  std::stable_sort(all.begin(), all.end(), [](const Line& a, const Line& b) {
    const std::int64_t day_a = dayNumber(a.line.date);
    const std::int64_t day_b = dayNumber(b.line.date);
    return day_a != day_b ? day_a > day_b : a.line.time > b.line.time;
  });
  json rows = json::array();
  for (std::size_t n = 0; n < all.size() && n < kHistoryShown; ++n) {
    const HistoryLine& line = all[n].line;
    // A row is an array, not an object, to keep the JSON small; its readers go by position, so a
    // new value belongs at the end.
    rows.push_back({all[n].disk, isoDate(line.date), cp437ToUtf8(line.time),
                    cp437ToUtf8(line.program), cp437ToUtf8(line.activity), cp437ToUtf8(line.topic),
                    line.level, line.problems, line.right_first_try, line.missed, line.seconds});
  }
  // "of" counts the lines before the cut, so with 55 lines the page gets 40 and can tell that
  // there are 15 more.
  return {{"lines", rows}, {"of", all.size()}};
}

// The hardest-to-easiest list's first facts that were ever missed.
json hardestFacts(const Folder& disk) {
  json hardest = json::object();
  for (const Operation op : kOperations) {
    const FactStats stats = readFactStats(disk, op);
    // Null for this operation alone: the facts of the others may still be readable.
    if (disk.state(factFileName(op)) == FileState::Unreadable || !stats.complete) {
      hardest[storedSign(op)] = nullptr;
      continue;
    }
    json facts = json::array();
    for (const RankedCell& cell : hardestCells(stats, op)) {
      // The list runs from hardest to easiest, so the first score of 0 means that the rest were
      // not missed either and the loop can stop.
      if (cell.score <= 0 || facts.size() >= kHardestShown) break;
      const auto at_i = static_cast<std::size_t>(cell.first);
      const auto at_j = static_cast<std::size_t>(cell.second);
      facts.push_back({{"fact", plainFactText(op, cell.first, cell.second)},
                       {"missed", percentOf(cell.score)},
                       {"right", stats.right[at_i][at_j]},
                       {"misses", stats.miss[at_i][at_j]}});
    }
    hardest[storedSign(op)] = facts;
  }
  return hardest;
}

}  // namespace

json classTable(const std::vector<ClassMember>& members, const Date& today) {
  json rows = json::array();
  int topics = 0;
  // Gives one row per member, in the order of `members`, and leaves none out: the callers in
  // teacher_routes.cpp put the school's names in by index.
  for (const ClassMember& member : members) {
    const ClassRow row = classRow(member.child, today);
    // Keeps the last row's number; a class without members reports 0 topics.
    topics = row.topics;
    json mastered = json::array();
    for (const std::optional<int>& count : row.mastered) mastered.push_back(orNull(count));
    rows.push_back({{"id", member.id},
                    {"name", cp437ToUtf8(row.name)},
                    {"m", mastered},
                    {"min", orNull(row.minutes_this_week)},
                    {"last", orNull(row.last_played)},
                    {"fr", orNull(row.topics_passed)},
                    {"help", row.help ? json(helpWord(*row.help)) : json(nullptr)}});
  }
  return {{"today", isoDate(today)},
          {"topics", topics},
          {"rules",
           {{"mastered", std::string(kMasteredRule)},
            {"passed", std::string(kPassedRule)},
            {"help", std::string(kHelpRule)}}},
          {"rows", rows}};
}

// Each part deals with its own unreadable file, so one damaged file does not empty the rest of the
// page. The hardest facts come from the whole-number disk alone.
json pupilPage(const Child& child, const Date& today) {
  const Folder whole_number_disk(child.folder, kWholeNumberDisk);
  const Folder fraction_disk(child.folder, kFractionDisk);
  return {
      {"today", isoDate(today)},
      {"mastery", masteryPictures(whole_number_disk)},
      {"charts", weeklyCharts(whole_number_disk, fraction_disk, today)},
      {"report",
       {{"whole", wholeNumberCard(whole_number_disk)}, {"fractions", fractionCard(fraction_disk)}}},
      {"history", historyOf(whole_number_disk, fraction_disk)},
      {"hardest", hardestFacts(whole_number_disk)},
      {"rules", {{"mastered", std::string(kMasteredRule)}, {"passed", std::string(kPassedRule)}}}};
}

json classHardest(const std::vector<Child>& children) {
  json operations = json::object();
  for (const Operation op : kOperations) {
    // A fresh tally for each operation, or the answers of one would be counted into the next.
    ClassTally tally{};
    for (const Child& child : children) {
      const Folder disk(child.folder, kWholeNumberDisk);
      const FactStats stats = readFactStats(disk, op);
      // A pupil whose facts cannot be read is left out of the count, not counted as one without
      // misses.
      if (disk.state(factFileName(op)) == FileState::Unreadable || !stats.complete) continue;
      addToTally(tally, stats);
    }
    json cells = json::array();
    for (std::size_t cell = 0; cell < tally.size(); ++cell) {
      const FactTally& fact = tally[cell];
      // With no pupils asked the share is not computed at all; -1 cannot be mistaken for a real
      // percentage, which starts at 0.
      cells.push_back(fact.pupils == 0 || !isFact(op, cell) ? -1 : percentOf(fact.missedShare()));
    }
    json hardest = json::array();
    for (const RankedCell& cell : hardestOfClass(tally, op)) {
      if (hardest.size() >= kHardestShown) break;
      hardest.push_back(
          {{"fact", plainFactText(op, cell.first, cell.second)},
           {"missed", percentOf(cell.score)},
           {"pupils", tally[static_cast<std::size_t>(10 * cell.first + cell.second)].pupils}});
    }
    operations[storedSign(op)] = {{"cells", cells}, {"hardest", hardest}};
  }
  return operations;
}

}  // namespace calc::server
