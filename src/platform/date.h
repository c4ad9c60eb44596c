#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace calc {

// A day of the calendar.
struct Date {
  int year = 2000;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  bool operator==(const Date&) const = default;
};

inline constexpr int kSecondsPerDay = 86'400;
inline constexpr std::int64_t kMsPerDay = kSecondsPerDay * 1000LL;

// "YYYY-MM-DD" of a real day (years 1-9999); nullopt otherwise.
std::optional<Date> parseDate(const std::string& text);
// The same text of a date: "2026-01-05".
std::string isoDate(const Date& date);
// The day `days` after date.
Date daysAfter(const Date& date, std::int64_t days);
// Today on the computer's clock, in local time.
Date localDate();
// Milliseconds since midnight on the computer's clock, in local time.
std::int64_t localTimeOfDayMs();
// Milliseconds since midnight of a clock that may have run past midnight or been set before it.
std::int64_t timeOfDayMs(std::int64_t ms);

}  // namespace calc
