/*
 * Turns a message into a puzzle on the screen. drawProblems gives letters their problems, drawCode
 * writes the answers in place of the letters and reads the rows back as text, and drawProblemList
 * shows the problems and records where each answer is typed. That list must be drawn before
 * solving, which uses the recorded positions, while placesOf finds a number again in the rows
 * drawCode returned.
 */
#include "funpack2/puzzle_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext.h"
#include "platform/text_blanks.h"

namespace calc::funpack2 {

namespace {

constexpr int kColumns = 40;
constexpr int kListTopRow = 12;
constexpr int kLeftTextCol = 2;  // the 6-character text ends in column 7
constexpr int kRightTextCol = 26;
constexpr int kLeftAnswerCol = 11;
constexpr int kRightAnswerCol = 36;
constexpr int kLeftLetterCol = 15;
constexpr int kRightLetterCol = 39;

bool isLetter(char c) {
  return c >= 'A' && c <= 'Z';
}

// A null result tells drawCode to show the letter itself instead of a number.
const Problem* problemOf(const std::vector<Problem>& problems, char letter) {
  for (const Problem& problem : problems) {
    if (problem.letter == letter) return &problem;
  }
  return nullptr;
}

void drawProblem(Machine& machine, const Look& look, Problem& problem, int row, bool right) {
  look.colour(15);
  machine.printAt(row, right ? kRightTextCol : kLeftTextCol, problem.text);
  // Blanks the gap up to the letter: on the left these are columns 8 to 14, which hold the marker
  // in column 10 and the typed answer in 11 and 12.
  machine.print(" =     ");
  look.colour(14);
  machine.printAt(row, right ? kRightLetterCol : kLeftLetterCol, std::string(1, problem.letter));
  problem.row = row;
  problem.col = right ? kRightAnswerCol : kLeftAnswerCol;
}

}  // namespace

std::vector<Problem> drawProblems(std::string_view message, const ProblemTable& table,
                                  Machine& machine) {
  std::array<bool, 26> occurs{};
  for (const char c : message) {
    if (isLetter(c)) occurs[static_cast<std::size_t>(c - 'A')] = true;
  }
  const auto most = static_cast<std::size_t>(std::min(distinctAnswerCount(table), kMostProblems));
  std::array<int, 100> pool{};
  for (std::size_t i = 0; i < pool.size(); ++i) pool[i] = static_cast<int>(i);
  int left = static_cast<int>(pool.size());
  std::vector<Problem> problems;
  for (std::size_t letter = 0; letter < occurs.size() && problems.size() < most; ++letter) {
    if (!occurs[letter]) continue;
    Problem problem;
    problem.letter = static_cast<char>('A' + letter);
    // Each draw uses up its entry; the table offers at least `most` answers, so one is found
    // before the pool runs dry.
    while (left > 0) {
      const int k = static_cast<int>(machine.rnd() * left);
      // The first `left` slots of the pool are the unused entries. With left = 100 and k = 7, the
      // entry moves to slot 99 and left drops to 99, so it cannot be drawn again.
      std::swap(pool[static_cast<std::size_t>(k)], pool[static_cast<std::size_t>(left - 1)]);
      const std::string& entry =
          table[static_cast<std::size_t>(pool[static_cast<std::size_t>(left - 1)])];
      --left;
      const int answer = answerOf(entry);
      const bool taken = std::any_of(problems.begin(), problems.end(),
                                     [&](const Problem& p) { return p.answer == answer; });
      // A rejected entry can stay used up: the taken answers only grow in number, so it would be
      // rejected for later letters too.
      if (answer == 0 || taken) continue;
      problem.text = entry;
      problem.answer = answer;
      problems.push_back(problem);
      break;
    }
  }
  return problems;
}

CodeRows drawCode(Machine& machine, const Look& look, std::string_view message,
                  const std::vector<Problem>& problems) {
  machine.cls();
  int row = kCodeRowNumbers[0];
  int col = 1;
  for (const char c : message) {
    if (c == '\r') {
      row += 3;
      col = 1;
      continue;
    }
    if (const Problem* problem = isLetter(c) ? problemOf(problems, c) : nullptr) {
      look.colour(9);
      // A one- or two-digit answer in three columns keeps at least one blank before it, which
      // separates neighbours and lets placesOf tell 7 from 17.
      machine.printAt(row, col, rightAligned(numText(problem->answer), 3));
    } else {
      look.colour(14);
      machine.printAt(row - 1, col + 2, std::string(1, c));
    }
    col += 3;
  }
  CodeRows rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (int c = 1; c <= kColumns; ++c) {
      const int code = machine.charAt(kCodeRowNumbers[i], c);
      // Every column adds one character, so index 0 is column 1 and placesOf can turn a match into
      // a screen column.
      rows[i] += code < ' ' ? ' ' : static_cast<char>(code);
    }
  }
  return rows;
}

void drawProblemList(Machine& machine, const Look& look, std::vector<Problem>& problems) {
  look.colour(4);
  machine.printAt(kListTopRow, 1, std::string(kColumns, '_'));
  // With an odd count the right column gets the extra problem: 5 problems put 2 on the left and 3
  // on the right.
  const std::size_t half = problems.size() / 2;
  for (std::size_t i = 0; i < problems.size(); ++i) {
    const bool right = i >= half;
    const int row = kListTopRow + 1 + static_cast<int>(right ? i - half : i);
    drawProblem(machine, look, problems[i], row, right);
  }
  look.colour(4);
  machine.printAt(25, 7, "PRESS ESC ANYTIME TO STOP");
}

std::vector<int> placesOf(const std::string& code_row, int number) {
  const std::string wanted = numText(number) + ' ';
  std::vector<int> places;
  // The search resumes one place after the match, not behind it, because in " 12 12 " the blank
  // after the first number is also the one before the second.
  for (auto at = code_row.find(wanted); at != std::string::npos;
       at = code_row.find(wanted, at + 1)) {
    // 1-based column of the number's last digit.
    places.push_back(static_cast<int>(at + wanted.size() - 1));
  }
  return places;
}

void centreLine(Machine& machine, int row, std::string_view text) {
  const auto col = static_cast<int>(std::lround((41.0 - static_cast<double>(text.size())) * 0.5));
  // From 41 characters on the formula gives 0 or less, so such a text starts at column 1.
  machine.printAt(row, std::max(1, col), text);
}

void clearRows(Machine& machine, int from, int to) {
  for (int row = from; row <= to; ++row) machine.printAt(row, 1, std::string(kColumns, ' '));
}

}  // namespace calc::funpack2
