#pragma once

#include <functional>
#include <string>

#include "platform/machine.h"

namespace calc::funpack1 {

// What a timed entry collects.
enum class EntryKind { Digits, Letters };

struct TimedEntry {
  EntryKind kind = EntryKind::Digits;
  int row = 1;
  int col = 1;
  std::size_t max_length = 3;  // Letters: checked at once at this length
  std::size_t min_length = 1;  // Return submits from this length on
  bool timed = true;           // false: only Return submits
  std::function<void()> on_escape;
};

// Keys are collected and echoed at (row, col): digits, or letters taken as capitals; Backspace
// removes the last one. Return submits once min_length are there. After every key a 4-second
// clock starts again; when it runs out, Return is taken as pressed.
std::string timedEntry(Machine& machine, const TimedEntry& entry);

}  // namespace calc::funpack1
