/*
 * Runs one fraction test from the choice of its problems to the printed results. The list of
 * problems is fixed before the first question, then each finished problem is appended as an
 * Answered, and that one list feeds the results file, the score screen and the printout. The
 * counts go to the results file before the score is shown. Stopping with Esc takes another way
 * out: it counts the problems finished so far and goes to the menus without a score.
 */
#include "testpad/give_test.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/numtext.h"
#include "platform/text_blanks.h"
#include "shared/fractions/files.h"
#include "shared/fractions/keys.h"
#include "shared/fractions/problems.h"
#include "shared/history_file.h"
#include "testpad/pad_screen.h"
#include "testpad/test_file.h"

namespace calc::testpad {

namespace {

constexpr int kMostCount = 32767;  // a 5-character field of a 16-bit count

// A right value in another form is told at once and asked again. Corrected, it counts in the
// results file as missed, as a second try does in the lessons; the score counts its value
// right and tells such answers apart. Extra zeros are only told.
struct Answered {
  TestProblem problem;
  std::string typed;
  // Ends as Right, Form or Wrong: askProblem asks again after ExtraZeros, so that mark is not
  // stored.
  Mark mark = Mark::Wrong;
  bool right() const { return mark == Mark::Right; }
};

// A missing file leads to the standard test without a word, a damaged one after a note. A stored
// test with no problems, a file of only the header line, also gives way to the standard test.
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
  // One record for each report node, so problems that share a node add up here before the single
  // write. With 4 correct and 1 wrong stored, two right answers and a miss on that node write 6
  // and 2.
  std::vector<NodeRecord> records;
  const ResultsTable stored = readResults(machine.disk(), block.studentName);
  for (const Answered& answer : answers) {
    if (answer.problem.topic < 1) continue;
    const int node = block.reportNodeOf[1][static_cast<std::size_t>(answer.problem.topic)];
    // Leaves out answers without a usable node, and keeps the index into stored between 2 and
    // kReportNodes.
    if (node <= 1 || node > kReportNodes) continue;
    auto it = std::find_if(records.begin(), records.end(),
                           [node](const NodeRecord& r) { return r.node == node; });
    if (it == records.end()) {
      // The first answer of a node starts from the counts on disk. push_back may move the vector's
      // storage, so the iterator is taken anew afterwards.
      records.push_back({node, stored[static_cast<std::size_t>(node)]});
      it = records.end() - 1;
    }
    NodeCounts& counts = it->counts;
    if (answer.right()) {
      // Held at the limit: 32767 plus 1 stays 32767, so the count does not outgrow its field.
      counts.correct = std::min(counts.correct + 1, kMostCount);
    } else {
      counts.wrong = std::min(counts.wrong + 1, kMostCount);
    }
  }
  // Stopping at the first problem, or a test of typed problems alone, leaves no records and so no
  // write.
  if (!records.empty()) writeNodeCounts(machine.disk(), block.studentName, records);
}

// The way out for a test stopped early. It must not return, since askProblem has no answer to give
// once the user has stopped.
[[noreturn]] void backToMenus(Machine& machine, const FractionCarryBlock& block,
                              const std::vector<Answered>& answers) {
  rowText(machine, 25, "OK. JUST A MINUTE ...");
  countResults(machine, block, answers);
  machine.chainTo("FRACHUB");
}

void showProblem(Machine& machine, const FractionCarryBlock& block, int number, int count,
                 const TestProblem& problem) {
  newPage(machine, block, "Fraction Test");
  machine.printAt(3, 3, "Problem" + numText(number) + " of" + numText(count));
  if (const std::string_view title = lessonTitle(problem.topic); !title.empty()) {
    machine.printAt(5, 3, title);
  }
  int row = 6;
  for (const std::string& line : instructionOf(problem)) machine.printAt(row++, 3, line);
  machine.printAt(10, 5, problem.question);
  machine.printAt(13, 5, "Your answer : ");
  // The prompt fills columns 5 to 18. The variable and its sign take 19 to 21, which is why
  // askProblem starts the typing at 23 for such a problem and at 19 otherwise.
  if (const char variable = variableOf(problem); variable != 0) {
    machine.printAt(13, 19, std::string(1, variable) + " =");
  }
  machine.printAt(20, 3, "Press ESC to Stop");
}

// The answer to one problem; Esc asks whether to stop.
Answered askProblem(Machine& machine, const FractionCarryBlock& block,
                    const std::vector<Answered>& answers, int number, int count,
                    const TestProblem& problem) {
  const int column = variableOf(problem) != 0 ? 23 : 19;
  // Once the form has been told, a right answer to this problem is recorded as Form. For an answer
  // of 1/2, typing 2/4 and then 1/2 gives Form, while 2/4 and then 1/3 gives Wrong.
  bool told_form = false;
  std::string fault;
  std::string advice;
  for (;;) {
    // The page is drawn afresh on each pass, which wipes the last typing; the fault and advice
    // outlive the pass and are printed again.
    showProblem(machine, block, number, count, problem);
    if (!advice.empty()) {
      machine.printAt(15, 3, fault);
      machine.printAt(16, 3, advice);
    }
    const TypedLine line = typeLine(machine, 13, column, kAnswerLength);
    if (line.escaped) {
      // backToMenus does not come back, so the loop goes on only after a no. The open problem is
      // not in answers yet and is not counted.
      if (askYes(machine, "DO YOU WANT TO STOP?")) backToMenus(machine, block, answers);
      continue;
    }
    const Mark mark = markOf(problem, line.text);
    if (mark == Mark::Form || mark == Mark::ExtraZeros) {
      // Extra zeros leave told_form alone, so an answer corrected after that hint alone still
      // counts as Right.
      told_form = told_form || mark == Mark::Form;
      fault = formFault(problem.answer, line.text);
      advice = formAdvice(problem.answer, line.text);
      continue;
    }
    return {problem, line.text, told_form && mark == Mark::Right ? Mark::Form : mark};
  }
}

std::string markText(Mark mark) {
  switch (mark) {
    case Mark::Right:
      return "RIGHT";
    case Mark::Form:
      return "FORM";
    case Mark::ExtraZeros:
    case Mark::Wrong:
      break;
  }
  return "WRONG";
}

std::string resultLine(int number, const Answered& answer) {
  std::string line = rightAligned(numText(number), 3);
  // An equation's "N = 7" stands apart from the equation.
  line += ". " + answer.problem.question + (variableOf(answer.problem) != 0 ? "  " : " ") +
          shownAnswer(answer.problem, answer.typed);
  return line;
}

// The form of a problem's answer without its article: "mixed number", "lowest terms".
std::string formLabel(const TestProblem& problem) {
  const std::string form = answerForm(problem.answer);
  const std::size_t blank = form.find(' ');
  // Both "a" and "an" go with the first blank: "an improper fraction" gives "improper fraction",
  // while "lowest terms" starts with another letter and stays whole.
  return form.starts_with("a") && blank != std::string::npos ? form.substr(blank + 1) : form;
}

// Under a miss: the right answer, and the form it is in when the value was right.
std::string answerLine(const Answered& answer) {
  const std::string right = shownAnswer(answer.problem, answer.problem.answer);
  std::string line = "     Answer: " + right;
  if (answer.mark != Mark::Form) return line;
  const std::string form = " (" + formLabel(answer.problem) + ")";
  // The label is added whole or not at all: the line may hold 39 characters, one less than the
  // screen's width.
  return line.size() + form.size() < kColumns ? line + form : line;
}

long marked(const std::vector<Answered>& answers, Mark mark) {
  return std::count_if(answers.begin(), answers.end(),
                       [mark](const Answered& a) { return a.mark == mark; });
}

// Every right value scores, those put in the asked form only after a hint too.
std::string scoreLine(const std::vector<Answered>& answers) {
  const long right = marked(answers, Mark::Right) + marked(answers, Mark::Form);
  const auto count = static_cast<long>(answers.size());
  // Whole-number division drops the rest: 7 Right, 2 Form and 1 Wrong give 9 of 10 and 90%, and 2
  // of 3 gives 66%. An empty list gives 0% instead of a division by zero.
  return "Score :" + numText(static_cast<double>(right)) + " of" +
         numText(static_cast<double>(count)) + " (" +
         std::to_string(count == 0 ? 0 : 100 * right / count) + "%)";
}

// The answers of the score that came in the asked form only after a hint; "" for none.
std::string hintedLine(const std::vector<Answered>& answers) {
  const long hinted = marked(answers, Mark::Form);
  if (hinted == 0) return "";
  // numText puts a blank before the number; it is cut so that the line starts with the digit.
  return numText(static_cast<double>(hinted)).substr(1) + " of them after a hint on the form";
}

std::vector<std::string> printout(const FractionCarryBlock& block,
                                  const std::vector<Answered>& answers) {
  std::vector<std::string> lines = {"", "TEST RESULTS FOR : " + block.studentName, ""};
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const Answered& answer = answers[i];
    // The paper gets the whole line, which the score screen cuts to 32 characters.
    std::string line = resultLine(static_cast<int>(i) + 1, answer) + "   " + markText(answer.mark);
    if (!answer.right()) {
      line += ", ANSWER " + shownAnswer(answer.problem, answer.problem.answer);
      if (answer.mark == Mark::Form) {
        line += " (" + formLabel(answer.problem) + ")";
      }
    }
    lines.push_back(line);
  }
  lines.emplace_back("");
  lines.push_back(scoreLine(answers));
  if (const std::string hinted = hintedLine(answers); !hinted.empty()) lines.push_back(hinted);
  return lines;
}

constexpr int kFirstResultRow = 3;
constexpr int kLastResultRow = 18;

// The first problem of each screen of results: a miss takes a second row for its answer.
std::vector<std::size_t> pageStarts(const std::vector<Answered>& answers) {
  // The first page exists even without answers, so scoreScreen can read starts[0].
  std::vector<std::size_t> starts = {0};
  int row = kFirstResultRow;
  for (std::size_t i = 0; i < answers.size(); ++i) {
    const int rows = answers[i].right() ? 1 : 2;
    // A miss must not be split from its answer. At row 18 a right answer still fits, but a miss
    // would end at 18 + 2 - 1 = 19, so it opens the next page at row 3.
    if (row + rows - 1 > kLastResultRow) {
      starts.push_back(i);
      row = kFirstResultRow;
    }
    row += rows;
  }
  return starts;
}

void scoreScreen(Machine& machine, const FractionCarryBlock& block,
                 const std::vector<Answered>& answers) {
  const std::vector<std::size_t> starts = pageStarts(answers);
  std::size_t page = 0;
  for (;;) {
    newPage(machine, block, "Test Results");
    const std::size_t end = page + 1 < starts.size() ? starts[page + 1] : answers.size();
    int row = kFirstResultRow;
    for (std::size_t i = starts[page]; i < end; ++i) {
      // 32 characters leave column 33 blank before the mark at column 34.
      machine.printAt(row, 1, resultLine(static_cast<int>(i) + 1, answers[i]).substr(0, 32));
      machine.printAt(row++, 34, markText(answers[i].mark));
      // The second row must match the two rows pageStarts allows for a miss, or a page would run
      // into the score at row 19.
      if (!answers[i].right()) machine.printAt(row++, 1, answerLine(answers[i]));
    }
    machine.printAt(19, 3, scoreLine(answers));
    machine.printAt(20, 3, hintedLine(answers));
    if (starts.size() > 1) machine.printAt(21, 3, "N = Next page of results");
    machine.printAt(22, 3, "P = Print the results");
    machine.printAt(23, 3, "Any other key = Return to Menu");
    const char key = freshKeyChar(machine);
    // With a single page N is like any other key and leaves the screen.
    if (starts.size() > 1 && (key == 'n' || key == 'N')) {
      page = (page + 1) % starts.size();
      continue;
    }
    if (key != 'p' && key != 'P') return;
    rowText(machine, 24, " PRINTING ...");
    // After printing, or giving it up, the loop draws the same page again.
    if (printJob(machine, printout(block, answers))) continue;
    tell(machine, 24, " The results were not all printed.");
  }
}

}  // namespace

void giveTest(Machine& machine, FractionCarryBlock& block) {
  const std::vector<TestProblem> test = theTest(machine, block);
  std::vector<Answered> answers;
  ActivityRecord history(machine, "TESTPAD", "TEST", "", 0);
  const int count = static_cast<int>(test.size());
  {
    // The lambda holds answers by reference, so it counts whatever has been appended by the time
    // it runs. The inner braces end this object's life before the normal count below, since
    // countResults adds to what is on disk and each run adds the same answers again.
    const SaveAtRunEnd saved_at_end(machine, [&] { countResults(machine, block, answers); });
    for (int i = 0; i < count; ++i) {
      const TestProblem& problem = test[static_cast<std::size_t>(i)];
      answers.push_back(askProblem(machine, block, answers, i + 1, count, problem));
      history.problemDone(answers.back().right());
    }
  }
  rowText(machine, 25, "OK. JUST A MINUTE ...");
  countResults(machine, block, answers);
  scoreScreen(machine, block, answers);
  machine.chainTo("FRACHUB");
}

}  // namespace calc::testpad
