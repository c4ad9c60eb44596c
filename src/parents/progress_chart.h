#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "shared/history_file.h"
#include "shared/operations.h"
#include "shared/progress.h"

namespace calc::parents {

// What one chart page shows: the whole-number disk's facts of one operation, or the fraction
// disk's problems.
struct ProgressView {
  std::optional<Operation> op;  // nothing: the fraction disk
  std::vector<ProgressWeek> weeks;
};

// The child's history of the disk the view is of, week by week up to today's week.
ProgressView progressView(Machine& machine, std::optional<Operation> op);

// One bar chart: its title, the largest value its scale shows and a value per week.
struct Chart {
  std::string title;
  int scale = 10;
  std::vector<int> values;
};
// The two charts of a view: facts mastered (or problems right at the first try) and minutes.
std::vector<Chart> chartsOf(const ProgressView& view);
// The largest value a scale shows: `at_least`, or the largest value rounded up to tens.
int scaleFor(const std::vector<int>& values, int at_least);
// Height in pixels of a bar of `value` on a scale of `scale` over `full_px`; a value above 0
// shows at least one pixel.
int barHeight(int value, int scale, int full_px);

// Draws the view on the graphics screen.
void drawProgress(Machine& machine, const ProgressView& view);

}  // namespace calc::parents
