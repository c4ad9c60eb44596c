// The one rule of facts mastered, on hand-made history lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shared/history_file.h"
#include "shared/progress.h"

namespace calc {
namespace {

HistoryLine lineOf(const Date& date, const std::string& topic, const std::string& facts) {
  HistoryLine line;
  line.date = date;
  line.time = "16:00:00";
  line.program = "PLAYHUB";
  line.activity = "PROBLEMS";
  line.topic = topic;
  forEachFactAnswer(facts, [&](int, int, bool) { ++line.problems; });
  line.facts = facts;
  return line;
}

// Each case: the facts fields of activities one after another (fact 3 + 8 throughout) and how
// 3 + 8 stands after them.
TEST(FactTries, OnlyFirstTriesCountAndAMissTakesMasteryBack) {
  struct Case {
    const char* what;
    std::vector<std::string> activities;
    int right;
    int missed;
    FactStanding standing;
  };
  const Case cases[] = {
      {"never asked", {}, 0, 0, FactStanding::NeverAsked},
      {"three right", {"38:RRR"}, 3, 0, FactStanding::Mastered},
      {"two right", {"38:RR"}, 2, 0, FactStanding::Learning},
      {"one miss in a set, then right three times there",
       {"38:MRRR"},
       0,
       1,
       FactStanding::OftenMissed},
      {"right three times, then missed", {"38:RRR", "38:M"}, 3, 1, FactStanding::Learning},
      {"missed in one activity, right in three",
       {"38:M", "38:R", "38:R", "38:R"},
       3,
       1,
       FactStanding::Mastered},
      {"missed again after its miss", {"38:RMRM"}, 1, 2, FactStanding::OftenMissed},
      {"mastered, missed, mastered again",
       {"38:RRR", "38:M", "38:RRR"},
       6,
       1,
       FactStanding::Mastered},
      {"more misses than one in four", {"38:RR", "38:M", "38:RM"}, 3, 2, FactStanding::OftenMissed},
  };
  for (const Case& c : cases) {
    std::vector<HistoryLine> lines;
    Date day{2026, 1, 5};
    for (const std::string& facts : c.activities) {
      lines.push_back(lineOf(day, "+", facts));
      day = daysAfter(day, 1);
    }
    const FactTries tries = factTries(lines, Operation::Add)[38];
    EXPECT_EQ(tries.right, c.right) << c.what;
    EXPECT_EQ(tries.missed, c.missed) << c.what;
    EXPECT_EQ(tries.standing(), c.standing) << c.what;
  }
}

// Lines count in the order of their dates, whatever the file's order, only for their own
// operation, and only before the day asked for; division has no first number 0.
TEST(FactTries, TakenInTimeOrderPerOperationUpToADay) {
  const std::vector<HistoryLine> lines = {
      lineOf(Date{2026, 1, 9}, "+", "38:M 12:RRR"),
      lineOf(Date{2026, 1, 5}, "+", "38:RRR 45:RR"),
      lineOf(Date{2026, 1, 6}, "-", "45:R 38:MMM"),
      lineOf(Date{2026, 1, 7}, "/", "05:RRR 25:RRR"),
  };
  const FactTable addition = factTries(lines, Operation::Add);
  EXPECT_EQ(addition[38].standing(), FactStanding::Learning);  // mastered, then missed
  EXPECT_EQ(addition[45].right, 2);
  EXPECT_EQ(masteredCount(addition, Operation::Add), 1);  // 1 + 2
  EXPECT_EQ(
      masteredCount(factTries(lines, Operation::Add, dayNumber(Date{2026, 1, 9})), Operation::Add),
      1);  // 3 + 8 before its miss
  EXPECT_EQ(factTries(lines, Operation::Subtract)[38].missed, 3);
  EXPECT_EQ(masteredCount(factTries(lines, Operation::Divide), Operation::Divide), 1);
}

// The weeks' counts are the facts mastered at each week's end.
TEST(FactTries, EachWeekCountsWhatStoodAtItsEnd) {
  const std::vector<HistoryLine> lines = {
      lineOf(Date{2026, 1, 5}, "+", "38:RRR 12:RRR"),
      lineOf(Date{2026, 1, 14}, "+", "38:M"),
      lineOf(Date{2026, 1, 20}, "+", "38:RRR"),
  };
  const std::vector<ProgressWeek> weeks =
      weeklyProgress(lines, Operation::Add, Date{2026, 1, 21}, 3);
  ASSERT_EQ(weeks.size(), 3u);
  EXPECT_EQ(weeks[0].mastered, 2);
  EXPECT_EQ(weeks[1].mastered, 1);
  EXPECT_EQ(weeks[2].mastered, 2);
}

}  // namespace
}  // namespace calc
