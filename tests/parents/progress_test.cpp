// Sessions over two virtual weeks give a line of history each, and the progress chart's bars
// are the facts mastered and the minutes those sessions come to.
#include "shared/progress.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "parents/progress_chart.h"
#include "platform/disk_names.h"
#include "playhub/answering_child.h"
#include "shared/focus_file.h"
#include "shared/history_file.h"
#include "support/golden.h"
#include "support/quiet_machine.h"

namespace calc {
namespace {

constexpr int kFirstBarX = 32;
constexpr int kBarSlotPx = 24;
constexpr int kChartHeightPx = 56;
constexpr std::array kChartTops = {32, 120};

struct Session {
  Date date;
  const char* focus;
  // The child misses this fact at each first try (I, J), or none.
  std::optional<std::pair<int, int>> missed;
};

// Two sessions in the week of Monday 5 January 2026, one in the next: doubles all right, then
// the near doubles with 4 + 5 always missed at first.
const Session kSessions[] = {
    {Date{2026, 1, 5}, "+ DOUBLES\r\n", std::nullopt},
    {Date{2026, 1, 7}, "+ DOUBLES\r\n", std::nullopt},
    {Date{2026, 1, 13}, "+ NEAR\r\n", std::pair{4, 5}},
};

// How tall the bar of week w is on the chart whose top is top_px.
int barAt(const Machine& machine, int top_px, int w) {
  const int x = kFirstBarX + kBarSlotPx * w + 12;
  int height = 0;
  while (height < kChartHeightPx && machine.point(x, top_px + kChartHeightPx - 1 - height) != 0) {
    ++height;
  }
  return height;
}

TEST(ProgressChart, TwoWeeksOfSessionsGiveTheirLinesAndBars) {
  test::ChildRun run;
  Folder disk(run.root() / kWholeNumberDisk);
  // The child's own account: the first try each time a fact is asked (the correction after a
  // miss is none), and the facts whose last three first tries were right at each week's end.
  std::map<std::pair<int, int>, std::string> answers;
  std::array<int, 2> mastered{};
  const auto mastered_now = [&] {
    int count = 0;
    for (const auto& [cell, log] : answers) count += log.ends_with("RRR");
    return count;
  };
  std::vector<int> first_try_rights;
  for (const Session& session : kSessions) {
    ASSERT_TRUE(disk.write(kFocusFileName, session.focus));
    run.child.start_date = session.date;
    run.child.setClock(16LL * 3600 * 1000);
    int rights = 0;
    run.child.plan = [&](int, int, const test::ReadProblem& p) {
      const std::pair cell{p.first, p.second};
      const bool miss = session.missed == cell;
      std::string& log = answers[cell];
      log += miss ? "M" : "R";  // a missed problem is asked again and answered right
      rights += !miss;
      return miss ? test::Move::Wrong : test::Move::Right;
    };
    run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
    run.child.lead_in = {"+", "2", "1"};
    ASSERT_EQ(run.runFrom("WAKEUP1"), 0);
    first_try_rights.push_back(rights);
    mastered[dayNumber(session.date) < dayNumber(Date{2026, 1, 12}) ? 0 : 1] = mastered_now();
  }

  // A line for each session, in order.
  const std::vector<HistoryLine> lines = readHistory(disk);
  ASSERT_EQ(lines.size(), std::size(kSessions));
  std::array<int, 2> seconds{};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    EXPECT_EQ(lines[k].date, kSessions[k].date);
    EXPECT_TRUE(lines[k].time.starts_with("16:00:")) << lines[k].time;
    EXPECT_EQ(lines[k].program, "PLAYHUB");
    EXPECT_EQ(lines[k].activity, "PROBLEMS");
    EXPECT_EQ(lines[k].topic, "+");
    EXPECT_EQ(lines[k].problems, 50);
    EXPECT_EQ(lines[k].right_first_try, first_try_rights[k]);
    EXPECT_EQ(lines[k].missed, 50 - first_try_rights[k]);
    EXPECT_GT(lines[k].seconds, 30);
    seconds[k < 2 ? 0 : 1] += lines[k].seconds;
  }
  EXPECT_LT(first_try_rights[2], 50);

  // The charts: today is Tuesday 13 January, the last of the twelve weeks.
  run.child.start_date = Date{2026, 1, 13};
  run.child.setClock(18LL * 3600 * 1000);
  run.child.lead_in = {"\x10", "g"};
  run.child.stop_when = "FACTS MASTERED:";
  ASSERT_EQ(run.runFrom("WAKEUP1"), 0);
  Machine& machine = run.machine();
  EXPECT_EQ(mastered[0], 10);  // every double, asked five times each or so
  EXPECT_GT(mastered[1], mastered[0]);
  EXPECT_FALSE((answers[std::pair{4, 5}].ends_with("RRR")));  // missed at every first try
  for (int w = 0; w < 10; ++w) {
    EXPECT_EQ(barAt(machine, kChartTops[0], w), 0) << w;
    EXPECT_EQ(barAt(machine, kChartTops[1], w), 0) << w;
  }
  for (int k = 0; k < 2; ++k) {
    const int minutes = static_cast<int>(std::lround(seconds[static_cast<std::size_t>(k)] / 60.0));
    const auto values = std::vector<int>{static_cast<int>(std::lround(seconds[0] / 60.0)),
                                         static_cast<int>(std::lround(seconds[1] / 60.0))};
    EXPECT_EQ(barAt(machine, kChartTops[0], 10 + k),
              parents::barHeight(mastered[static_cast<std::size_t>(k)], 100, kChartHeightPx))
        << k;
    EXPECT_EQ(barAt(machine, kChartTops[1], 10 + k),
              parents::barHeight(minutes, parents::scaleFor(values, 10), kChartHeightPx))
        << k;
  }
  const std::string screen = test::screenText(machine);
  EXPECT_NE(screen.find("FACTS MASTERED: " + std::to_string(mastered[1]) + " THIS WEEK"),
            std::string::npos)
      << screen;
  // Each bar's value over it, every other week's Monday under the charts, and the rule.
  const auto padded = [](int n) { return std::string(n < 10 ? 2 : 1, ' ') + std::to_string(n); };
  std::string values(4, ' ');
  for (int w = 0; w < 10; ++w) values += "  0";
  EXPECT_EQ(machine.screen().rowText(4), values + padded(mastered[0]) + padded(mastered[1]));
  EXPECT_EQ(machine.screen().rowText(24), "WEEK 11/03 11/17 12/01 12/15 12/29 01/12");
  EXPECT_EQ(machine.screen().rowText(2), "  MASTERED: LAST 3 FIRST TRIES RIGHT    ");
  EXPECT_TRUE(test::matchesGolden(machine.frame(), "parents_progress_chart"));
}

// Each bar's value stands over it in its three columns; thousands as "12K".
TEST(ProgressChart, EachBarHasItsValueOverIt) {
  test::QuietMachine q;
  Machine& machine = q.machine();
  machine.graphicsScreen();
  parents::ProgressView view{Operation::Add, weeklyProgress({}, Operation::Add, Date{2026, 1, 13})};
  const std::array minutes = {0, 1, 9, 10, 99, 100, 999, 1000, 1999, 12500, 99999, 45};
  for (std::size_t w = 0; w < minutes.size(); ++w) view.weeks[w].minutes = minutes[w];
  view.weeks[11].mastered = 100;
  parents::drawProgress(machine, view);
  std::string mastered(4, ' ');
  for (int w = 0; w < 11; ++w) mastered += "  0";
  EXPECT_EQ(machine.screen().rowText(4), mastered + "100");
  EXPECT_EQ(machine.screen().rowText(15), "      0  1  9 10 99100999 1K 1K12K99K 45");
  EXPECT_EQ(machine.screen().rowText(14).substr(0, 32), " MINUTES PRACTISED: 45 THIS WEEK");
}

}  // namespace
}  // namespace calc
