#pragma once

#include <array>
#include <string_view>

namespace calc {

inline constexpr std::array<std::string_view, 12> kMonthNames = {
    "JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
    "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};

// Birth years are kept as their last two digits: yy is 20yy up to the current two-digit year,
// otherwise 19yy. Every program that reads a birth year reads it through this one window.
int fullBirthYear(int year_2digit, int current_year);

}  // namespace calc
