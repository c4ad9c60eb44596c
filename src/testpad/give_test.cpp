#include "testpad/give_test.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/numtext.h"
#include "shared/fractions/files.h"
#include "shared/fractions/keys.h"
#include "testpad/pad_screen.h"
#include "testpad/test_file.h"

namespace calc::testpad {

namespace {

constexpr int kMostCount = 32767;  // a 5-character field of a 16-bit count

struct Answered {
  TestProblem problem;
  std::string typed;
  bool right = false;
};

std::vector<TestProblem> theTest(Machine& machine, const FractionCarryBlock& block) {
  const StoredTest stored = readTest(machine.disk());
  if (stored.state == TestState::Damaged) {
    newPage(machine, block, "Fraction Test");
    rowText(machine, 10, " The stored test is damaged.");
    tell(machine, 12, " Here is the standard test instead.");
  }
  if (stored.state == TestState::Stored && !stored.problems.empty()) return stored.problems;
  return standardTest(machine, block);
}

// Adds the answers to the results file in one write; typed problems count nowhere.
void countResults(Machine& machine, const FractionCarryBlock& block,
                  const std::vector<Answered>& answers) {
  std::vector<NodeRecord> records;
  const ResultsTable stored = readResults(machine.disk(), block.studentName);
  for (const Answered& answer : answers) {
    if (answer.problem.topic < 1) continue;
    const int node = block.reportNodeOf[1][static_cast<std::size_t>(answer.problem.topic)];
    if (node <= 1 || node > kReportNodes) continue;
    auto it = std::find_if(records.begin(), records.end(),
                           [node](const NodeRecord& r) { return r.node == node; });
    if (it == records.end()) {
      records.push_back({node, stored[static_cast<std::size_t>(node)]});
      it = records.end() - 1;
    }
    NodeCounts& counts = it->counts;
    if (answer.right) {
      counts.correct = std::min(counts.correct + 1, kMostCount);
    } else {
      counts.wrong = std::min(counts.wrong + 1, kMostCount);
    }
  }
  if (!records.empty()) writeNodeCounts(machine.disk(), block.studentName, records);
}

[[noreturn]] void backToMenus(Machine& machine, const FractionCarryBlock& block,
                              const std::vector<Answered>& answers) {
  rowText(machine, 25, "OK. JUST A MINUTE ...");
  countResults(machine, block, answers);
  machine.chainTo("FRACHUB");
}

// The typed answer; Esc asks whether to stop.
std::string askProblem(Machine& machine, const FractionCarryBlock& block,
                       const std::vector<Answered>& answers, int number, int count,
                       const TestProblem& problem) {
  for (;;) {
    newPage(machine, block, "Fraction Test");
    machine.printAt(3, 3, "Problem" + numText(number) + " of" + numText(count));
    machine.printAt(10, 5, problem.question);
    machine.printAt(13, 5, "Your answer : ");
    machine.printAt(20, 3, "Press ESC to Stop");
    const TypedLine line = typeLine(machine, 13, 19, kAnswerLength);
    if (!line.escaped) return line.text;
    if (askYes(machine, "DO YOU WANT TO STOP?")) backToMenus(machine, block, answers);
  }
}

std::string resultLine(int number, const Answered& answer) {
  std::string line = numText(number);
  if (line.size() < 3) line.insert(0, 3 - line.size(), ' ');
  line += ". " + answer.problem.question + " " + answer.typed;
  return line;
}

std::string scoreLine(const std::vector<Answered>& answers) {
  const auto right =
      std::count_if(answers.begin(), answers.end(), [](const Answered& a) { return a.right; });
  const auto count = static_cast<long>(answers.size());
  return "Score :" + numText(static_cast<double>(right)) + " of" +
         numText(static_cast<double>(count)) + " (" +
         std::to_string(count == 0 ? 0 : 100 * right / count) + "%)";
}

std::vector<std::string> printout(const FractionCarryBlock& block,
                                  const std::vector<Answered>& answers) {
  std::vector<std::string> lines = {"", "TEST RESULTS FOR : " + block.studentName, ""};
  for (std::size_t i = 0; i < answers.size(); ++i) {
    std::string line = resultLine(static_cast<int>(i) + 1, answers[i]);
    line += answers[i].right ? "   RIGHT" : "   WRONG, ANSWER " + answers[i].problem.answer;
    lines.push_back(line);
  }
  lines.emplace_back("");
  lines.push_back(scoreLine(answers));
  return lines;
}

void scoreScreen(Machine& machine, const FractionCarryBlock& block,
                 const std::vector<Answered>& answers) {
  for (;;) {
    newPage(machine, block, "Test Results");
    for (std::size_t i = 0; i < answers.size(); ++i) {
      const int row = 3 + static_cast<int>(i);
      machine.printAt(row, 1, resultLine(static_cast<int>(i) + 1, answers[i]).substr(0, 32));
      machine.printAt(row, 34, answers[i].right ? "RIGHT" : "WRONG");
    }
    machine.printAt(20, 3, scoreLine(answers));
    machine.printAt(22, 3, "P = Print the results");
    machine.printAt(23, 3, "Any other key = Return to Menu");
    const char key = freshKeyChar(machine);
    if (key != 'p' && key != 'P') return;
    rowText(machine, 24, " PRINTING ...");
    if (printJob(machine, printout(block, answers))) continue;
    tell(machine, 24, " The results were not all printed.");
  }
}

}  // namespace

void giveTest(Machine& machine, FractionCarryBlock& block) {
  const std::vector<TestProblem> test = theTest(machine, block);
  std::vector<Answered> answers;
  const int count = static_cast<int>(test.size());
  for (int i = 0; i < count; ++i) {
    const TestProblem& problem = test[static_cast<std::size_t>(i)];
    const std::string typed = askProblem(machine, block, answers, i + 1, count, problem);
    answers.push_back({problem, typed, answeredRight(problem, typed)});
  }
  rowText(machine, 25, "OK. JUST A MINUTE ...");
  countResults(machine, block, answers);
  scoreScreen(machine, block, answers);
  machine.chainTo("FRACHUB");
}

}  // namespace calc::testpad
