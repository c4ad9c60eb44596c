#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date.h"
#include "shared/children.h"
#include "shared/fractions/carry_block.h"
#include "shared/fractions/files.h"
#include "shared/history_file.h"

namespace calc {

// A child's row of a class at a glance, as class.csv and the teacher's class table show it.
// Nothing (std::nullopt) where the file a value comes from is there but cannot be read: a new
// disk's zero in its place would pass for the child's results.

// A fraction report topic is passed once enough of its problems were right.
inline constexpr int kPassProblems = 10;
inline constexpr int kPassPercent = 80;
inline constexpr std::string_view kPassedRule =
    "A fraction topic is passed with 10 or more problems, 80% or more of them right.";
bool topicPassed(int correct, int wrong);
// The report nodes the fraction lessons count in, in the order of their first topic.
std::vector<int> fractionTopicNodes(const FractionCarryBlock& tables);

// Who needs help: no play in the last week, or many misses in it.
enum class HelpMark { None, NoPlay, ManyMisses };
inline constexpr int kHelpDays = 7;
inline constexpr int kHelpProblems = 10;
inline constexpr std::string_view kHelpRule =
    "Needs help: no play in the last 7 days, or 10 or more problems in them with fewer than "
    "3 in 4 right at the first try.";
// From the lines of both disks, as of `today`.
HelpMark helpMarkOf(const std::vector<HistoryLine>& lines, const Date& today);

struct ClassRow {
  std::string name;    // as the child's files give it (see exportChildName)
  std::string folder;  // the export's folder name
  std::array<std::optional<int>, 4> mastered{};  // + - X /, at the end of the week of today
  std::optional<int> minutes_this_week;          // both disks, Monday to Sunday
  std::optional<std::string> last_played;        // "YYYY-MM-DD HH:MM:SS"; empty: never
  std::optional<int> topics_passed;              // of `topics`
  int topics = 0;
  std::optional<HelpMark> help;
  std::vector<std::string> unreadable;  // the paths of the histories that could not be read
};
ClassRow classRow(const Child& child, const Date& today);

// The fraction disk's report of the student it is named for: its counts per node. Nothing
// when the name or that student's results file cannot be read.
std::optional<ResultsTable> namedStudentReport(const Folder& fraction_disk,
                                               const FractionCarryBlock& tables);

}  // namespace calc
