/*
 * Runs the answering of the problem list. The solver goes round the problems, reads an entry of
 * one or two digits for the current one, stores it in the caller's problem and redraws the letters
 * above the code. Once every stored answer matches, the marker is removed and a tune is played.
 */
#include "funpack2/solving.h"

#include <algorithm>
#include <string>

#include "funpack2/stop_question.h"
#include "platform/keys.h"
#include "shared/big_text.h"

namespace calc::funpack2 {

namespace {

bool isDigit(const std::string& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9';
}

// What the child did at one problem.
struct Entry {
  // Skip moves on and keeps the earlier answer, Again asks the same problem once more, and Answer
  // carries a value to store.
  enum class Kind { Skip, Again, Answer };
  Kind kind = Kind::Skip;
  int value = 0;
};

class Solver {
 public:
  Solver(Machine& machine, const CarryBlock& block, std::vector<Problem>& problems,
         const CodeRows& code_rows)
      : machine_(machine), look_(machine, block), problems_(problems), code_rows_(code_rows) {}

  void run() {
    const std::size_t n = problems_.size();
    std::size_t c = 0;
    while (!solved()) {
      // The previous marker is blanked before the new one is drawn; with a single problem both are
      // in the same place, and the other order would wipe out the "?". For n = 5 and c = 0 the
      // previous index is 4.
      showMarker(problems_[(c + n - 1) % n], " ", 9);
      showMarker(problems_[c], "?", 14);
      machine_.locate(problems_[c].row, problems_[c].col);
      machine_.clearKeys();
      const Entry entry = readEntry(problems_[c]);
      if (entry.kind == Entry::Kind::Again) continue;
      if (entry.kind == Entry::Kind::Answer) {
        apply(problems_[c], entry.value);
        // Leaving before c moves on keeps it at the problem just answered, whose marker is cleared
        // after the loop.
        if (solved()) break;
      }
      c = (c + 1) % n;
    }
    if (n > 0) showMarker(problems_[c], " ", 9);
  }

 private:
  // An unanswered problem holds kNoAnswer, which matches none of the non-zero answers drawn from
  // the table, so every problem has to be answered.
  bool solved() const {
    return std::all_of(problems_.begin(), problems_.end(),
                       [](const Problem& p) { return p.given == p.answer; });
  }

  void showMarker(const Problem& problem, const char* marker, int colour) {
    look_.colour(colour);
    machine_.printAt(problem.row, problem.col - 1, marker);
  }

  // At most two digits; Return takes them, Backspace takes the last one back.
  Entry readEntry(const Problem& problem) {
    // The three nested loops stand for no digit, one digit and two digits typed. A lone digit sits
    // in the right-hand column, so 7 shows as " 7" and a following 4 makes it "74".
    for (;;) {
      const std::string key = waitKeyOrStop(machine_);
      if (key == keys::kReturn) return {Entry::Kind::Skip, 0};
      if (!isDigit(key)) continue;
      const std::string one = " " + key;
      machine_.printAt(problem.row, problem.col, one);
      for (;;) {
        const std::string next = waitKeyOrStop(machine_);
        if (next == keys::kReturn) {
          machine_.printAt(problem.row, problem.col, one);
          return {Entry::Kind::Answer, key[0] - '0'};
        }
        if (next == keys::kBackspace) {
          machine_.printAt(problem.row, problem.col, "  ");
          return {Entry::Kind::Again, 0};
        }
        if (!isDigit(next)) continue;
        const std::string two = key + next;
        machine_.printAt(problem.row, problem.col, two);
        // Further digits are ignored here until Return or Backspace.
        for (;;) {
          const std::string last = waitKeyOrStop(machine_);
          if (last == keys::kReturn) return {Entry::Kind::Answer, std::stoi(two)};
          if (last == keys::kBackspace) break;
        }
        // Back to one digit, as the screen shows it.
        machine_.printAt(problem.row, problem.col, one);
      }
    }
  }

  void showLetterAt(int number, char letter) {
    for (std::size_t i = 0; i < code_rows_.size(); ++i) {
      for (const int col : placesOf(code_rows_[i], number)) {
        machine_.printAt(kCodeRowNumbers[i] - 1, col, std::string(1, letter));
      }
    }
  }

  // Takes the letter off where the previous answer stood, then shows every problem's letter
  // where its answer stands, so a later problem wins where two answers are the same.
  void apply(Problem& problem, int answer) {
    look_.colour(14);
    // On the first answer this looks for kNoAnswer, which is in no code row, so nothing is
    // blanked.
    showLetterAt(problem.given, ' ');
    problem.given = answer;
    // All letters are drawn again because the blanking may have hit another problem's letter: if A
    // was wrongly given 7 and B is 7, correcting A also wipes B's places.
    for (const Problem& p : problems_) showLetterAt(p.given, p.letter);
  }

  Machine& machine_;
  Look look_;
  std::vector<Problem>& problems_;
  const CodeRows& code_rows_;
};

}  // namespace

void solvePuzzle(Machine& machine, const CarryBlock& block, std::vector<Problem>& problems,
                 const CodeRows& code_rows) {
  // A message that got no problems goes straight to the tune.
  if (!problems.empty()) Solver(machine, block, problems, code_rows).run();
  playRandomTune(machine, block, block.happyTunes);
}

}  // namespace calc::funpack2
