/*
 * Runs the full-screen editor for the stored fraction test. The problems are loaded once into a
 * list in memory, each key runs one command on that list, and the page is redrawn before the next
 * key. Commands leave their message in a shared status line for that redraw, and mark the list as
 * changed so that leaving can offer to save. The disk's test is replaced only by a save.
 */
#include "testpad/editor.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/text_blanks.h"
#include "shared/fractions/keys.h"
#include "testpad/pad_screen.h"
#include "testpad/test_file.h"

namespace calc::testpad {

namespace {

// The row above kAskRow is used too: makeProblem(), fromTopic() and typed() show their choices or
// the problem there.
constexpr int kStatusRow = 22;
constexpr int kAskRow = 24;

class Editor {
 public:
  Editor(Machine& machine, FractionCarryBlock& block) : machine_(machine), block_(block) {}

  // The loop has no exit of its own; the editor is left through the chainTo() in leave().
  [[noreturn]] void run() {
    load();
    for (;;) {
      draw();
      const char key = freshKeyChar(machine_);
      // Cleared only after a key arrives, so the message drawn above stays readable until then and
      // does not outlive the next command.
      status_.clear();
      switch (key) {
        case 'a':
        case 'A':
          add();
          break;
        case 'c':
        case 'C':
          change();
          break;
        case 'd':
        case 'D':
          remove();
          break;
        case 'm':
        case 'M':
          move();
          break;
        case 's':
        case 'S':
          save();
          break;
        case 'p':
        case 'P':
          print();
          break;
        case keys::kEsc[0]:
          leave();
          break;
        default:
          break;
      }
    }
  }

 private:
  void load() {
    const StoredTest stored = readTest(machine_.disk());
    problems_ = stored.problems;
    // Remembered so that save() asks before it replaces the damaged test.
    damaged_ = stored.state == TestState::Damaged;
    if (!damaged_) return;
    newPage(machine_, block_, "Test Editor");
    rowText(machine_, 10, " The stored test is damaged.");
    rowText(machine_, 11, " It is kept as it is; the editor");
    tell(machine_, 12, " starts with an empty test.");
  }

  void draw() {
    newPage(machine_, block_, "Test Editor");
    if (problems_.empty()) machine_.printAt(3, 3, "No problems yet.");
    for (std::size_t i = 0; i < problems_.size(); ++i) {
      // Fifteen problems fill rows 3-17, clear of the menu at row 19. The cut keeps a long problem
      // on its own row.
      machine_.printAt(3 + static_cast<int>(i), 1, problemLine(i, true).substr(0, kColumns - 1));
    }
    machine_.printAt(19, 2, "A=Add  C=Change  D=Delete  M=Move");
    machine_.printAt(20, 2, "S=Save  P=Print  ESC=Return to Menu");
    rowText(machine_, kStatusRow, status_);
  }

  // The line as the screen and the printed sheet both show it, numbered from 1. Without the answer
  // it ends in a blank to fill in, after "N = " when the problem's variable is N; variableOf()
  // gives 0 for a problem without one.
  std::string problemLine(std::size_t i, bool with_answer) const {
    std::string line = rightAligned(numText(static_cast<double>(i + 1)), 3);
    const TestProblem& problem = problems_[i];
    const char variable = variableOf(problem);
    line += ". " + problem.question + (variable != 0 ? "  " : " ");
    if (with_answer) return line + shownAnswer(problem, problem.answer);
    return line + (variable != 0 ? std::string(1, variable) + " = " : "") + "__________";
  }

  // A number from 1 to `highest` typed at the question row; nullopt on Esc or nonsense.
  std::optional<int> askNumber(std::string_view question, int highest) {
    rowText(machine_, kAskRow, question);
    // Typing starts in the column right after the question: " Change number : " has 17 characters,
    // so at column 18.
    const TypedLine line = typeLine(machine_, kAskRow, static_cast<int>(question.size()) + 1, 2);
    rowText(machine_, kAskRow, "");
    if (line.escaped) return std::nullopt;
    const int value = static_cast<int>(numValue(line.text));
    // The range check makes the result usable as a 1-based place in the list. The character check
    // refuses text such as "3x", whatever number numValue() makes of it.
    if (value < 1 || value > highest ||
        line.text.find_first_not_of("0123456789 ") != std::string::npos) {
      status_ = " No problem has that number.";
      return std::nullopt;
    }
    return value;
  }

  // A new problem from a topic or typed; nullopt when the user gave up.
  std::optional<TestProblem> makeProblem() {
    rowText(machine_, kAskRow - 1, " T=From a Topic  Y=Type it  ESC=Cancel");
    // Other keys are ignored. Each way out first clears the row of choices.
    for (;;) {
      const char key = freshKeyChar(machine_);
      if (key == 't' || key == 'T') {
        rowText(machine_, kAskRow - 1, "");
        return fromTopic();
      }
      if (key == 'y' || key == 'Y') {
        rowText(machine_, kAskRow - 1, "");
        return typed();
      }
      if (key == keys::kEsc[0]) {
        rowText(machine_, kAskRow - 1, "");
        return std::nullopt;
      }
    }
  }

  // The topics a test can draw from, one a row under the question, by their menus' names.
  void drawTopics(std::string_view question) {
    newPage(machine_, block_, "");
    rowText(machine_, 1, question);
    int row = 2;
    for (int topic = 1; topic <= kLessonTopics; ++topic) {
      // The row moves on only for topics that are shown, so skipped ones leave no gaps, while the
      // numbers stay the topics' own.
      if (!testTopic(topic)) continue;
      machine_.printAt(row++, 1,
                       rightAligned(numText(topic), 3) + " " + std::string(topicMenuName(topic)));
    }
  }

  // Lets the user pick a topic, then offers problems drawn from it until one is taken or Esc is
  // pressed.
  std::optional<TestProblem> fromTopic() {
    const std::string question = " Topic number (ESC=Cancel) : ";
    drawTopics(question);
    const TypedLine line = typeLine(machine_, 1, static_cast<int>(question.size()) + 1, 2);
    // The topic list has replaced the editor's page, so the page is restored before any of the
    // ways out below.
    draw();
    if (line.escaped) return std::nullopt;
    const int topic = static_cast<int>(numValue(line.text));
    if (!testTopic(topic) || line.text.find_first_not_of("0123456789 ") != std::string::npos) {
      status_ = " That topic has no problems.";
      return std::nullopt;
    }
    for (;;) {
      const TestProblem problem = drawProblem(machine_, block_, topic);
      rowText(machine_, kAskRow - 1,
              " " + problem.question + "  " + shownAnswer(problem, problem.answer));
      rowText(machine_, kAskRow, " RETURN=Take it  N=Another  ESC=Cancel");
      for (;;) {
        const std::string key = freshKey(machine_);
        if (key == keys::kReturn || key == keys::kEsc) {
          rowText(machine_, kAskRow - 1, "");
          rowText(machine_, kAskRow, "");
          if (key == keys::kEsc) return std::nullopt;
          return problem;
        }
        // Leaves only the inner key loop; the outer one then draws another problem from the same
        // topic.
        if (key == "n" || key == "N") break;
      }
    }
  }

  // Asks for a problem until it is one that can be worked out, then for an answer until
  // checkTypedProblem() accepts it. Esc at either prompt gives up the whole entry. Refusals go
  // straight to the status row, because the page is not redrawn while this runs.
  std::optional<TestProblem> typed() {
    TestProblem problem;
    for (;;) {
      rowText(machine_, kAskRow - 1, " Problem : ");
      // Column 12 follows the 11 characters of the prompt, as column 11 follows the 10 of the
      // answer's; a changed prompt needs a changed column.
      const TypedLine question = typeLine(machine_, kAskRow - 1, 12, kQuestionLength);
      if (question.escaped) break;
      if (!wellPosedQuestion(question.text)) {
        rowText(machine_, kStatusRow, " Type the problem, without a \"|\".");
        continue;
      }
      // Only a problem the disk can work out, so that its answer can be checked.
      if (!canWorkOut(question.text)) {
        // Called with no answer yet, just for its message about the question.
        rowText(machine_, kStatusRow, checkTypedProblem(question.text, ""));
        continue;
      }
      rowText(machine_, kStatusRow, "");
      problem.question = question.text;
      for (;;) {
        rowText(machine_, kAskRow, " Answer : ");
        const TypedLine answer = typeLine(machine_, kAskRow, 11, kAnswerLength);
        if (answer.escaped) break;
        const std::string refusal = checkTypedProblem(problem.question, answer.text);
        // An empty refusal means the answer is accepted.
        if (refusal.empty()) {
          problem.answer = answer.text;
          rowText(machine_, kAskRow - 1, "");
          rowText(machine_, kAskRow, "");
          return problem;
        }
        rowText(machine_, kStatusRow, refusal);
      }
      // Reached only by Esc at the answer, which ends the question loop as well.
      break;
    }
    rowText(machine_, kAskRow - 1, "");
    rowText(machine_, kAskRow, "");
    return std::nullopt;
  }

  void add() {
    // Checked before anything is asked, so no one makes a problem that cannot be kept.
    if (problems_.size() >= static_cast<std::size_t>(kMostProblems)) {
      status_ = " A test holds at most 15 problems.";
      return;
    }
    if (const auto problem = makeProblem()) {
      problems_.push_back(*problem);
      changed_ = true;
    }
  }

  void change() {
    if (problems_.empty()) return;
    const auto number = askNumber(" Change number : ", static_cast<int>(problems_.size()));
    if (!number) return;
    // The old problem stays in place until a new one is accepted; giving up leaves the list and
    // changed_ as they were.
    if (const auto problem = makeProblem()) {
      problems_[static_cast<std::size_t>(*number - 1)] = *problem;
      changed_ = true;
    }
  }

  void remove() {
    if (problems_.empty()) return;
    const auto number = askNumber(" Delete number : ", static_cast<int>(problems_.size()));
    if (!number) return;
    problems_.erase(problems_.begin() + (*number - 1));
    changed_ = true;
  }

  void move() {
    if (problems_.size() < 2) return;
    const int count = static_cast<int>(problems_.size());
    const auto from = askNumber(" Move number : ", count);
    if (!from) return;
    const auto to = askNumber(" To place : ", count);
    if (!to) return;
    // Copied before the erase, which would leave a reference pointing at another problem or past
    // the end.
    const TestProblem problem = problems_[static_cast<std::size_t>(*from - 1)];
    problems_.erase(problems_.begin() + (*from - 1));
    // The place is counted in the finished list. Moving 1 to 3 in A B C D leaves B C D, and
    // inserting at index 2 gives B C A D. The highest place becomes the end of the shortened list,
    // which insert() allows.
    problems_.insert(problems_.begin() + (*to - 1), problem);
    changed_ = true;
  }

  // True only when the test was written; leave() relies on this to stay in the editor otherwise.
  bool save() {
    if (damaged_ && !askYes(machine_, " Replace the damaged test? (y/n)")) return false;
    if (!writeTest(machine_.disk(), problems_)) {
      status_ = " The test could not be saved.";
      return false;
    }
    // Both flags are cleared only after a successful write, so after a failure leaving still
    // offers to save and a damaged test is still asked about.
    damaged_ = false;
    changed_ = false;
    status_ = " Test saved.";
    return true;
  }

  void print() {
    if (problems_.empty()) return;
    rowText(machine_, kAskRow, " Print with answers? (y/n, ESC=Cancel)");
    char key = 0;
    // Waits for one of the offered keys; Esc cancels before anything is sent to the printer.
    while (key != 'y' && key != 'Y' && key != 'n' && key != 'N' && key != keys::kEsc[0]) {
      key = freshKeyChar(machine_);
    }
    rowText(machine_, kAskRow, "");
    if (key == keys::kEsc[0]) return;
    const bool with_answers = key == 'y' || key == 'Y';
    std::vector<std::string> lines = {"", "FRACTION TEST", "", "NAME : ____________________", ""};
    for (std::size_t i = 0; i < problems_.size(); ++i) {
      lines.push_back(problemLine(i, with_answers));
      // An empty line after each problem spaces out the sheet.
      lines.emplace_back("");
    }
    rowText(machine_, kAskRow, " PRINTING ...");
    status_ = printJob(machine_, lines) ? " Test printed." : " The test was not all printed.";
    rowText(machine_, kAskRow, "");
  }

  void leave() {
    // Evaluated left to right: an unchanged list asks nothing, and "no" drops the changes and
    // leaves. Only a "yes" whose save was refused or failed returns to the editor, with the list
    // intact.
    if (changed_ && askYes(machine_, " Save the changes? (y/n)") && !save()) return;
    machine_.chainTo("FRACHUB");
  }

  Machine& machine_;
  FractionCarryBlock& block_;
  // The working copy that commands edit, in test order; the number shown for a problem is its
  // index plus 1.
  std::vector<TestProblem> problems_;
  std::string status_;
  bool damaged_ = false;
  // Set by each edit that goes through, even a move to the same place, and cleared by save().
  bool changed_ = false;
};

}  // namespace

void editTest(Machine& machine, FractionCarryBlock& block) {
  // The editor and its unsaved list live only for this call; machine and block stay the caller's.
  Editor(machine, block).run();
}

}  // namespace calc::testpad
