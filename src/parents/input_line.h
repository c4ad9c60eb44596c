#pragma once

#include <functional>
#include <string_view>

#include "platform/machine.h"

namespace calc::parents {

// The typed line of a number: the prompt and "? " at a row and column, then digits, a sign and
// a point; Backspace takes the last one back, Return ends. What is not a number is refused with
// "PLEASE TYPE A NUMBER" on the row below and asked again. Esc calls on_esc and goes on typing.
double readNumber(Machine& machine, int row, int col, std::string_view prompt,
                  const std::function<void()>& on_esc);
// The same, rounded to a whole number; beyond -32768 to 32767 is refused as not a number.
int readInteger(Machine& machine, int row, int col, std::string_view prompt,
                const std::function<void()>& on_esc);

}  // namespace calc::parents
