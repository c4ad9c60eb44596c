/*
 * Checks date parsing, day arithmetic and time-of-day wrapping at their edges: month ends, leap
 * days, malformed text and negative times.
 */
#include "platform/date.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

TEST(Date, ParsesRealDaysOnly) {
  EXPECT_EQ(parseDate("2026-01-01"), (Date{2026, 1, 1}));
  EXPECT_EQ(parseDate("2024-02-29"), (Date{2024, 2, 29}));
  // The last text has the right length and its dashes in place, so only a check for digits refuses
  // it.
  for (const char* bad :
       {"2026-02-29", "2026-13-01", "2026-00-10", "2026-04-31", "2026-1-01", "26-01-01",
        "2026/01/01", "2026-01-01x", "", "0000-01-01", "2026-+1-01"}) {
    EXPECT_FALSE(parseDate(bad)) << bad;
  }
}

TEST(Date, DaysAfterCrossMonthsYearsAndLeapDays) {
  EXPECT_EQ(daysAfter({2025, 12, 31}, 1), (Date{2026, 1, 1}));
  EXPECT_EQ(daysAfter({2024, 2, 28}, 1), (Date{2024, 2, 29}));
  // 2100 is divisible by 100 but not by 400, so it has no 29 February.
  EXPECT_EQ(daysAfter({2100, 2, 28}, 1), (Date{2100, 3, 1}));
  EXPECT_EQ(daysAfter({2026, 1, 1}, 0), (Date{2026, 1, 1}));
  EXPECT_EQ(daysAfter({2026, 1, 1}, 365), (Date{2027, 1, 1}));
}

TEST(Date, TimeOfDayWrapsBothWays) {
  EXPECT_EQ(timeOfDayMs(0), 0);
  EXPECT_EQ(timeOfDayMs(kMsPerDay - 1), kMsPerDay - 1);
  EXPECT_EQ(timeOfDayMs(kMsPerDay + 5), 5);
  // The % operator keeps a negative sign, so -1 needs a day added.
  EXPECT_EQ(timeOfDayMs(-1), kMsPerDay - 1);
  EXPECT_EQ(timeOfDayMs(-3 * kMsPerDay - 10), kMsPerDay - 10);
}

TEST(Date, TheComputersDateIsARealDay) {
  const Date today = localDate();
  EXPECT_GE(today.year, 2024);
  // parseDate wants two digits for month and day, hence the zeros.
  EXPECT_TRUE(parseDate(std::to_string(today.year) + "-" + (today.month < 10 ? "0" : "") +
                        std::to_string(today.month) + "-" + (today.day < 10 ? "0" : "") +
                        std::to_string(today.day)));
}

}  // namespace
}  // namespace calc
