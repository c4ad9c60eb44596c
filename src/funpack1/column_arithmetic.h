#pragma once

#include <functional>

#include "funpack1/screen_text.h"
#include "platform/machine.h"
#include "shared/carry_block.h"

namespace calc::funpack1 {

// The written sum (year of birth plus age) or difference (year less year of birth) on the
// graphics screen, one place after the other from the ones; the child gives each place's
// digit, and a difference renames from the next place that is not 0.
struct ColumnProblem {
  int top = 0;
  int bottom = 0;
  bool subtract = false;
};

// The digits the child writes, ones first; a sum has four places, a difference as many as it
// has digits.
std::vector<int> columnAnswerDigits(const ColumnProblem& problem);

void runColumnArithmetic(Machine& machine, const CarryBlock& block, const ColumnProblem& problem,
                         const std::function<void()>& on_escape);

}  // namespace calc::funpack1
