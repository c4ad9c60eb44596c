#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shared/birth_dates.h"

namespace calc::funpack1 {

// The calendar covers the years a two-digit birth year can mean, and their birthdays.
inline constexpr int kFirstCalendarYear = 1900;
inline constexpr int kLastCalendarYear = 2099;

inline constexpr std::array<std::string_view, 7> kDayNames = {
    "SUNDAY", "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY"};

// Gregorian: every fourth year, but not the hundredth unless it is the four hundredth.
bool isLeapYear(int year);
int monthLength(int year, int month);

// Weekday of the first of month (1-12) in year, 0 = Sunday.
int firstWeekday(int year, int month);

// "ST", "ND", "RD" or "TH" after a number 1-100 (11, 12 and 13 take "TH").
std::string_view ordinalSuffix(int n);

}  // namespace calc::funpack1
