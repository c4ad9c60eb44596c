#pragma once

#include <string>
#include <vector>

#include "shared/operations.h"

namespace calc::parents {

// The facts as the sheets and lists write them: the first number right-aligned in three
// places, a blank, the sign, then the second number in number-to-text form ("  7 + 3",
// " 12 / 4"). "+" and "X" read a, sign, b; "-" reads a + b, sign, a; division a x b, sign, a.
std::string factText(Operation op, int a, int b);

// How to find a fact in a mastery picture's grid, a short line each: the fact of row I and
// column J is I + J, (I + J) - I, I X J or (I x J) / I.
std::vector<std::string> gridLegend(Operation op);
// The same as one line of a printout.
std::string gridHeading(Operation op);

}  // namespace calc::parents
