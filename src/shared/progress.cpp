#include "shared/progress.h"

#include <algorithm>
#include <cmath>

namespace calc {

namespace {

bool ofOperation(const HistoryLine& line, std::optional<Operation> op) {
  if (!op) return true;
  return isOperationText(line.topic) && operationOf(line.topic) == *op;
}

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

std::array<std::optional<std::int64_t>, 100> masteredDays(const std::vector<HistoryLine>& lines,
                                                          Operation op) {
  std::array<std::optional<std::int64_t>, 100> mastered{};
  std::array<int, 100> rights{};
  std::array<std::string, 100> last_three{};
  for (const HistoryLine* line : inTimeOrder(lines)) {
    if (!ofOperation(*line, op) || line->facts.empty()) continue;
    const std::int64_t day = dayNumber(line->date);
    forEachFactAnswer(line->facts, [&](int first, int second, bool right) {
      const auto cell = static_cast<std::size_t>(first * 10 + second);
      if (cell >= mastered.size()) return;
      if (right) ++rights[cell];
      std::string& recent = last_three[cell];
      recent += right ? 'R' : 'M';
      if (recent.size() > 3) recent.erase(0, 1);
      if (!mastered[cell] && rights[cell] >= 3 && recent == "RRR") mastered[cell] = day;
    });
  }
  return mastered;
}

std::vector<ProgressWeek> weeklyProgress(const std::vector<HistoryLine>& lines,
                                         std::optional<Operation> op, const Date& today,
                                         int weeks) {
  std::vector<ProgressWeek> progress(static_cast<std::size_t>(std::max(weeks, 0)));
  const std::int64_t this_week = weekStartDay(today);
  for (std::size_t w = 0; w < progress.size(); ++w) {
    progress[w].first_day = this_week - 7 * static_cast<std::int64_t>(progress.size() - 1 - w);
  }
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
  std::array<std::optional<std::int64_t>, 100> mastered{};
  if (op) mastered = masteredDays(lines, *op);
  for (std::size_t w = 0; w < progress.size(); ++w) {
    progress[w].minutes = static_cast<int>(std::lround(static_cast<double>(seconds[w]) / 60.0));
    const std::int64_t week_end = progress[w].first_day + 7;
    progress[w].mastered = static_cast<int>(std::count_if(
        mastered.begin(), mastered.end(),
        [&](const std::optional<std::int64_t>& day) { return day && *day < week_end; }));
  }
  return progress;
}

Date dateOfDay(std::int64_t day) {
  return daysAfter(Date{1970, 1, 1}, day);
}

}  // namespace calc
