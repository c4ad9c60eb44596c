/*
 * Writes a hundred small arithmetic problems as fixed-width text and later works the answers out
 * from that text. The builder and answerOf must agree on the column of the sign, and the answer
 * count goes through answerOf too.
 */
#include "funpack2/problem_table.h"

#include <cmath>
#include <set>

#include "platform/numtext.h"
#include "shared/carry_block.h"

namespace calc::funpack2 {

namespace {

constexpr std::size_t kEntryWidth = 6;
constexpr std::size_t kSignAt = 3;

std::string lastSix(const std::string& text) {
  return text.size() > kEntryWidth ? text.substr(text.size() - kEntryWidth) : text;
}

// Numbers here have at most two digits, so the cut drops just a leading blank: " 12 - 4" becomes
// "12 - 4", with the sign still at index 3.
std::string problemText(int first, char sign, int second) {
  return lastSix(numText(first) + ' ' + sign + numText(second));
}

}  // namespace

ProblemTable buildProblemTable(char sign, Machine& machine) {
  ProblemTable table;
  for (int i = 0; i <= 9; ++i) {
    for (int j = 0; j <= 9; ++j) {
      std::string& entry = table[static_cast<std::size_t>(10 * i + j)];
      if (sign == '-') {
        // Starting from the sum makes the answer i, never negative: i = 8 and j = 4 give "12 - 4".
        entry = problemText(i + j, sign, j);
      } else if (sign == kDivisionSign) {
        entry = problemText(i * j, sign, j);
      } else {
        entry = problemText(i, sign, j);
      }
    }
  }
  if (sign == kDivisionSign) {
    // Nothing divides by 0: those ten entries become 10 to 19 divided by 1.
    for (int k = 0; k <= 9; ++k)
      table[static_cast<std::size_t>(10 * k)] = problemText(k + 10, sign, 1);
  }
  if (sign == '-') {
    // Ten differences 10-19 land at random places, one in each run of ten entries.
    for (int k = 1; k <= 10; ++k) {
      const int r = static_cast<int>(machine.rnd() * 10);
      const int entry_number = 10 * k + r;
      const std::string text = lastSix(numText(10 + k) + " - 1");
      // For k = 10 the entry number runs from 100 to 109, so "20 - 1" is written just when r is 0;
      // the check keeps the others out of the table's bounds.
      if (entry_number <= 100) table[static_cast<std::size_t>(entry_number - 1)] = text;
    }
  }
  return table;
}

int answerOf(std::string_view entry) {
  if (entry.size() <= kSignAt) return 0;
  const double first = numValue(entry.substr(0, kSignAt));
  const double second = numValue(entry.substr(kSignAt + 1));
  switch (entry[kSignAt]) {
    case '+':
      return static_cast<int>(first + second);
    case '-':
      return static_cast<int>(first - second);
    case 'X':
      return static_cast<int>(first * second);
    default:
      return second == 0 ? 0 : static_cast<int>(std::lround(first / second));
  }
}

int distinctAnswerCount(const ProblemTable& table) {
  std::set<int> answers;
  for (const std::string& entry : table) {
    // Zero is left out because drawProblems turns down such entries; the two must agree.
    if (const int answer = answerOf(entry); answer != 0) answers.insert(answer);
  }
  return static_cast<int>(answers.size());
}

}  // namespace calc::funpack2
