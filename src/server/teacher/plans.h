#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "shared/work_plan.h"

namespace calc::server {

// A work plan as the page sends it and the store keeps it:
//   {"pupils": [12, 14] (none or empty: the whole class),
//    "focus": {"X": ["EASY"], "+": ["DOUBLES", "N7"]}  (FOCUS.DAT's words; ["ALL"] all facts),
//    "time_test": {"op": "X", "goal_s": 5},
//    "all_facts": {"op": "+", "most_misses": 3, "goal_s": 120}}
// Nothing when anything in it is not what a plan holds.
std::optional<WorkPlan> planOf(const nlohmann::json& plan);
// The same in words for the page: "X: 0s 1s 2s 5s 10s; time test X in 5 s".
std::string planWords(const WorkPlan& plan);

}  // namespace calc::server
