/*
 * Runs five sets of ten drawn problems and repeats each one until it is answered right within the
 * allowed time. Each try is judged, counted in the results and, unless right in time, appended to
 * the fact list. A set ends with a review of its misses or with praise, and then the misses are
 * admitted to later draws. The Esc stop and the normal end both save the results, close the
 * history record and chain back to the hub; a guard object holds the same saving steps for the end
 * of the run.
 */
#include "playhub/problems_activity.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "platform/numtext.h"
#include "playhub/answer_box.h"
#include "playhub/fact_results.h"
#include "playhub/hand_over.h"
#include "playhub/hub_screen.h"
#include "playhub/key_reading.h"
#include "playhub/problem_generator.h"
#include "playhub/timing.h"
#include "shared/big_text.h"

namespace calc::playhub {

namespace {

constexpr int kSets = 5;
// The review screen's two columns of five and the text "ALL 10 WERE CORRECT" rest on this number.
constexpr int kProblemsPerSet = 10;
constexpr int kProblemX = 30;
constexpr int kProblemY = 80;
// Width of one big character in pixels: answer cell 11 lies at x = 30 + 20 * 11 = 250, inside the
// painted area that ends at 303.
constexpr int kCell = 20;
// The list is built while "GET READY" shows; the child gets a moment to read it.
constexpr int kGetReadyCounts = 1000;

// What one run of the activity shares between its steps. `results` and `list` are held by value,
// so counts and misses gathered during play live here.
struct Activity {
  Machine& machine;
  CarryBlock& block;
  Operation op = Operation::Add;
  FactResults results;
  FactList list;
  double allowed_s = 0;
  ActivityRecord record;
};

[[noreturn]] void stopNow(Activity& a) {
  a.machine.cls();
  a.machine.printAt(10, 10, "OK. JUST A MINUTE ...");
  a.results.save(a.machine);
  a.results.finish(a.record);
  chainBackToHub(a.machine, a.block);
}

void stopQuestion(Activity& a) {
  Machine& machine = a.machine;
  const CursorSave cursor(machine);
  // The 19 blanks and the question cover 39 columns and so wipe the Esc hint as well. After a "no"
  // the line stays blank until the next set prints the hint again.
  machine.printAt(25, 1, std::string(19, ' ') + "DO YOU WANT TO STOP?");
  machine.locate(1, 1);
  if (answeredYes(machine)) stopNow(a);
  machine.printAt(25, 1, std::string(39, ' '));
}

// Returns once Return is pressed on a box that isn't empty. The cursor is drawn when no key is
// waiting, and again after an edit that `box.edit` accepts. Time spent in the stop question counts
// towards the answer, because the caller's clock keeps running.
void readAnswer(Activity& a, AnswerBox& box) {
  Machine& machine = a.machine;
  box.clear();
  machine.clearKeys();
  bool cursor_shown = false;
  for (;;) {
    std::string key = machine.inkey();
    if (key.empty()) {
      if (!cursor_shown) box.drawCursor(machine);
      cursor_shown = true;
      key = machine.waitKey();
    }
    if (key == keys::kEsc) {
      stopQuestion(a);
    } else if (key == keys::kReturn && !box.empty()) {
      return;
    } else if (box.edit(machine, a.block, key)) {
      cursor_shown = false;
    }
  }
}

// Graphics text stays in the screen's cell grid after boxes are painted over it; blanks over the
// painted-out message keep the grid true to the picture.
void forgetText(Machine& machine, int row, int col, std::size_t length) {
  machine.printAt(row, col, std::string(length, ' '));
}

// The clock starts afresh on each try, but `missed` stays set, so a problem put right later still
// goes into the record as missed. A slow answer is treated as a miss too.
void ask(Activity& a, const Problem& problem) {
  Machine& machine = a.machine;
  AnswerBox box(kProblemX + kCell * problem.answer_cell, kProblemY);
  bool missed = false;
  for (;;) {
    machine.clearKeys();
    const int start_s = machine.clockSeconds();
    readAnswer(a, box);
    const int elapsed_s = machine.secondsSince(start_s);
    const AnswerResult result = judge(box.value(), problem.answer, elapsed_s, a.allowed_s);
    a.results.count(problem.fact, result);
    if (!missed) a.results.firstTry(problem.fact, result == AnswerResult::Right);
    std::string message = "RIGHT!!!!!";
    int row = 6;
    // Each failed try adds its own copy: two wrong answers and a slow one make three entries, and
    // the fact comes up that much more often in later sets.
    if (result != AnswerResult::Right) a.list.append(problem);
    if (result == AnswerResult::Slow) message = "RIGHT ... BUT FASTER PLEASE!";
    if (result == AnswerResult::Wrong) {
      if (a.block.soundOn()) machine.beep();
      message = "SORRY,  TRY IT AGAIN.";
      row = 20;
    }
    const int col = centredColumn(message);
    machine.printAt(row, col, message);
    if (result == AnswerResult::Wrong && a.block.soundOn()) machine.beep();
    machine.pauseSeconds(1);
    // Wipes the problem, the answer and the message together, so another try has to draw the
    // problem again.
    machine.fillBox(17, 17, 303, 167, 0);
    forgetText(machine, row, col, message.size());
    if (result == AnswerResult::Right) {
      a.record.problemDone(!missed);
      return;
    }
    missed = true;
    drawBigText(machine, a.block, problem.shown, kProblemX, kProblemY, 1);
  }
}

// Words the fact with its answer, whichever number was asked for. A fact missed in both forms
// therefore gives the same text, and the review can drop the repeat.
std::string factWithAnswer(const Activity& a, const Problem& problem) {
  const Problem whole = FactList::withForm(a.op, problem.fact, ProblemForm::MissingAnswer);
  std::string text = whole.shown + numText(whole.answer);
  if (a.op == Operation::Divide && a.block.colourMode()) {
    std::replace(text.begin(), text.end(), '/', kDivisionSign);
  }
  return text;
}

// The facts missed in this set, each once, in two columns of five.
void reviewMissed(Activity& a, std::size_t first_missed) {
  Machine& machine = a.machine;
  printCentred(machine, 2, "NEXT TIME YOU WILL KNOW THESE!");
  std::vector<std::string> shown;
  const auto& appended = a.list.appended();
  // Entries before `first_missed` come from earlier sets. At most ten different facts remain; the
  // eighth (k = 7) goes to row 10, column 23.
  for (std::size_t k = first_missed; k < appended.size(); ++k) {
    const std::string text = factWithAnswer(a, appended[k]);
    if (std::find(shown.begin(), shown.end(), text) == shown.end()) shown.push_back(text);
  }
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const int row = 6 + 2 * static_cast<int>(k % 5);
    const int col = k < 5 ? 6 : 23;
    machine.printAt(row, col, shown[k]);
  }
  printCentred(machine, 20, "PRESS ANY KEY TO CONTINUE.");
  machine.clearKeys();
  machine.waitKey();
}

void allCorrect(Activity& a) {
  Machine& machine = a.machine;
  machine.printLine("VERY GOOD!! ALL 10 WERE CORRECT!!");
  playRandomTune(machine, a.block, a.block.happyTunes);
  machine.printLine();
  machine.printLine();
  machine.print("PRESS ANY KEY TO CONTINUE");
  // Drops keys pressed during the tune, which would otherwise close the screen at once.
  machine.clearKeys();
  machine.waitKey();
}

}  // namespace

void runProblemsActivity(Machine& machine, CarryBlock& block) {
  divisionAsSlash(block);
  machine.cls();
  machine.printAt(10, 5, "GET READY FOR SOME " + block.operation + " PROBLEMS");
  const Operation op = operationOf(block.operation);
  FactResults results = FactResults::load(machine, op);
  FactList list(machine, block, op, results.stats, readFocus(machine.disk()).of(op));
  // Copies `results` and `list`; from here on the counts and misses go into the members of `a`,
  // and the two locals stay as they were.
  Activity a{machine,
             block,
             op,
             results,
             list,
             readRaceSettings(machine.disk(), op).seconds_allowed,
             ActivityRecord(machine, "PLAYHUB", "PROBLEMS", storedSign(op), 1)};
  // Declared after `a`, which it refers to, so it is destroyed before `a` is.
  const SaveAtRunEnd saved_at_end(machine, [&a] {
    a.results.save(a.machine);
    a.results.finish(a.record);
  });
  countingPause(machine, kGetReadyCounts);

  machine.graphicsScreen();
  if (block.colourMode()) machine.graphicsColor(block.colourOf[13], 1);
  for (int set = 0; set < kSets; ++set) {
    machine.cls();
    machine.fillBox(1, 1, 319, 183, 3);
    machine.printAt(25, 7, "PRESS ESC TO STOP");
    const std::size_t first_missed = a.list.appended().size();
    for (int n = 0; n < kProblemsPerSet; ++n) {
      const Problem problem = a.list.draw(machine, block.problemType);
      machine.fillBox(17, 17, 303, 167, 0);
      drawBigText(machine, block, problem.shown, kProblemX, kProblemY, 1);
      ask(a, problem);
    }
    machine.cls();
    // The list grows with every wrong or slow answer, so an unchanged size means ten problems
    // right in time at the first try.
    if (a.list.appended().size() > first_missed) {
      reviewMissed(a, first_missed);
    } else {
      allCorrect(a);
    }
    // Comes after the whole set, so a missed problem isn't drawn again among the ten in which it
    // was missed.
    a.list.admitAppended();
  }
  a.results.save(machine);
  a.results.finish(a.record);
  chainBackToHub(machine, block);
}

}  // namespace calc::playhub
