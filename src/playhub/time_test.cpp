/*
 * Times the child on the ten facts of one level, starting at the lowest level whose record is
 * still above its goal. A run deals the second numbers 0 to 9 in random order, and its slowest
 * answer is its time. The time is stored if it beats the record and nothing was missed; the
 * results screen then works out the next level from the updated records. Runs follow each other
 * until five have brought no progress or a goal is met, and after that the child is asked before
 * each further run.
 */
#include "playhub/time_test.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/text_blanks.h"
#include "playhub/hand_over.h"
#include "playhub/hub_screen.h"
#include "playhub/key_reading.h"
#include "playhub/timing.h"
#include "shared/big_text.h"
#include "shared/data_files.h"
#include "shared/history_file.h"

namespace calc::playhub {

namespace {

constexpr int kCell = 20;
constexpr int kProblemY = 80;
constexpr int kEnoughWithoutProgress = 5;
constexpr int kNoGoalsCounts = 5000;
constexpr int kGoalMadeCounts = 2000;
constexpr int kResultCounts = 7000;
// The border flashes ten times after a right answer; each flash is held this long so the eye
// can see it.
constexpr int kFlashMs = 30;
// The bar put over "WRONG" is put with exclusive-or: the letters stay readable, in colour 1 on
// a colour-2 bar.
constexpr PutAction kBarAction = PutAction::Xor;

enum class Outcome { Continue, Stopped };

// State of the whole test. `wrong` and `time_s` are indexed by the second number of the fact, not
// by the order of asking, so the table can list them from 0 to 9.
struct TimeTest {
  Machine& machine;
  CarryBlock& block;
  Operation op = Operation::Add;
  TimeTestTimes times;
  int level = 1;  // L, 1-9
  // A permutation of the second numbers. It is only ever changed by swaps, so it stays complete
  // from run to run, even after a stopped one, and needs no reset.
  std::array<int, 10> deck{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  std::array<int, 10> wrong{};
  std::array<int, 10> time_s{};
  int slowest_s = 0;
  bool missed = false;
  // Counts runs without a better time over the whole test; a better time that misses the goal does
  // not set it back to 0.
  int no_progress = 0;
  // Empty until the starting level is known, so `finishRecord` may be called only after it has
  // been filled.
  std::optional<ActivityRecord> history{};
  FactAnswers answers{};

  // Levels count from 1 and the arrays from 0: level 9 is index 8.
  double goal(int l) const { return times.goal[static_cast<std::size_t>(l - 1)]; }
  double record(int l) const { return times.record[static_cast<std::size_t>(l - 1)]; }
};

void finishRecord(TimeTest& t) {
  // The fact answers have to be in the line before `finish` is called.
  t.history->line().facts = t.answers.text();
  t.history->finish();
}

// A record equal to its goal counts as met: 4 against a goal of 3 is unmet, 3 against 3 is met.
// Returns nullopt when all nine levels are met.
std::optional<int> lowestUnmetLevel(const TimeTestTimes& times) {
  for (std::size_t l = 0; l < 9; ++l) {
    if (times.record[l] > times.goal[l]) return static_cast<int>(l) + 1;
  }
  return std::nullopt;
}

std::string secondsWord(double seconds) {
  return seconds == 1 ? " SECOND." : " SECONDS.";
}

// Must agree with `rightAnswer`. Level 3 and n 4 give " 7 - 3 =" and " 12 / 3 =", both with n as
// the answer. Levels start at 1, so there is no division by 0.
std::string problemText(Operation op, int level, int n) {
  switch (op) {
    case Operation::Add:
      return numText(level) + " +" + numText(n) + " =";
    case Operation::Multiply:
      return numText(level) + " X" + numText(n) + " =";
    case Operation::Subtract:
      return numText(level + n) + " -" + numText(level) + " =";
    case Operation::Divide:
      return numText(level * n) + " /" + numText(level) + " =";
  }
  return {};
}

int rightAnswer(Operation op, int level, int n) {
  switch (op) {
    case Operation::Add:
      return level + n;
    case Operation::Multiply:
      return level * n;
    case Operation::Subtract:
    case Operation::Divide:
      return n;
  }
  return 0;
}

// Esc while answering. True when the child wants to stop.
bool stopPrompt(TimeTest& t) {
  Machine& machine = t.machine;
  const int row = machine.cursorRow();
  const int col = machine.cursorCol();
  machine.printAt(25, 8, "DO YOU WANT TO STOP?");
  machine.locate(1, 1);
  if (answeredYes(machine)) {
    machine.cls();
    machine.printAt(10, 10, "OK. JUST A MINUTE ...");
    return true;
  }
  // The four blanks at the end wipe the rest of the longer question.
  machine.printAt(25, 8, "PRESS ESC TO STOP    ");
  machine.locate(row, col);
  return false;
}

// Up to four digits drawn after the problem; nullopt when the child stops.
std::optional<int> readAnswer(TimeTest& t, int answer_x) {
  Machine& machine = t.machine;
  std::string answer;
  for (;;) {
    const std::string key = machine.waitKey();
    if (key == keys::kReturn) return static_cast<int>(numValue(answer));
    if (key == keys::kEsc) {
      if (stopPrompt(t)) return std::nullopt;
    } else if (key == keys::kBackspace && !answer.empty()) {
      // A digit is drawn after it is added to `answer`, so the last one stands at answer_x + 20 *
      // size. The blank has to be drawn before `pop_back` to hit that same cell.
      drawBigText(machine, t.block, " ", answer_x + kCell * static_cast<int>(answer.size()),
                  kProblemY, 0);
      answer.pop_back();
    } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9' && answer.size() <= 3) {
      answer += key;
      drawBigText(machine, t.block, key, answer_x + kCell * static_cast<int>(answer.size()),
                  kProblemY, 3);
    }
  }
}

// Graphics text stays in the cell grid after a box is painted over it; blanks inside the border
// keep the grid true to the picture.
void forgetRow(Machine& machine, int row) {
  machine.printAt(row, 2, std::string(38, ' '));
}

// Asks the fact in deck slot k until it is right; i is the last slot not yet dealt. Each try
// starts a new clock, so the time kept is that of the right try alone, while `missed` bars the
// whole run from setting a record.
Outcome askFact(TimeTest& t, int i, int k) {
  Machine& machine = t.machine;
  const int n = t.deck[static_cast<std::size_t>(k)];
  for (;;) {
    machine.fillBox(5, 5, 314, 187, 0);
    forgetRow(machine, 3);
    machine.printAt(25, 8, "PRESS ESC TO STOP");
    machine.locate(15, 10);
    const std::string text = problemText(t.op, t.level, n);
    const int length = static_cast<int>(text.size());
    // Centring in 239 instead of 319 pixels leaves room for four digits on the right. The longest
    // text, 9 characters, starts at 29; its answer cells start at 229 and end before 309, inside
    // the border.
    const int x = (239 - kCell * length) / 2;
    drawBigText(machine, t.block, text, x, kProblemY, 1);
    const int start_s = machine.clockSeconds();
    const std::optional<int> answer = readAnswer(t, x + kCell * length);
    if (!answer) return Outcome::Stopped;
    const int elapsed_s = machine.secondsSince(start_s);
    if (*answer == rightAnswer(t.op, t.level, n)) {
      machine.printAt(3, 16, "RIGHT!!!!");
      for (int flash = 0; flash < 5; ++flash) {
        machine.box(0, 0, 319, 191, 3);
        machine.passMs(kFlashMs);
        // Ending on colour 2 gives the border back the colour that `testRun` painted.
        machine.box(0, 0, 319, 191, 2);
        machine.passMs(kFlashMs);
      }
      t.time_s[static_cast<std::size_t>(n)] = elapsed_s;
      const bool first_try = t.wrong[static_cast<std::size_t>(n)] == 0;
      t.history->problemDone(first_try);
      t.answers.add(t.level, n, first_try);
      machine.pauseSeconds(1);
      machine.printAt(3, 10, "THAT ONE TOOK" + numText(elapsed_s) + secondsWord(elapsed_s));
      machine.pauseSeconds(1);
      // Moves the dealt number to slot i, out of reach of later draws, which take slots 0 to i -
      // 1. The swap waits for the right answer; a stop before it leaves the deck as it was.
      std::swap(t.deck[static_cast<std::size_t>(i)], t.deck[static_cast<std::size_t>(k)]);
      t.slowest_s = std::max(t.slowest_s, elapsed_s);
      return Outcome::Continue;
    }
    machine.printAt(3, 9, "Sorry ... Keep Trying! ");
    t.missed = true;
    t.wrong[static_cast<std::size_t>(n)] = 1;
    machine.pauseSeconds(1);
  }
}

Outcome testRun(TimeTest& t) {
  Machine& machine = t.machine;
  machine.cls();
  machine.cursorOff();
  machine.printAt(5, 7, "YOU ARE WORKING ON THE" + numText(t.level) + "'S.");
  machine.printAt(
      7, 9,
      "YOUR GOAL IS" + numText(t.goal(t.level)) + " SECOND" + (t.goal(t.level) == 1 ? "." : "S."));
  // Wrong marks last for one run. They must be cleared here, as `askFact` reads them to tell a
  // first try from a repeat.
  t.wrong.fill(0);
  machine.printAt(15, 9, "PRESS ANY KEY TO START.");
  machine.clearKeys();
  machine.waitKey();
  t.slowest_s = 0;
  t.missed = false;
  machine.cls();
  machine.fillBox(0, 0, 319, 191, 2);
  machine.fillBox(5, 5, 314, 187, 0);
  machine.clearKeys();
  for (int i = 9; i >= 0; --i) {
    // Gives a slot from 0 to i: with i = 9 a random 0.57 picks slot 5.
    const int k = static_cast<int>(machine.rnd() * (i + 1));
    if (askFact(t, i, k) == Outcome::Stopped) return Outcome::Stopped;
  }
  return Outcome::Continue;
}

void saveRun(TimeTest& t) {
  const auto l = static_cast<std::size_t>(t.level - 1);
  // A time equal to the record is no progress, and one miss spoils the run however fast it was.
  if (t.times.record[l] <= t.slowest_s || t.missed) {
    ++t.no_progress;
    return;
  }
  t.times.record[l] = t.slowest_s;
  // Meeting the goal ends the automatic repeats at once. With record 6 and goal 4, a time of 5 is
  // saved and leaves the count alone, while a time of 4 sets it to 5.
  if (t.times.record[l] <= t.times.goal[l]) t.no_progress = kEnoughWithoutProgress;
  writeTimeTest(t.machine.disk(), t.op, t.times);
}

// Pads the number that can have two digits to three places, so " 7 - 3" and " 12 - 3" line up
// under each other in the table.
std::string factLine(Operation op, int level, int n) {
  const auto wide = [](int v) { return rightAligned(numText(v), 3); };
  switch (op) {
    case Operation::Add:
      return numText(level) + " +" + numText(n) + " =" + wide(level + n);
    case Operation::Subtract:
      return wide(level + n) + " -" + numText(level) + " =" + numText(n);
    case Operation::Multiply:
      return numText(level) + " X" + numText(n) + " =" + wide(level * n);
    case Operation::Divide:
      return wide(level * n) + " /" + numText(level) + " =" + numText(n);
  }
  return {};
}

void showTable(TimeTest& t, int level) {
  Machine& machine = t.machine;
  machine.cls();
  for (int n = 0; n < 10; ++n) {
    const auto at = static_cast<std::size_t>(n);
    const int row = 2 * n + 1;
    machine.printAt(row, 1, factLine(t.op, level, n));
    machine.printAt(
        row, 14,
        rightAligned(plainNumText(t.time_s[at]), 4) + " SECOND" + (t.time_s[at] == 1 ? "" : "S"));
    if (t.wrong[at] == 0) {
      machine.printAt(row, 30, "RIGHT");
    } else {
      machine.printAt(row, 30, "WRONG");
      Image bar;
      bar.width = 40;
      bar.height = 8;
      bar.pixels.assign(40 * 8, 2);
      // Lies exactly over the word: column 30 starts at x = 29 * 8 = 232, row 2n + 1 at y = 16n,
      // and five letters of 8 pixels make 40. For n = 3 that is row 7 and y = 48.
      machine.putImage(232, 16 * n, bar, kBarAction);
    }
  }
  machine.printAt(23, 1, "PRESS ANY KEY TO CONTINUE");
  machine.clearKeys();
  machine.waitKey();
}

void results(TimeTest& t) {
  Machine& machine = t.machine;
  machine.cls();
  // Relies on `saveRun` having been called first, so that a goal met in this run no longer counts
  // as unmet.
  const std::optional<int> next = lowestUnmetLevel(t.times);
  if (!next) {
    machine.print("YOU DID IT!!!!!!! YOU MADE YOUR GOAL!!!!");
    playRandomTune(machine, t.block, t.block.happyTunes);
    countingPause(machine, kGoalMadeCounts);
    finishRecord(t);
    chainBackToHub(machine, t.block);
  }
  // Kept because `t.level` may move on below, while the times and marks in the table belong to the
  // run just played.
  const int shown_level = t.level;
  if (!t.missed) {
    // The level differs only when this run met its goal; a run with a miss saves nothing and so
    // stays on its level.
    if (*next != t.level) {
      machine.print("GOOD!!! NOW YOU ARE READY FOR YOUR" + numText(*next) + "'S.");
      playRandomTune(machine, t.block, t.block.happyTunes);
      t.level = *next;
    } else {
      playRandomTune(machine, t.block, t.block.happyTunes);
      machine.print("GOOD! YOU DIDN'T MISS ANY!");
      machine.printAt(3, 1, "JUST WORK ON YOUR SPEED.");
      machine.printAt(5, 1,
                      "YOUR TIME WAS" + numText(t.record(t.level)) + "  YOUR GOAL IS" +
                          numText(t.goal(t.level)) + ".");
    }
    countingPause(machine, kResultCounts);
  }
  showTable(t, shown_level);
}

// One run with its saving and results; false when the child stopped in it.
bool runOnce(TimeTest& t) {
  // A stopped run changes no record and shows no table, but the facts already answered in it
  // remain in the history.
  if (testRun(t) == Outcome::Stopped) return false;
  saveRun(t);
  results(t);
  return true;
}

}  // namespace

void runTimeTest(Machine& machine, CarryBlock& block) {
  divisionAsSlash(block);
  machine.softKeysOff();
  const Operation op = operationOf(block.operation);
  TimeTest t{machine, block, op, readTimeTest(machine.disk(), op)};
  const std::optional<int> level = lowestUnmetLevel(t.times);
  if (!level) {
    machine.cls();
    machine.print("YOU NEED TO SET NEW GOALS!!!");
    countingPause(machine, kNoGoalsCounts);
    // No history record has been opened yet on this path, so there is none to finish.
    chainBackToHub(machine, block);
  }
  // The history record below is opened with this starting level, even if the child later moves up.
  t.level = *level;
  t.history.emplace(machine, "PLAYHUB", "TIME TEST", storedSign(op), t.level);
  machine.graphicsScreen();
  if (block.colourMode()) machine.graphicsColor(21, 0);
  machine.randomize(block.randomSeed);
  t.wrong.fill(0);
  // False once the child stops inside a run, which also skips the loop that asks. Reaching the
  // limit leaves it true, and the question then comes before each further run.
  bool going = true;
  while (going && t.no_progress < kEnoughWithoutProgress) going = runOnce(t);
  while (going) {
    machine.cls();
    machine.print("DO YOU WANT TO STOP?");
    if (answeredYes(machine)) break;
    going = runOnce(t);
  }
  finishRecord(t);
  // Undoes the slash form set at the start, since this function returns to its caller with the
  // same block.
  divisionAsSign(block);
}

}  // namespace calc::playhub
