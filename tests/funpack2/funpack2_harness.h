#pragma once

#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "funpack2/funpack2.h"
#include "funpack2/problem_table.h"
#include "funpack2/secret_message.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "shared/message_files.h"
#include "support/program_run.h"

namespace calc::test {

// A problem as the list shows it: rows 13-22, the text ending in column 7 (left) or 31 (right),
// the letter in column 15 or 39.
struct ListedProblem {
  int row = 0;
  bool right = false;
  std::string text;
  char letter = ' ';
  int answer = 0;
};

// The problems on the screen in list order (the left column, then the right).
inline std::vector<ListedProblem> listedProblems(const Machine& m) {
  std::vector<ListedProblem> left;
  std::vector<ListedProblem> right;
  for (int row = 13; row <= 22; ++row) {
    const std::string text = m.screen().rowText(row);
    for (const bool on_right : {false, true}) {
      const std::string problem = text.substr(on_right ? 25 : 1, 6);
      if (problem.find_first_not_of(' ') == std::string::npos) continue;
      auto& column = on_right ? right : left;
      column.push_back({row, on_right, problem, text[on_right ? 38 : 14], answerOf(problem)});
    }
  }
  left.insert(left.end(), right.begin(), right.end());
  return left;
}

// Where the "?" marker stands: the problem being answered, or nothing.
inline std::optional<ListedProblem> markedProblem(const Machine& m) {
  for (const ListedProblem& p : listedProblems(m)) {
    if (m.charAt(p.row, p.right ? 35 : 10) == '?') return p;
  }
  return std::nullopt;
}

// A run of FUNPACK2 whose child types keys one at a time, each when the program waits for one
// (the program empties the key buffer before each answer).
class Funpack2Run : public ProgramRun {
 public:
  explicit Funpack2Run(bool colour = true) : ProgramRun(colour) {
    block.activityKey = "CRYPTO";
    setChild([this](Machine& m) {
      if (!keys_.empty()) {
        m.pushKey(keys_.front());
        keys_.pop_front();
        return;
      }
      if (step) step(m);
    });
  }

  // Only personal messages, from MESS.
  void usePersonal(const std::vector<std::string>& messages) {
    writeMess(disk(), "ANNA", messages);
    writeMessageCategories(disk(), 4);
  }
  void type(const std::string& keys) {
    for (const char c : keys) keys_.emplace_back(1, c);
  }
  void key(const std::string& key) { keys_.push_back(key); }
  HandOver run() { return ProgramRun::run(funpack2::run); }
  // One given message (personal ones cannot hold a pair of blanks) in an addition puzzle.
  HandOver runMessage(const std::string& answer) {
    return ProgramRun::run([&](Machine& m, CarryBlock& b) {
      const funpack2::ProblemTable table = funpack2::buildProblemTable('+', m);
      funpack2::playMessage(m, b, table, {answer, {}, false});
      m.chainTo("AGAIN");
    });
  }

  // Called when the typed keys are used up and the program waits for another.
  std::function<void(Machine&)> step;

 private:
  std::deque<std::string> keys_;
};

// Answers every problem right in turn; at "ANOTHER ONE?" says no.
inline void solveEverything(Funpack2Run& run, Machine& m) {
  if (run.shows("  ANOTHER ONE?  ")) {
    run.type("n");
    return;
  }
  if (run.shows("PRESS ANY KEY TO START")) {
    run.type(" ");
    return;
  }
  if (const auto p = markedProblem(m)) {
    run.type(std::to_string(p->answer) + std::string(keys::kReturn));
  }
}

}  // namespace calc::test
