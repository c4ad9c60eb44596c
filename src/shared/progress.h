#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date.h"
#include "shared/history_file.h"
#include "shared/operations.h"

namespace calc {

inline constexpr int kProgressWeeks = 12;

// One week of a child's history, Monday to Sunday.
struct ProgressWeek {
  std::int64_t first_day = 0;  // days since 1970-01-01 of its Monday
  int mastered = 0;            // facts mastered at the week's end (whole-number disk)
  int minutes = 0;             // minutes practised in the week, rounded
  int problems = 0;
  int right_first_try = 0;
};

// Facts mastered, the one rule every chart, report, picture and export counts by: only first
// tries count, and a fact is mastered while its last three were right; a miss takes it back.
// In one activity a fact's first tries are its answers up to its first miss there: what comes
// after it (the correction, and the same fact asked again because it was missed) was shown or
// drilled, not known; later misses there still count.
inline constexpr int kMasteredRun = 3;
// The rule in words, for every place that shows the count (a 40-column screen line).
inline constexpr std::string_view kMasteredRule = "MASTERED: LAST 3 FIRST TRIES RIGHT";

enum class FactStanding { NeverAsked, Learning, OftenMissed, Mastered };

// One fact's first tries.
struct FactTries {
  int right = 0;
  int missed = 0;
  int right_run = 0;  // right first tries since the last missed one
  // Mastered as above; else often missed when more than one first try in four was missed.
  FactStanding standing() const;
};
// Index I * 10 + J, the cell (I, J) of the per-fact files.
using FactTable = std::array<FactTries, 100>;

// Calls seen(I, J, right) for each first try a history line holds, in order (lines written
// before the history kept one answer a problem hold the corrections too: they are passed over
// alike).
void forEachFirstTry(const HistoryLine& line,
                     const std::function<void(int first, int second, bool right)>& seen);

// The first tries at the facts of `op` in the lines dated before `before_day` (all without
// one), taken in the order of their date and time.
FactTable factTries(const std::vector<HistoryLine>& lines, Operation op,
                    std::optional<std::int64_t> before_day = std::nullopt);
// The facts of `op` the table holds as mastered (division has no first number 0).
int masteredCount(const FactTable& table, Operation op);

// The `weeks` weeks that end with the week of `today`, oldest first. With an operation only the
// lines of that operation count; without one every line (the fraction disk's).
std::vector<ProgressWeek> weeklyProgress(const std::vector<HistoryLine>& lines,
                                         std::optional<Operation> op, const Date& today,
                                         int weeks = kProgressWeeks);

// The date of a day number.
Date dateOfDay(std::int64_t day);

}  // namespace calc
