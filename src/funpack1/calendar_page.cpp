/*
 * Lays a month out as a ruled grid of seven columns on a text screen and puts the day numbers in
 * it. The weekday of the first and the month's length fix the number of week rows and the position
 * of each cell. Grid, day numbers and rule repair share one cell size and origin, so these change
 * together. The grid has to be drawn before the days, because its blank cell rows would wipe them
 * out.
 */
#include "funpack1/calendar_page.h"

#include <string>

#include "funpack1/weekday.h"
#include "platform/numtext.h"

namespace calc::funpack1 {

namespace {

// Single-byte line-drawing characters of the PC's code page 437.
constexpr char kHorizontal = static_cast<char>(196);
constexpr char kVertical = static_cast<char>(179);
constexpr char kTopLeft = static_cast<char>(218);
constexpr char kTopRight = static_cast<char>(191);
constexpr char kBottomLeft = static_cast<char>(192);
constexpr char kBottomRight = static_cast<char>(217);
constexpr char kTopJoin = static_cast<char>(194);
constexpr char kBottomJoin = static_cast<char>(193);
constexpr char kLeftJoin = static_cast<char>(195);
constexpr char kRightJoin = static_cast<char>(180);
constexpr char kCross = static_cast<char>(197);
constexpr int kFirstRuleRow = 5;
constexpr int kLeftCol = 3;
constexpr int kRightCol = 38;
constexpr int kCellWidth = 5;
constexpr int kCellHeight = 3;

// One horizontal rule with its corners or junctions.
std::string ruleLine(char left, char join, char right) {
  std::string line;
  for (int col = kLeftCol; col <= kRightCol; ++col) {
    if (col == kLeftCol) {
      line += left;
    } else if (col == kRightCol) {
      line += right;
    } else {
      // Columns 3 to 38 span 35, seven cells of 5, so the junctions fall on 8, 13 and so on up to
      // 33.
      line += (col - kLeftCol) % kCellWidth == 0 ? join : kHorizontal;
    }
  }
  return line;
}

std::string cellsLine() {
  std::string line;
  for (int col = kLeftCol; col <= kRightCol; ++col) {
    line += (col - kLeftCol) % kCellWidth == 0 ? kVertical : ' ';
  }
  return line;
}

}  // namespace

CalendarMonth calendarMonth(int year, int month) {
  return CalendarMonth{year, month, firstWeekday(year, month), monthLength(year, month)};
}

int weekRows(const CalendarMonth& month) {
  // Adding 6 rounds up: 31 days from a Saturday (6) give 43 / 7 = 6 rows, 28 days from a Sunday 34
  // / 7 = 4.
  return (month.days + month.first_weekday + 6) / 7;
}

CellPlace dayCell(const CalendarMonth& month, int day) {
  // p counts cells from 0. With first weekday 3, day 15 has p = 17: row 3 * 2 + 7 = 13, column 5 *
  // 3 + 4 = 19.
  const int p = month.first_weekday + day - 1;
  return CellPlace{kCellHeight * (p / 7) + 7, kCellWidth * (p % 7) + 4};
}

void drawCalendarGrid(Machine& machine, const Look& look, const CalendarMonth& month) {
  // The month is used as an index without a check, so it must be 1 to 12.
  const std::string title =
      std::string(kMonthNames[static_cast<std::size_t>(month.month - 1)]) + numText(month.year);
  const int name_length =
      static_cast<int>(kMonthNames[static_cast<std::size_t>(month.month - 1)].size());
  machine.printAt(2, (36 - name_length) / 2, title);
  look.colour(14);
  machine.printAt(4, 4, "SUN  MON  TUE  WED  THUR FRI  SAT");
  look.colour(12);
  const int weeks = weekRows(month);
  const int last_rule = kCellHeight * weeks + kFirstRuleRow;
  for (int row = kFirstRuleRow; row <= last_rule; ++row) {
    const int step = (row - kFirstRuleRow) % kCellHeight;
    std::string line;
    // The outer rules have step 0 too, so they are tested before the inner ones.
    if (row == kFirstRuleRow) {
      line = ruleLine(kTopLeft, kTopJoin, kTopRight);
    } else if (row == last_rule) {
      line = ruleLine(kBottomLeft, kBottomJoin, kBottomRight);
    } else if (step == 0) {
      line = ruleLine(kLeftJoin, kCross, kRightJoin);
    } else {
      line = cellsLine();
    }
    machine.printAt(row, kLeftCol, line);
  }
}

void redrawCellRule(Machine& machine, const Look& look, const CalendarMonth& month, int day) {
  const CellPlace cell = dayCell(month, day);
  look.colour(12);
  machine.printAt(cell.row, cell.col + kCellWidth - 1, std::string(1, kVertical));
}

void drawCalendarDays(Machine& machine, const Look& look, const CalendarMonth& month,
                      int birthday) {
  for (int day = 1; day <= month.days; ++day) {
    const CellPlace cell = dayCell(month, day);
    // The birthday is tested first, so one on the 1st shows in 12, not 14.
    look.colour(day == birthday ? 12 : day == 1 ? 14 : 10);
    machine.printAt(cell.row, cell.col, numText(day));
  }
}

}  // namespace calc::funpack1
