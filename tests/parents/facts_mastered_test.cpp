// Facts mastered, counted alike wherever a parent or teacher reads them: the progress chart,
// the printed progress report (its count and its mastery picture) and the class summary of
// the export.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "parents/parents_harness.h"
#include "platform/keys.h"
#include "playhub/answering_child.h"
#include "shared/children.h"
#include "shared/history_file.h"
#include "shared/progress.h"
#include "shared/progress_export.h"
#include "support/screen_text.h"

namespace calc {
namespace {

namespace fs = std::filesystem;

using Cell = std::pair<int, int>;
// The child's own account: the first try each time a fact is asked.
using Account = std::map<Cell, std::string>;

int masteredIn(const Account& account) {
  return static_cast<int>(std::count_if(account.begin(), account.end(), [](const auto& entry) {
    return entry.second.ends_with("RRR");
  }));
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the three places say after the child's sessions, today being `today`.
struct Readings {
  std::string chart;   // the chart screen
  std::string report;  // the printed report's text
  std::string class_row;
};

Readings readAll(test::ChildRun& run, const Date& today) {
  Readings readings;
  run.child.start_date = today;
  run.child.setClock(18LL * 3600 * 1000);
  // The charts, and the report printed from them; the run ends back at the charts.
  run.child.lead_in = {std::string(keys::kCtrlP), "g", "p", std::string(keys::kReturn)};
  run.child.stop_when = "FACTS MASTERED:";
  EXPECT_EQ(run.runFrom("WAKEUP1"), 0);
  readings.chart = test::screenText(run.machine());
  for (const auto& entry : fs::directory_iterator(run.root() / "printer")) {
    if (entry.path().extension() == ".txt") readings.report += fileText(entry.path());
  }
  const fs::path out = run.root() / "export";
  const ExportResult summary = exportClassSummary({Child{"ANNA", run.root()}}, out, today);
  EXPECT_TRUE(summary.ok) << summary.error;
  const std::string table = fileText(out / "class.csv");
  readings.class_row = table.substr(table.find('\n') + 1);
  return readings;
}

// The report's mastery picture of addition: its count line and its marks of mastered facts.
std::pair<std::string, int> reportPicture(const std::string& report) {
  const std::size_t at = report.find("ADDITION (+), FACTS MASTERED: ");
  if (at == std::string::npos) return {"", -1};
  const std::string count = report.substr(at, report.find('\n', at) - at);
  std::istringstream rows(report.substr(at));
  std::string row;
  int marks = 0;
  for (int line = 0; line < 13 && std::getline(rows, row); ++line) {
    if (line >= 3) marks += static_cast<int>(std::count(row.begin(), row.end(), '*'));
  }
  return {count, marks};
}

// One activity of Problems on a new disk (every fact up to level 9) with one miss: the first
// problem is missed once, corrected, and comes back later (the activity asks a missed fact
// again), right each time. After a miss nothing more of that fact in that activity is a first
// try, so no fact is mastered, and every place says so.
TEST(FactsMastered, OneActivityWithOneMissCountsFirstTriesAloneEverywhere) {
  test::ChildRun run;
  Account account;
  Cell missed{-1, -1};
  int again = 0;  // the missed fact asked again
  run.child.start_date = Date{2026, 1, 13};
  // 16:00:02: a run whose missed fact comes back three times and no other fact is asked three
  // times, the set a parent saw "1 MASTERED" after.
  run.child.setClock((16LL * 3600 + 2) * 1000);
  run.child.plan = [&](int, int asked, const test::ReadProblem& p) {
    const Cell cell{p.first, p.second};
    if (asked == 0) missed = cell;
    if (cell != missed) account[cell] += "R";
    if (asked == 0) account[cell] += "M";
    again += cell == missed && asked > 0;
    return asked == 0 ? test::Move::Wrong : test::Move::Right;
  };
  run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
  run.child.lead_in = {"+", "2", "1"};
  ASSERT_EQ(run.runFrom("WAKEUP1"), 0);
  const std::vector<HistoryLine> lines = readHistory(Folder(run.root() / "disk1"));
  ASSERT_EQ(lines.size(), 1u);
  // The history holds the first tries alone: one answer a problem.
  int answers = 0;
  forEachFactAnswer(lines[0].facts, [&](int, int, bool) { ++answers; });
  EXPECT_EQ(answers, lines[0].problems);
  EXPECT_GE(again, 3);  // as many right answers to it as would have mastered it

  // The missed fact is not among them, though it was right three times after its miss.
  const int mastered = masteredIn(account);
  EXPECT_FALSE(account[missed].ends_with("RRR"));
  EXPECT_EQ(mastered, 0);
  const Readings readings = readAll(run, Date{2026, 1, 14});
  const std::string shown = std::to_string(mastered);
  EXPECT_NE(readings.chart.find("FACTS MASTERED: " + shown + " THIS WEEK"), std::string::npos)
      << readings.chart;
  const auto [count_line, marks] = reportPicture(readings.report);
  EXPECT_EQ(count_line, "ADDITION (+), FACTS MASTERED: " + shown);
  EXPECT_EQ(marks, mastered);
  EXPECT_TRUE(readings.class_row.starts_with("ANNA,ANNA," + shown + ",")) << readings.class_row;
}

// A week of every activity that asks facts: Problems, the all-facts drill, a car race and
// Problems again, with a few misses. The report's count, its mastery picture, the chart and the
// class summary all give the child's own count.
TEST(FactsMastered, AWeekOfDrillsProblemsAndRacesGivesOneCountEverywhere) {
  test::ChildRun run;
  Folder(run.root() / "disk1").write("MESS", std::string("ANNA") + std::string(37, ' '));
  Account account;
  struct Activity {
    Date day;
    std::vector<std::string> lead_in;
    int miss_every;      // the first tries missed: every n-th asking
    bool redrawn;        // a missed problem is drawn again (Problems)
    int problem_y = 80;  // where the problems are drawn
  };
  const Activity week[] = {
      {Date{2026, 1, 12}, {"+", "2", "1"}, 7, true},
      {Date{2026, 1, 13}, {"+", "7"}, 30, false, 100},
      {Date{2026, 1, 14}, {"+", "5"}, 4, false, 132},
      {Date{2026, 1, 15}, {"+", "2", "1"}, 0, true},
  };
  for (const Activity& activity : week) {
    SCOPED_TRACE(activity.lead_in[1]);
    std::set<Cell> missed_here;
    run.child.start_date = activity.day;
    run.child.setClock(16LL * 3600 * 1000);
    run.child.asked = 0;
    run.child.plan = [&](int, int asked, const test::ReadProblem& p) {
      const Cell cell{p.first, p.second};
      const bool miss = activity.miss_every > 0 && asked % activity.miss_every == 1;
      if (miss) account[cell] += "M";
      if (!miss && !missed_here.count(cell)) account[cell] += "R";
      if (miss) missed_here.insert(cell);
      return miss ? test::Move::Wrong : test::Move::Right;
    };
    run.child.repeat_after_miss = activity.redrawn;
    run.child.counted_y = activity.problem_y;
    run.child.replies = {{"PRESS ANY KEY", " "}, {"AGAINST WHOM WOULD YOU LIKE TO RACE? ", "a"}};
    run.child.stop_when = "PLEASE CHOOSE ONE OF THE FOLLOWING";
    run.child.lead_in = {activity.lead_in.begin(), activity.lead_in.end()};
    ASSERT_EQ(run.runFrom("WAKEUP1"), 0);
  }
  const std::vector<HistoryLine> lines = readHistory(Folder(run.root() / "disk1"));
  ASSERT_EQ(lines.size(), std::size(week));
  EXPECT_EQ(lines[1].activity, "ALL FACTS");
  EXPECT_EQ(lines[2].activity, "CAR RACE");

  const int mastered = masteredIn(account);
  EXPECT_GT(mastered, 0);
  const Readings readings = readAll(run, Date{2026, 1, 16});
  const std::string shown = std::to_string(mastered);
  EXPECT_NE(readings.chart.find("FACTS MASTERED: " + shown + " THIS WEEK"), std::string::npos)
      << readings.chart;
  const auto [count_line, marks] = reportPicture(readings.report);
  EXPECT_EQ(count_line, "ADDITION (+), FACTS MASTERED: " + shown);
  EXPECT_EQ(marks, mastered);
  EXPECT_TRUE(readings.class_row.starts_with("ANNA,ANNA," + shown + ",")) << readings.class_row;
}

// The charts of the fraction disk read its history as a program reads its own disk: a file that
// is there but cannot be read is told, and left as it is.
TEST(FactsMastered, TheOtherDisksUnreadableHistoryIsTold) {
  test::ParentsRun run;
  fs::create_directories(run.root() / "disk2" / "HISTORY.CSV");
  run.type("g").look().type("d").look();
  run.run();
  ASSERT_EQ(run.screens.size(), 2u);
  EXPECT_TRUE(run.screens[1].has("FRACTION DISK, 12 WEEKS"));
  EXPECT_NE(
      std::find(run.trace.begin(), run.trace.end(), "@notice COULD NOT READ disk2/HISTORY.CSV"),
      run.trace.end());
  EXPECT_TRUE(fs::is_directory(run.root() / "disk2" / "HISTORY.CSV"));
}

}  // namespace
}  // namespace calc
