#pragma once

#include "funpack1/screen_text.h"
#include "platform/machine.h"

namespace calc::funpack1 {

struct CalendarMonth {
  int year = 1900;
  int month = 1;
  int first_weekday = 0;  // 0 = Sunday
  int days = 31;
};
CalendarMonth calendarMonth(int year, int month);

// Week rows of the grid.
int weekRows(const CalendarMonth& month);

struct CellPlace {
  int row = 1;
  int col = 1;
};
// Where the text of a day's cell starts.
CellPlace dayCell(const CalendarMonth& month, int day);

// The month's name and year, the day names and the ruled grid, on the active page.
void drawCalendarGrid(Machine& machine, const Look& look, const CalendarMonth& month);
// The rule on the right of a cell, put back after a text wider than the cell.
void redrawCellRule(Machine& machine, const Look& look, const CalendarMonth& month, int day);
// Every day number: the first in 14, the birthday in 12, the others in 10.
void drawCalendarDays(Machine& machine, const Look& look, const CalendarMonth& month, int birthday);

}  // namespace calc::funpack1
