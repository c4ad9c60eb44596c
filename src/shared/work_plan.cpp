/*
 * Writes a work plan into a disk's own data files and tells from the disk's results whether the
 * plan has been met. applyPlan() treats focus, time test and all-facts goal as separate optional
 * parts, each checked for an unreadable file before it is written. planMet() changes nothing and
 * compares the plan itself, not the focus or goals stored on the disk, with the history and the
 * time-test records.
 */
#include "shared/work_plan.h"

#include <algorithm>

#include "shared/data_files.h"
#include "shared/history_file.h"
#include "shared/progress.h"

namespace calc {

namespace {

constexpr std::array kOperations = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                    Operation::Divide};

}  // namespace

// The parts are saved one after another, so nullopt from a later part leaves the earlier files
// already updated. A plan that sets nothing gives an empty list, not nullopt.
std::optional<std::vector<std::string>> applyPlan(Folder& disk, const WorkPlan& plan) {
  std::vector<std::string> written;
  if (std::find(plan.sets_focus.begin(), plan.sets_focus.end(), true) != plan.sets_focus.end()) {
    // The file is read, changed and saved whole, so going on after a failed read could overwrite
    // the lines of operations the plan does not set.
    if (disk.state(kFocusFileName) == FileState::Unreadable) return std::nullopt;
    PracticeFocus focus = readFocus(disk);
    for (std::size_t k = 0; k < kOperations.size(); ++k) {
      // The index k ties sets_focus to the order of kOperations.
      if (plan.sets_focus[k]) focus.of(kOperations[k]) = plan.focus.of(kOperations[k]);
    }
    if (!writeFocus(disk, focus)) return std::nullopt;
    written.emplace_back(kFocusFileName);
  }
  if (plan.time_test_op) {
    const std::string name = timeTestFileName(*plan.time_test_op);
    if (disk.state(name) == FileState::Unreadable) return std::nullopt;
    TimeTestTimes times = readTimeTest(disk, *plan.time_test_op);
    // Only the goals change; the records read above are written back with them.
    times.goal.fill(plan.time_test_goal_s);
    if (!writeTimeTest(disk, *plan.time_test_op, times)) return std::nullopt;
    written.push_back(name);
  }
  if (plan.all_facts_op) {
    if (disk.state(kAll100File) == FileState::Unreadable) return std::nullopt;
    const DrillGoal goal{plan.all_facts_misses, drillGoalTimeText(plan.all_facts_goal_s)};
    if (!writeDrillGoal(disk, *plan.all_facts_op, goal)) return std::nullopt;
    written.emplace_back(kAll100File);
  }
  return written;
}

bool planMet(const Folder& disk, const WorkPlan& plan) {
  const std::vector<HistoryLine> lines = readHistory(disk);
  for (std::size_t k = 0; k < kOperations.size(); ++k) {
    if (!plan.sets_focus[k]) continue;
    const Operation op = kOperations[k];
    const OperationFocus& chosen = plan.focus.of(op);
    const FactTable tries = factTries(lines, op);
    // Division starts at 1 because no fact divides by 0. The fact 7, 8 is entry 10 * 7 + 8 = 78.
    for (int i = op == Operation::Divide ? 1 : 0; i < 10; ++i) {
      for (int j = 0; j < 10; ++j) {
        if (chosen.includes(i, j) &&
            tries[static_cast<std::size_t>(10 * i + j)].standing() != FactStanding::Mastered) {
          return false;
        }
      }
    }
  }
  if (plan.time_test_op) {
    const TimeTestTimes times = readTimeTest(disk, *plan.time_test_op);
    for (std::size_t level = 0; level < times.record.size(); ++level) {
      // A record of 0 or less counts as none and must be refused first, or it would pass as within
      // the goal. With a goal of 60, a record of 60 passes and 61 fails.
      if (times.record[level] <= 0 || times.record[level] > plan.time_test_goal_s) return false;
    }
  }
  return true;
}

}  // namespace calc
