#pragma once

#include <string>

#include "shared/operations.h"

namespace calc::parents {

// The facts as the sheets and lists write them: the first number right-aligned in three
// places, a blank, the sign, then the second number in number-to-text form ("  7 + 3",
// " 12 / 4"). "+" and "X" read a, sign, b; "-" reads a + b, sign, a; division a x b, sign, a.
std::string factText(Operation op, int a, int b);

}  // namespace calc::parents
