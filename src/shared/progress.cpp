/*
 * Turns history lines into a standing for each fact and totals for each week. factTries sorts the
 * lines by time, drops those of other operations or too late a date, and feeds their first tries
 * into a table of 100 cells, which masteredCount then counts. weeklyProgress sums practice per
 * week and rebuilds that table for each week's end when an operation is given.
 */
#include "shared/progress.h"

#include <algorithm>
#include <cmath>

namespace calc {

namespace {

bool ofOperation(const HistoryLine& line, std::optional<Operation> op) {
  if (!op) return true;
  return isOperationText(line.topic) && operationOf(line.topic) == *op;
}

// The pointers refer into `lines`, which must outlive the result. Order matters because right_run
// depends on which try came last; the stable sort leaves lines of equal date and time in file
// order.
std::vector<const HistoryLine*> inTimeOrder(const std::vector<HistoryLine>& lines) {
  std::vector<const HistoryLine*> ordered;
  for (const HistoryLine& line : lines) ordered.push_back(&line);
  std::stable_sort(ordered.begin(), ordered.end(), [](const HistoryLine* a, const HistoryLine* b) {
    const std::int64_t day_a = dayNumber(a->date);
    const std::int64_t day_b = dayNumber(b->date);
    return day_a != day_b ? day_a < day_b : a->time < b->time;
  });
  return ordered;
}

}  // namespace

FactStanding FactTries::standing() const {
  if (right + missed == 0) return FactStanding::NeverAsked;
  if (right_run >= kMasteredRun) return FactStanding::Mastered;
  // One miss in four tries is still Learning (4 > 4 fails), two in five is OftenMissed (8 > 5). A
  // current run of three wins over both, however many misses came earlier.
  return 4 * missed > right + missed ? FactStanding::OftenMissed : FactStanding::Learning;
}

void forEachFirstTry(const HistoryLine& line,
                     const std::function<void(int first, int second, bool right)>& seen) {
  std::array<bool, 100> missed{};
  forEachFactAnswer(line.facts, [&](int first, int second, bool right) {
    const auto cell = static_cast<std::size_t>(first * 10 + second);
    if (cell >= missed.size()) return;
    // For one fact answered right, missed, right, missed, the third answer is dropped and the
    // other three are passed on.
    if (right && missed[cell]) return;
    missed[cell] = missed[cell] || !right;
    seen(first, second, right);
  });
}

FactTable factTries(const std::vector<HistoryLine>& lines, Operation op,
                    std::optional<std::int64_t> before_day) {
  FactTable table{};
  for (const HistoryLine* line : inTimeOrder(lines)) {
    if (!ofOperation(*line, op) || line->facts.empty()) continue;
    if (before_day && dayNumber(line->date) >= *before_day) continue;
    forEachFirstTry(*line, [&](int first, int second, bool right) {
      const auto cell = static_cast<std::size_t>(first * 10 + second);
      if (cell >= table.size()) return;
      FactTries& tries = table[cell];
      ++(right ? tries.right : tries.missed);
      tries.right_run = right ? tries.right_run + 1 : 0;
    });
  }
  return table;
}

int masteredCount(const FactTable& table, Operation op) {
  int count = 0;
  // Cells 0-9 are those with first number 0, so division starts at cell 10.
  for (std::size_t cell = op == Operation::Divide ? 10 : 0; cell < table.size(); ++cell) {
    count += table[cell].standing() == FactStanding::Mastered;
  }
  return count;
}

std::vector<ProgressWeek> weeklyProgress(const std::vector<HistoryLine>& lines,
                                         std::optional<Operation> op, const Date& today,
                                         int weeks) {
  std::vector<ProgressWeek> progress(static_cast<std::size_t>(std::max(weeks, 0)));
  const std::int64_t this_week = weekStartDay(today);
  for (std::size_t w = 0; w < progress.size(); ++w) {
    // With 12 weeks, entry 0 begins 77 days before this week's Monday and entry 11 on that Monday.
    progress[w].first_day = this_week - 7 * static_cast<std::int64_t>(progress.size() - 1 - w);
  }
  // front() below needs at least one week.
  if (progress.empty()) return progress;
  std::vector<std::int64_t> seconds(progress.size(), 0);
  for (const HistoryLine& line : lines) {
    if (!ofOperation(line, op)) continue;
    const std::int64_t since = weekStartDay(line.date) - progress.front().first_day;
    if (since < 0 || since % 7 != 0 || since / 7 >= static_cast<std::int64_t>(progress.size())) {
      continue;
    }
    const auto w = static_cast<std::size_t>(since / 7);
    seconds[w] += line.seconds;
    progress[w].problems += line.problems;
    progress[w].right_first_try += line.right_first_try;
  }
  for (std::size_t w = 0; w < progress.size(); ++w) {
    // Seconds are rounded once per week, not per line: two lines of 40 seconds make 1 minute,
    // where rounding each would make 2.
    progress[w].minutes = static_cast<int>(std::lround(static_cast<double>(seconds[w]) / 60.0));
    if (op)
      progress[w].mastered = masteredCount(factTries(lines, *op, progress[w].first_day + 7), *op);
  }
  return progress;
}

Date dateOfDay(std::int64_t day) {
  return daysAfter(Date{1970, 1, 1}, day);
}

}  // namespace calc
