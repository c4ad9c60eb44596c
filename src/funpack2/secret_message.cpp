#include "funpack2/secret_message.h"

#include <string>
#include <vector>

#include "funpack2/puzzle_layout.h"
#include "funpack2/solving.h"
#include "funpack2/stop_question.h"
#include "shared/history_file.h"
#include "shared/look.h"
#include "shared/operations.h"

namespace calc::funpack2 {

namespace {

// "THAT'S RIGHT!" stands for a count of 5000 at the programs' rate of 0.5 ms a count.
constexpr std::int64_t kRightPauseMs = 2500;
constexpr int kQuestionColour = 14;

// The question is yellow in colour mode. The plain graphics page has no text colours: a colour
// there would repaint the whole background and leave white text on yellow, unreadable, for
// every program after this one too.
void showQuestion(Machine& machine, const Look& look, const SecretMessage& message) {
  look.colour(kQuestionColour);
  for (std::size_t i = 0; i < message.question.size(); ++i) {
    centreLine(machine, 14 + 2 * static_cast<int>(i), message.question[i]);
  }
}

class MessagePuzzle {
 public:
  MessagePuzzle(Machine& machine, CarryBlock& block, const ProblemTable& table)
      : machine_(machine), block_(block), look_(machine, block), table_(table) {}

  void play(const SecretMessage& message) {
    std::vector<Problem> problems = drawProblems(message.answer, table_, machine_);
    const CodeRows code_rows = drawCode(machine_, look_, message.answer, problems);
    if (message.show_question) {
      clearRows(machine_, 12, 23);
      showQuestion(machine_, look_, message);
      centreLine(machine_, 23, "PRESS ANY KEY TO START");
      machine_.clearKeys();
      waitKeyOrStop(machine_);
      clearRows(machine_, 12, 23);
    }
    drawProblemList(machine_, look_, problems);
    solvePuzzle(machine_, block_, problems, code_rows);
    close(message);
  }

 private:
  // Returns when the child wants another message.
  void close(const SecretMessage& message) {
    centreLine(machine_, 23, "THAT'S RIGHT!");
    machine_.passMs(kRightPauseMs);
    if (message.show_question) {
      clearRows(machine_, 12, 23);
      showQuestion(machine_, look_, message);
    }
    look_.colour(15);
    centreLine(machine_, 23, "  ANOTHER ONE?  ");
    machine_.clearKeys();
    for (;;) {
      const std::string key = waitKeyOrStop(machine_);
      if (key == "Y" || key == "y") {
        look_.colour(15);
        machine_.printAt(23, 3, " I'LL GET ANOTHER MESSAGE FOR YOU ");
        return;
      }
      if (key == "N" || key == "n") {
        machine_.cls();
        machine_.chainTo("PLAYHUB");
      }
    }
  }

  Machine& machine_;
  CarryBlock& block_;
  Look look_;
  const ProblemTable& table_;
};

}  // namespace

void playMessage(Machine& machine, CarryBlock& block, const ProblemTable& table,
                 const SecretMessage& message) {
  const ActivityRecord history(machine, "FUNPACK2", "SECRET MESSAGE",
                               storedSign(operationOf(block.operation)), 0);
  MessagePuzzle(machine, block, table).play(message);
}

}  // namespace calc::funpack2
