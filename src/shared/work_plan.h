#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "shared/focus_file.h"
#include "shared/operations.h"

namespace calc {

// A teacher's work plan for a pupil's whole-number disk: the practice focus of some
// operations (as the parent options' F sets it), a time-test goal and an all-facts goal.
// It is written into the files the programs read, so a device takes it with the disk.
struct WorkPlan {
  PracticeFocus focus;
  std::array<bool, 4> sets_focus{};  // the operations whose focus the plan sets
  std::optional<Operation> time_test_op;
  int time_test_goal_s = 0;  // every level's goal
  std::optional<Operation> all_facts_op;
  int all_facts_misses = 0;
  int all_facts_goal_s = 0;
};

// FOCUS.DAT's lines of the operations the plan sets, the time-test file's goals and the
// all-facts goal in ALL100.DAT; the rest of each file stays as it is. The names of the files
// written; nothing when one could not be.
std::optional<std::vector<std::string>> applyPlan(Folder& disk, const WorkPlan& plan);

// Met when every fact the plan's focus draws is mastered (shared/progress.h's rule) and every
// level of its time test has a record within its goal. An all-facts goal is the drill's own
// to tell.
inline constexpr const char* kPlanMetRule =
    "A plan is met when every fact of its focus is mastered and every level of its time test "
    "has a record within the goal.";
bool planMet(const Folder& disk, const WorkPlan& plan);

}  // namespace calc
