#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/date.h"
#include "shared/history_file.h"
#include "shared/operations.h"

namespace calc {

inline constexpr int kProgressWeeks = 12;

// One week of a child's history, Monday to Sunday.
struct ProgressWeek {
  std::int64_t first_day = 0;  // days since 1970-01-01 of its Monday
  int mastered = 0;            // facts mastered by the week's end (whole-number disk)
  int minutes = 0;             // minutes practised in the week, rounded
  int problems = 0;
  int right_first_try = 0;
};

// A fact is mastered from the day its right answers first reach three with no miss among its
// last three answers; it stays mastered. Lines are taken in the order of their date and time.
// Index I * 10 + J: the day it was mastered, or nothing.
std::array<std::optional<std::int64_t>, 100> masteredDays(const std::vector<HistoryLine>& lines,
                                                          Operation op);

// The `weeks` weeks that end with the week of `today`, oldest first. With an operation only the
// lines of that operation count; without one every line (the fraction disk's).
std::vector<ProgressWeek> weeklyProgress(const std::vector<HistoryLine>& lines,
                                         std::optional<Operation> op, const Date& today,
                                         int weeks = kProgressWeeks);

// The date of a day number.
Date dateOfDay(std::int64_t day);

}  // namespace calc
