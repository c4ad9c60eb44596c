#pragma once

#include <functional>
#include <string_view>

#include "platform/machine.h"

namespace calc::parents {

// The values a field takes; a number outside is refused with "PLEASE TYPE A NUMBER FROM
// lowest TO highest".
struct NumberRange {
  double lowest = 0;
  double highest = 0;
};

// The typed line of a number: the prompt and "? " at a row and column, then digits, a sign and
// a point; Backspace takes the last one back, Return ends. What is not a number is refused with
// "PLEASE TYPE A NUMBER" on the row below and asked again. Esc calls on_esc and goes on typing.
double readNumber(Machine& machine, int row, int col, std::string_view prompt,
                  const std::function<void()>& on_esc);
// The same, refusing a number outside the range.
double readNumber(Machine& machine, int row, int col, std::string_view prompt, NumberRange range,
                  const std::function<void()>& on_esc);
// The same, rounded to a whole number; beyond -32768 to 32767 is refused as not a number.
int readInteger(Machine& machine, int row, int col, std::string_view prompt,
                const std::function<void()>& on_esc);
// Rounded, and refused outside the range.
int readInteger(Machine& machine, int row, int col, std::string_view prompt, NumberRange range,
                const std::function<void()>& on_esc);

}  // namespace calc::parents
