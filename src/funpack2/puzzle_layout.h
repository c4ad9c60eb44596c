#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "funpack2/problem_table.h"
#include "platform/machine.h"
#include "shared/look.h"

namespace calc::funpack2 {

inline constexpr int kNoAnswer = -9999;

// One problem of the list: the letter whose number it gives.
struct Problem {
  char letter = 'A';
  std::string text;  // 6 characters
  int answer = 0;
  int given = kNoAnswer;
  int row = 0;  // where the answer is typed
  int col = 0;
};

// The problem list fits rows 13-22, two columns of ten, above the messages of row 23.
inline constexpr int kMostProblems = 20;

// One problem for each distinct letter of the message, in alphabetical order, each drawn from
// the table without repeats and with its own non-zero answer. A message with more letters than
// the table has such answers (or than the list can hold) keeps its last letters in the
// alphabet in plain sight, already solved.
std::vector<Problem> drawProblems(std::string_view message, const ProblemTable& table,
                                  Machine& machine);

// The code rows 2, 5, 8 and 11 as they stand on the screen, 40 characters each.
using CodeRows = std::array<std::string, 4>;
inline constexpr std::array<int, 4> kCodeRowNumbers = {2, 5, 8, 11};

// Clears the screen and writes the message in code: each letter as its problem's number in
// three columns, anything else (and a letter without a problem) one row higher above where the
// number's last digit would stand. Returns the code rows read back from the screen.
CodeRows drawCode(Machine& machine, const Look& look, std::string_view message,
                  const std::vector<Problem>& problems);

// The line under the code and the problems in two columns below it; sets where each answer is
// typed. Ends with the Esc hint on row 25.
void drawProblemList(Machine& machine, const Look& look, std::vector<Problem>& problems);

// The letter row columns (above the last digit) where a number stands in a code row.
std::vector<int> placesOf(const std::string& code_row, int number);

// Text at a row, from column (41 - length) / 2 rounded to the nearest (halves away from 0).
void centreLine(Machine& machine, int row, std::string_view text);
// Rows from..to blanked across the screen.
void clearRows(Machine& machine, int from, int to);

}  // namespace calc::funpack2
