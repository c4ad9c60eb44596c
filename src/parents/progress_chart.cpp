/*
 * Turns a child's weekly history into two bar charts on one page. The view holds the weeks of one
 * operation or of the fraction disk; chartsOf turns it into titles, scales and values, and
 * drawProgress lays these out from fixed pixel tops. The printed report uses the same views and
 * charts, so a change to a scale or to the chart order shows there too. Positions mix pixels and
 * text columns, tied together by cells of 8 pixels.
 */
#include "parents/progress_chart.h"

#include <algorithm>
#include <string>

#include "parents/screen_routines.h"
#include "platform/disk_names.h"
#include "platform/numtext.h"

namespace calc::parents {

namespace {

// Seven text rows, so each axis runs along a row that holds no text; a week's slot is three
// text columns, so each bar has its value above it.
constexpr int kChartHeightPx = 56;
constexpr int kFirstBarX = 32;
// Three columns of 8 pixels, filled by inset, bar and inset: 4 + 16 + 4. Twelve slots end at 32 +
// 12 * 24 = 320 pixels, the width of 40 columns.
constexpr int kBarSlotPx = 24;
constexpr int kBarInsetPx = 4;
constexpr int kBarWidthPx = 16;
constexpr int kAxisColour = 3;
// The tops must be multiples of 8, because drawChart derives text rows from them: 32 / 8 + 1 = 5.
// The title goes two rows higher and the bar values one row higher.
constexpr std::array kChartTops = {32, 120};  // pixel rows, text rows 5 and 16
constexpr std::array kBarColours = {1, 2};
constexpr int kWeekRow = 24;

std::string monthAndDay(std::int64_t day) {
  const Date date = dateOfDay(day);
  return twoDigits(date.month) + "/" + twoDigits(date.day);
}

// The last text column of week w's slot.
int slotEndCol(std::size_t w) {
  // For week 0 this is (32 + 24) / 8 = 7, and for week 11 it is 320 / 8 = 40.
  return (kFirstBarX + kBarSlotPx * static_cast<int>(w + 1)) / 8;
}

void drawChart(Machine& machine, const Chart& chart, int top_px, int colour) {
  // The last pixel row inside the chart, 87 for a top of 32; the horizontal axis is drawn one
  // pixel below it.
  const int bottom_px = top_px + kChartHeightPx - 1;
  const int text_row = top_px / 8 + 1;
  const std::string now = chart.values.empty() ? "" : std::to_string(chart.values.back());
  machine.printAt(text_row - 2, 2, chart.title + ": " + now + " THIS WEEK");
  const std::string scale = std::to_string(chart.scale);
  // Right-aligned to end in column 3, above the "0" at the foot of the axis: "90" starts in column
  // 2 and "100" in column 1.
  machine.printAt(text_row, 4 - static_cast<int>(scale.size()), scale);
  machine.printAt(text_row + kChartHeightPx / 8 - 1, 3, "0");
  const int right_px = kFirstBarX + kBarSlotPx * static_cast<int>(chart.values.size());
  machine.line(kFirstBarX - 3, top_px, kFirstBarX - 3, bottom_px + 1, kAxisColour);
  machine.line(kFirstBarX - 3, bottom_px + 1, right_px, bottom_px + 1, kAxisColour);
  for (std::size_t w = 0; w < chart.values.size(); ++w) {
    // Each bar's value over it, right-aligned in its slot; thousands as "12K".
    const int shown = chart.values[w];
    // Kept to three characters, the width of a slot. The division drops the rest, so 1999 shows as
    // "1K", and larger values stop at "99K".
    const std::string value =
        shown < 1000 ? std::to_string(shown) : std::to_string(std::min(shown / 1000, 99)) + "K";
    machine.printAt(text_row - 1, slotEndCol(w) - static_cast<int>(value.size()) + 1, value);
    const int height = barHeight(chart.values[w], chart.scale, kChartHeightPx);
    // A week without a bar still has its 0 printed above the slot.
    if (height == 0) continue;
    const int x = kFirstBarX + kBarSlotPx * static_cast<int>(w) + kBarInsetPx;
    // Both corners belong to the box, hence the + 1 and - 1: a height of 1 fills just the row
    // bottom_px.
    machine.fillBox(x, bottom_px - height + 1, x + kBarWidthPx - 1, bottom_px, colour);
  }
}

// The Monday of every other week under its slot, ending with this week's.
void weekLabels(Machine& machine, const std::vector<ProgressWeek>& weeks) {
  machine.printAt(kWeekRow, 1, "WEEK");
  // The start is chosen so that the last week gets a label: twelve weeks use 1, 3 to 11, and
  // eleven use 0, 2 to 10. A label has five characters and would not fit a single slot of three
  // columns.
  for (std::size_t w = weeks.size() % 2 == 0 ? 1 : 0; w < weeks.size(); w += 2) {
    const std::string label = monthAndDay(weeks[w].first_day);
    machine.printAt(kWeekRow, slotEndCol(w) - static_cast<int>(label.size()) + 1, label);
  }
}

}  // namespace

ProgressView progressView(Machine& machine, std::optional<Operation> op) {
  const Folder disk = machine.diskNamed(op ? kWholeNumberDisk : kFractionDisk);
  return ProgressView{op, weeklyProgress(readHistory(disk), op, machine.today())};
}

int scaleFor(const std::vector<int>& values, int at_least) {
  const int most = values.empty() ? 0 : *std::max_element(values.begin(), values.end());
  // Adding 9 before the integer division rounds up: 43 gives 50, while 40 stays 40.
  return std::max(at_least, (most + 9) / 10 * 10);
}

int barHeight(int value, int scale, int full_px) {
  if (value <= 0 || scale <= 0) return 0;
  // The value is cut to the scale so a bar cannot outgrow its chart, and the product is widened so
  // it cannot overflow an int. 45 on a scale of 100 over 56 pixels gives 2520 / 100 = 25.
  const int height =
      static_cast<int>(static_cast<long long>(std::min(value, scale)) * full_px / scale);
  return std::max(height, 1);
}

// The order matters to callers: drawProgress pairs it with the tops and colours, and the printed
// report takes the front chart.
std::vector<Chart> chartsOf(const ProgressView& view) {
  Chart first;
  Chart minutes{"MINUTES PRACTISED", 10, {}};
  for (const ProgressWeek& week : view.weeks) {
    first.values.push_back(view.op ? week.mastered : week.right_first_try);
    minutes.values.push_back(week.minutes);
  }
  if (view.op) {
    first.title = "FACTS MASTERED";
    // A fixed scale, so a bar's height is the share of the whole table that is mastered. Division
    // has 90 facts because none has 0 as its first number.
    first.scale = *view.op == Operation::Divide ? 90 : 100;
  } else {
    first.title = "RIGHT AT THE FIRST TRY";
    first.scale = scaleFor(first.values, 10);
  }
  minutes.scale = scaleFor(minutes.values, 10);
  return {first, minutes};
}

void drawProgress(Machine& machine, const ProgressView& view) {
  machine.cls();
  centredLine(machine, 1,
              view.op ? "PROGRESS OF " + storedSign(*view.op) + " FACTS, 12 WEEKS"
                      : std::string("FRACTION DISK, 12 WEEKS"));
  if (view.op) centredLine(machine, 2, std::string(kMasteredRule));
  const std::vector<Chart> charts = chartsOf(view);
  weekLabels(machine, view.weeks);
  // The index also goes into kChartTops and kBarColours, which have two entries each, as many as
  // chartsOf returns.
  for (std::size_t c = 0; c < charts.size(); ++c) {
    drawChart(machine, charts[c], kChartTops[c], kBarColours[c]);
  }
  machine.printAt(25, 1, "+-X/ SIGN  D DISK  P PRINT  Esc BACK");
}

}  // namespace calc::parents
