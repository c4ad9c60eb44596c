/*
 * Checks and formats calendar dates, moves them by days and reads the local clock. Date is the
 * plain form callers hold; ymd and dateOf carry it into the chrono calendar and back, which
 * supplies month lengths and leap years.
 */
#include "platform/date.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace calc {

namespace {

std::chrono::year_month_day ymd(const Date& date) {
  return std::chrono::year_month_day(std::chrono::year(date.year),
                                     std::chrono::month(static_cast<unsigned>(date.month)),
                                     std::chrono::day(static_cast<unsigned>(date.day)));
}

Date dateOf(const std::chrono::year_month_day& d) {
  return Date{static_cast<int>(d.year()), static_cast<int>(static_cast<unsigned>(d.month())),
              static_cast<int>(static_cast<unsigned>(d.day()))};
}

}  // namespace

std::optional<Date> parseDate(const std::string& text) {
  Date date;
  char extra = 0;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' ||
      std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &date.year, &date.month, &date.day, &extra) != 3) {
    return std::nullopt;
  }
  // sscanf also accepts signs and blanks, so "2026-+1-05" would pass as January without this digit
  // check.
  for (const std::size_t at : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
  }
  // The range tests come before ymd casts to unsigned; ok() then refuses days such as 30 February.
  if (date.year < 1 || date.month < 1 || date.month > 12 || date.day < 1 || !ymd(date).ok()) {
    return std::nullopt;
  }
  return date;
}

Date daysAfter(const Date& date, std::int64_t days) {
  // Counting in whole days crosses months and years correctly: 2024-02-28 plus 2 is 2024-03-01.
  // Negative counts go back.
  const std::chrono::sys_days start(ymd(date));
  return dateOf(std::chrono::year_month_day(start + std::chrono::days(days)));
}

Date localDate() {
  const std::time_t seconds =
      std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&seconds, &local);
  return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::int64_t localTimeOfDayMs() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The milliseconds come from the same reading of the clock as the seconds, so the two belong
  // together.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return ((local.tm_hour * 60LL + local.tm_min) * 60 + local.tm_sec) * 1000 + ms;
}

std::int64_t timeOfDayMs(std::int64_t ms) {
  // The remainder of a negative number is negative, hence the added day: -1 becomes 86,399,999.
  return (ms % kMsPerDay + kMsPerDay) % kMsPerDay;
}

std::string isoDate(const Date& date) {
  const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
  return std::to_string(date.year) + "-" + two(date.month) + "-" + two(date.day);
}

}  // namespace calc
