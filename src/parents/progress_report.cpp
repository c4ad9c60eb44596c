// The printed progress report: for each operation the facts mastered week by week (a bar chart
// and its table), the fraction disk's weeks, the report card and the mastery picture of each
// operation. The text job has the charts as rows of "#"; its PDF draws them as figures.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "parents/fact_texts.h"
#include "parents/options.h"
#include "parents/printing.h"
#include "parents/progress_chart.h"
#include "parents/report_tree.h"
#include "parents/screen_routines.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/text_blanks.h"
#include "shared/history_file.h"
#include "shared/progress.h"

namespace calc::parents {

namespace {

// Each text row of a chart stands for one eighth of its scale.
constexpr int kChartLines = 8;
// Counted from 0: barChart writes nine blanks and the '|' before the first bar.
constexpr int kChartCol = 10;  // the first bar's column
constexpr int kBarCols = 3;    // a week's columns: two of bar, one of space
constexpr int kMostWeeks = 12;
constexpr int kPromptRow = 25;
constexpr int kMasteryCol = 4;  // the mastery pictures' first column of marks

// Must stay in the order of operationIndex. operationSection finds names and colours by that
// index, while masterySection uses the position in this array.
constexpr std::array<Operation, 4> kOperations = {Operation::Add, Operation::Subtract,
                                                  Operation::Multiply, Operation::Divide};
constexpr std::array<const char*, 4> kOperationNames = {"ADDITION", "SUBTRACTION", "MULTIPLICATION",
                                                        "DIVISION"};

struct Rgb {
  double red = 0;
  double green = 0;
  double blue = 0;
};
constexpr Rgb kInk{0, 0, 0};
constexpr std::array<Rgb, 4> kOperationColours = {Rgb{0.0, 0.45, 0.7}, Rgb{0.8, 0.4, 0.0},
                                                  Rgb{0.0, 0.6, 0.3}, Rgb{0.6, 0.2, 0.6}};
constexpr Rgb kNeverAsked{0.85, 0.85, 0.85};
constexpr Rgb kLearning{0.95, 0.8, 0.1};
constexpr Rgb kMastered{0.2, 0.65, 0.2};
constexpr Rgb kOftenMissed{0.85, 0.15, 0.1};

// Positions and sizes are in text columns and lines, with fractions allowed; lines count downwards
// from the top of the figure.
PrintBox boxOf(double col, double line, double width, double height, const Rgb& rgb) {
  return PrintBox{col, line, width, height, rgb.red, rgb.green, rgb.blue};
}

std::string dateText(std::int64_t day) {
  const Date date = dateOfDay(day);
  return twoDigits(date.month) + "/" + twoDigits(date.day) + "/" + std::to_string(date.year);
}

// The bar chart as text rows of "#" (the stand-in) and, for the PDF, as boxes over them.
void barChart(PrintJob& job, Machine& machine, const Chart& chart, const Rgb& colour) {
  job.line("");  // a full bar stays clear of the title
  std::vector<PrintBox> boxes;
  const double width = kBarCols * static_cast<double>(chart.values.size());
  // The two axes, drawn as thin boxes: one down the left side, and one along the foot that widens
  // with the number of weeks.
  boxes.push_back(boxOf(kChartCol - 0.6, 0, 0.12, kChartLines, kInk));
  boxes.push_back(boxOf(kChartCol - 0.6, kChartLines - 0.05, width + 0.6, 0.1, kInk));
  std::vector<int> rows_high;
  for (std::size_t w = 0; w < chart.values.size(); ++w) {
    // The part of the scale that is filled, held between 0 and 1; a scale of 0 gives no bar
    // instead of a division by zero.
    const double share =
        chart.scale > 0 ? std::min(1.0, std::max(0, chart.values[w]) / double(chart.scale)) : 0;
    // Rounded up so that a small value still shows a row. For 45 of 100 the share is 0.45: the
    // text bar has ceil(3.6) = 4 rows, while the box is 3.6 lines tall and starts 4.4 lines down.
    rows_high.push_back(static_cast<int>(std::ceil(share * kChartLines)));
    if (share > 0) {
      boxes.push_back(boxOf(kChartCol + kBarCols * static_cast<double>(w) + 0.2,
                            kChartLines * (1 - share), 2.2, kChartLines * share, colour));
    }
  }
  // Goes ahead of the text rows it covers. Its line count has to match the number of rows sent by
  // the loop below.
  machine.printer().figure(kChartLines, std::move(boxes));
  for (int row = 0; row < kChartLines; ++row) {
    std::string text(kChartCol - 1, ' ');
    text += '|';
    // Row 0 is the top and needs a full bar of 8; the bottom row needs only 1. A bar 4 rows high
    // starts at row 4, where 8 - 4 = 4.
    for (const int high : rows_high) text += high >= kChartLines - row ? "## " : "   ";
    job.line(text);
  }
}

void weekTable(PrintJob& job, const ProgressView& view) {
  job.line(view.op ? "WEEK OF     MASTERED  PROBLEMS  RIGHT AT FIRST TRY  MINUTES"
                   : "WEEK OF               PROBLEMS  RIGHT AT FIRST TRY  MINUTES");
  for (const ProgressWeek& week : view.weeks) {
    // The widths 12, 8, 10, 20 and 9 match the headings above. The fraction disk has no mastered
    // count, so its 8 columns stay blank and the later ones keep their place.
    job.line(leftAligned(dateText(week.first_day), 12) +
             (view.op ? rightAligned(std::to_string(week.mastered), 8) : std::string(8, ' ')) +
             rightAligned(std::to_string(week.problems), 10) +
             rightAligned(std::to_string(week.right_first_try), 20) +
             rightAligned(std::to_string(week.minutes), 9));
  }
}

void operationSection(PrintJob& job, Machine& machine, Operation op, int weeks) {
  const auto index = static_cast<std::size_t>(operationIndex(op));
  ProgressView view = progressView(machine, op);
  // Drops the oldest weeks and keeps the last ones. The count must not exceed the weeks in the
  // view, or the range would end before it begins; askWeeks limits it to kMostWeeks.
  view.weeks.erase(view.weeks.begin(), view.weeks.end() - weeks);
  // Only the first chart is drawn; the minutes appear as a column of the table.
  const Chart chart = chartsOf(view).front();
  job.line(std::string(kOperationNames[index]) + ": FACTS MASTERED BY THE END OF EACH WEEK (0-" +
           std::to_string(chart.scale) + ")");
  barChart(job, machine, chart, kOperationColours[index]);
  weekTable(job, view);
  job.line("");
}

void fractionSection(PrintJob& job, Machine& machine, int weeks) {
  ProgressView view = progressView(machine, std::nullopt);
  // Comes before chartsOf, because the scale here is fitted to the values: a high week that was
  // cut off must not flatten the bars that remain.
  view.weeks.erase(view.weeks.begin(), view.weeks.end() - weeks);
  const Chart chart = chartsOf(view).front();
  job.line("FRACTION DISK: PROBLEMS RIGHT AT THE FIRST TRY EACH WEEK (0-" +
           std::to_string(chart.scale) + ")");
  barChart(job, machine, chart, kOperationColours[0]);
  weekTable(job, view);
  job.line("");
}

void reportCardSection(PrintJob& job, Machine& machine) {
  const ReportTree tree = ReportTree::read(machine.disk());
  job.line("REPORT CARD                      PROBLEMS   CORRECT  % CORRECT");
  for (int node = 2; node <= 5; ++node) {
    std::vector<int> nodes = {node};
    // The main entry is followed by its children, which the loop below indents two columns
    // further.
    for (const int child : ReportTree::children(node)) nodes.push_back(child);
    for (const int n : nodes) {
      const int problems = tree.correct(n) + tree.wrong(n);
      std::string text = (n == node ? " " : "   ") + ReportTree::name(n);
      text = leftAligned(text, 33) + rightAligned(std::to_string(problems), 8) +
             rightAligned(std::to_string(tree.correct(n)), 10);
      // Without problems the column stays empty, which also avoids dividing by zero. The
      // percentage is cut, not rounded: 2 of 3 gives 66.
      if (problems > 0) text += rightAligned(std::to_string(100 * tree.correct(n) / problems), 11);
      job.line(text);
    }
  }
  job.line("");
}

// These characters are explained in the legend printed by masteryPictures, and colourOf gives the
// matching colours, so the three have to change together.
char markOf(FactStanding standing) {
  switch (standing) {
    case FactStanding::Mastered:
      return '*';
    case FactStanding::Learning:
      return 'o';
    case FactStanding::OftenMissed:
      return '#';
    case FactStanding::NeverAsked:
      break;
  }
  return '.';
}

// Returns a reference to one of the constants above, which last as long as the program.
const Rgb& colourOf(FactStanding standing) {
  switch (standing) {
    case FactStanding::Mastered:
      return kMastered;
    case FactStanding::Learning:
      return kLearning;
    case FactStanding::OftenMissed:
      return kOftenMissed;
    case FactStanding::NeverAsked:
      break;
  }
  return kNeverAsked;
}

// Ten lines of ten facts under a line of the numbers across, each line after its number down;
// two columns a fact.
void masterySection(PrintJob& job, Machine& machine, const std::vector<HistoryLine>& lines,
                    std::size_t k) {
  const Operation op = kOperations[k];
  // A flat table in which fact (i, j) is at 10 * i + j.
  const FactTable tries = factTries(lines, op);
  job.line(std::string(kOperationNames[k]) + " (" + storedSign(op) +
           "), FACTS MASTERED: " + std::to_string(masteredCount(tries, op)));
  job.line(gridHeading(op));
  job.line(std::string(kMasteryCol, ' ') + "0 1 2 3 4 5 6 7 8 9");
  std::vector<PrintBox> boxes;
  // The rows are collected first because the figure, complete with its boxes, has to go out before
  // the lines it covers.
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < 10; ++i) {
    // The number takes three columns and the blank a fourth, so the marks start at kMasteryCol,
    // under the numbers across.
    std::string row = rightAligned(std::to_string(i), kMasteryCol - 1) + " ";
    for (std::size_t j = 0; j < 10; ++j) {
      // Division has no facts with a first number of 0.
      const bool asked = op != Operation::Divide || i > 0;
      const FactStanding standing = tries[10 * i + j].standing();
      // A missing fact still takes two columns, which keeps the grid straight.
      row += asked ? std::string(1, markOf(standing)) + " " : "  ";
      if (asked) {
        // Centred on its mark with a narrow gap to the next box: for j = 3 it runs from 9.6 to
        // 11.4, and the next one starts at 11.6.
        boxes.push_back(boxOf(kMasteryCol + 2.0 * static_cast<double>(j) - 0.4,
                              static_cast<double>(i) + 0.1, 1.8, 0.8, colourOf(standing)));
      }
    }
    rows.push_back(row);
  }
  machine.printer().figure(10, std::move(boxes), kMasteryCol);
  for (const std::string& row : rows) job.line(row);
}

void masteryPictures(PrintJob& job, Machine& machine) {
  // Read once and shared by the four pictures.
  const std::vector<HistoryLine> lines = readHistory(machine.disk());
  job.line("MASTERY PICTURES: THE FIRST TRIES OF EVERY ACTIVITY THAT ASKS FACTS");
  job.line(". OR GREY: NEVER ASKED  o OR YELLOW: LEARNING  # OR RED: OFTEN MISSED");
  job.line("* OR GREEN: " + std::string(kMasteredRule));
  for (std::size_t k = 0; k < kOperations.size(); ++k) {
    job.line("");
    masterySection(job, machine, lines, k);
  }
}

// The number of weeks the report covers, typed on the bottom row; nothing on Esc.
std::optional<int> askWeeks(Machine& machine) {
  std::string typed = std::to_string(kMostWeeks);
  for (;;) {
    // Wipes the row first, as the new text can be shorter than the last one after a backspace or a
    // fresh digit.
    machine.printAt(kPromptRow, 1, std::string(39, ' '));
    machine.printAt(kPromptRow, 1, "PRINT HOW MANY WEEKS (1-12)? " + typed);
    const std::string key = readKey(machine);
    if (key == keys::kEsc) return std::nullopt;
    // At most two digits are ever held, so stoi cannot overflow. An empty entry counts as 0, which
    // Return does not accept; neither does it accept 13 or more, and the question stays.
    const int weeks = typed.empty() ? 0 : std::stoi(typed);
    if (key == keys::kReturn && weeks >= 1 && weeks <= kMostWeeks) return weeks;
    if (key == keys::kBackspace && !typed.empty()) typed.pop_back();
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
      // A third digit starts a new number, so typing 5 over the suggested 12 gives 5, not 125.
      typed = typed.size() >= 2 ? key : typed + key;
    }
  }
}

}  // namespace

void printProgressReport(Machine& machine, CarryBlock& block) {
  const std::optional<int> weeks = askWeeks(machine);
  // Esc leaves before a job exists, so nothing goes to the printer.
  if (!weeks) return;
  machine.printAt(kPromptRow, 1, std::string(39, ' '));
  machine.printAt(kPromptRow, 1, "PRINTING THE PROGRESS REPORT ...");
  PrintJob job(machine, PrinterMessages{});
  const std::int64_t this_week = weekStartDay(machine.today());
  job.line("PROGRESS REPORT FOR : " + block.childName);
  // From the first day of the earliest week to the last day of this one: with 4 weeks the start
  // lies 21 days before this week's first day, and the end 6 days after it.
  job.line("THE " + std::to_string(*weeks) + " WEEKS FROM " +
           dateText(this_week - 7 * (*weeks - 1)) + " TO " + dateText(this_week + 6));
  job.line(std::string(kMasteredRule) + ", IN EVERY ACTIVITY THAT ASKS FACTS");
  job.line("");
  for (std::size_t k = 0; k < kOperations.size(); ++k) {
    // Two operations share a page. With 12 weeks a section has 24 lines, so the first page holds 4
    // + 2 * 24 = 52.
    if (k == 2) job.formFeed();
    operationSection(job, machine, kOperations[k], *weeks);
  }
  job.formFeed();
  fractionSection(job, machine, *weeks);
  reportCardSection(job, machine);
  job.formFeed();
  masteryPictures(job, machine);
  job.formFeed();
  // Called explicitly because the destructor ends the job without looking at the result; here a
  // failed save is put to the parent.
  job.finish();
}

}  // namespace calc::parents
