#pragma once

#include <array>
#include <string>
#include <vector>

#include "shared/fractions/carry_block.h"

namespace calc {

// Feedback message n of the block's table (or one of the notes past it) with the name and the
// values of "*1"-"*3": "!" after message 1, "." after any other.
std::string feedbackText(const FractionCarryBlock& block, int message,
                         const std::array<int, 3>& values, const std::string& name);
// A text longer than 20 characters as two lines split at the first blank from its middle.
std::vector<std::string> feedbackLines(const std::string& text);

}  // namespace calc
