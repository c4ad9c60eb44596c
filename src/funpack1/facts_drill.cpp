// The all-facts drill: every fact of the operation once, in random order, against the time and
// miss goals that the parent set in ALL100.DAT. The drill writes nothing back
// but its line of the history.
#include <array>
#include <numeric>
#include <string>

#include "funpack1/activities.h"
#include "funpack1/drill_rules.h"
#include "funpack1/screen_text.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "platform/text_blanks.h"
#include "shared/big_text.h"
#include "shared/data_files.h"
#include "shared/history_file.h"

namespace calc::funpack1 {

namespace {
constexpr int kProblemX = 60;
constexpr int kProblemY = 100;
constexpr int kProblemColour = 1;
constexpr int kAnswerColour = 2;
constexpr int kMaxAnswerDigits = 3;

// One complete drill, from the goals to the results. Control passes once through introduction,
// drill and results and then leaves for the hub, so the pool, misses and times are never reset.
class FactsDrill {
 public:
  FactsDrill(Machine& machine, const CarryBlock& block)
      : machine_(machine),
        block_(block),
        look_(machine, block),
        op_(operationOf(block.operation)),
        total_(drillFactTotal(op_)),
        record_(machine, "FUNPACK1", "ALL FACTS", storedSign(op_), 0) {}

  [[noreturn]] void run() {
    introduction();
    drillScreen();
    drill();
    // The record is finished before the results, which wait for a key and let the child stop
    // there.
    record_.finish();
    results();
    machine_.cls();
    machine_.chainTo("playhub");
  }

 private:
  void introduction() {
    // Each code stands once in the pool. Which one comes next is drawn later, so the order here
    // doesn't matter.
    std::iota(pool_.begin(), pool_.end(), 0);
    machine_.graphicsScreen();
    machine_.graphicsColor(16, 1);
    machine_.randomize(block_.randomSeed);
    goal_ = readDrillGoal(machine_.disk(), op_);
    reward_ = readDrillReward(machine_.disk());

    machine_.cls();
    centreLine(machine_, 8, block_.childName + ", YOU WILL BE GIVEN ALL");
    centreLine(machine_, 10, drillFactsLine(op_));
    centreLine(machine_, 12, "YOUR GOAL IS TO SOLVE THEM");
    centreLine(machine_, 14, "WITHIN A TIME OF " + goal_.goal_time);
    centreLine(machine_, 16, "WITHOUT MISSING MORE THAN" + numText(goal_.max_misses) + ".");
    centreLine(machine_, 24, "PRESS ANY KEY TO CONTINUE");
    machine_.clearKeys();
    waitForKey();
  }

  void drillScreen() {
    machine_.graphicsScreen();
    machine_.cls();
    // An 8x8 tile of dots, spread over the top strip and then the strip down the screen.
    for (int y = 0; y <= 6; y += 2) {
      for (int x = 0; x <= 6; x += 2) machine_.pset(x, y, ((x + y) / 2) % 2 == 1 ? 2 : 0);
    }
    // The tile is copied from the corner where it was just drawn, then the finished top strip is
    // copied down the screen, so 16 pixels are worked out instead of 64000.
    const Image tile = machine_.getImage(0, 0, 7, 7);
    for (int x = 0; x <= 312; x += 8) machine_.putImage(x, 0, tile, PutAction::Overwrite);
    const Image strip = machine_.getImage(0, 0, 319, 7);
    for (int y = 8; y <= 192; y += 8) machine_.putImage(0, y, strip, PutAction::Overwrite);
    for (int i = 1; i <= 4; ++i) {
      // Four boxes, each 4 pixels further in, leave a striped frame. The last has colour 0 and
      // covers 26,84 to 293,132, the panel that drill() clears for each problem.
      machine_.fillBox(10 + 4 * i, 68 + 4 * i, 309 - 4 * i, 148 - 4 * i, i % 4);
    }
    machine_.box(2, 2, 317, 197, 1);
    machine_.box(1, 1, 318, 198, 1);
    machine_.box(0, 0, 319, 199, 3);
    for (int row = 3; row <= 7; ++row) machine_.printAt(row, 10, std::string(22, ' '));
    machine_.printAt(1, 12, "<ALL " + plainNumText(total_) + " PROBLEMS>");
    machine_.printAt(4, 11, "PROBLEMS LEFT : " + plainNumText(total_));
    machine_.printAt(6, 11, "TIME TAKEN    : ");
    machine_.printAt(23, 7, " PRESS <Esc> ANYTIME TO STOP ");
  }

  void drill() {
    const int start = machine_.clockSeconds();
    int n = total_;
    int left = total_;
    while (n >= 1) {
      // The first n entries of the pool are those still to be solved, and rnd() below 1 keeps k
      // within them.
      const int k = static_cast<int>(machine_.rnd() * n);
      const int code = pool_[static_cast<std::size_t>(k)];
      if (!drillFactSkipped(op_, code)) {
        machine_.printAt(4, 26, rightAligned(plainNumText(left), 5));
        machine_.printAt(6, 26, rightAligned(time_text_, 5));
        machine_.fillBox(26, 84, 293, 132, 0);
        const DrillFact fact = drillFact(op_, code);
        drawBigText(machine_, block_, fact.text, kProblemX, kProblemY, kProblemColour);
        // Characters are 20 pixels wide and the text starts at 60, so this is the third cell after
        // it, leaving room for three digits. "3 + 4 =" has 7 characters and gives 240.
        const int last_cell_x = 100 + 20 * static_cast<int>(fact.text.size());
        const bool first_try = answeredAtFirstTry(fact.answer, last_cell_x);
        countAnswer(code, first_try);
        if (!first_try) {
          // The fact stays in the pool and will come up again, although the right answer was given
          // in the end. Each further miss of it counts too, and the time shown waits for the next
          // right first try.
          ++misses_;
          continue;
        }
      }
      // The solved fact changes places with the last open one and falls outside the shrunken
      // range, so nothing has to be moved up.
      std::swap(pool_[static_cast<std::size_t>(k)], pool_[static_cast<std::size_t>(n - 1)]);
      --n;
      --left;
      // Runs from the start of the drill, with wrong tries and stop questions included.
      elapsed_seconds_ = machine_.secondsSince(start);
      time_text_ = drillTimeText(elapsed_seconds_);
    }
  }

  // Takes answers until the right one; false when the first try was wrong.
  bool answeredAtFirstTry(int answer, int last_cell_x) {
    bool first_try = true;
    std::string typed;
    machine_.clearKeys();
    for (;;) {
      const std::string key = machine_.waitKey();
      if (key == keys::kEsc) {
        // The digits typed so far are kept, so the child carries on in the middle of the answer.
        stopQuestion();
        continue;
      }
      if (key == keys::kBackspace && !typed.empty()) {
        typed.erase(0, 1);
        redrawAnswer(typed, last_cell_x);
        continue;
      }
      const bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
      if (digit) {
        typed += key;
        // A third digit is neither drawn nor waits for Return; the answer is judged at once, "012"
        // as 12.
        if (typed.size() < kMaxAnswerDigits) {
          redrawAnswer(typed, last_cell_x);
          continue;
        }
      } else if (key != keys::kReturn || typed.empty()) {
        // Return with nothing typed is ignored, so it can't count as a miss.
        continue;
      }
      if (numValue(typed) == answer) return first_try;
      first_try = false;
      tryAgain(last_cell_x);
      typed.clear();
      // Keys pressed while TRY AGAIN was showing must not become part of the next answer.
      machine_.clearKeys();
    }
  }

  // The drill's fact a X b is cell (a, b) of the per-fact files; its (a + b) - b and
  // (a times b) / b are the cell (b, a).
  void countAnswer(int code, bool first_try) {
    record_.problemDone(first_try);
    const int a = code / 10;
    const int b = code % 10;
    const bool inverse = op_ == Operation::Subtract || op_ == Operation::Divide;
    answers_.add(inverse ? b : a, inverse ? a : b, first_try);
    // Brought up to date after each answer, so the history line doesn't depend on the drill
    // reaching its end.
    record_.line().facts = answers_.text();
  }

  void clearAnswer(int x) { machine_.fillBox(x - 40, 100, x + 20, 120, 0); }

  void redrawAnswer(const std::string& typed, int x) {
    clearAnswer(x);
    // Keeps the last digit in the cell at x: one digit starts at x, two start at x - 20.
    drawBigText(machine_, block_, typed, x - 20 * static_cast<int>(typed.size()) + 20, kProblemY,
                kAnswerColour);
  }

  void tryAgain(int x) {
    if (block_.soundOn()) machine_.beep();
    clearAnswer(x);
    // The message covers text row 24, columns 16 to 24, which is this rectangle. The pattern has
    // to be saved before the first print to be put back afterwards.
    const Image under = machine_.getImage(120, 184, 192, 192);
    for (int i = 0; i < 6; ++i) {
      machine_.printAt(24, 16, std::string(9, ' '));
      machine_.printAt(24, 16, "TRY AGAIN");
    }
    machine_.pauseSeconds(1);
    machine_.putImage(120, 184, under, PutAction::Overwrite);
  }

  void results() {
    if (look_.colourMode()) {
      machine_.textScreen(40);
      machine_.color(10, 9, 5);
      machine_.cls();
      machine_.cursorOff();
    } else {
      machine_.cls();
    }
    centreLine(machine_, 2, "HERE IS HOW YOU DID, " + block_.childName + ".");
    look_.colour(12);
    centreLine(machine_, 10,
               "YOUR TIME   " + time_text_ + "     " + "YOUR GOAL   " + goal_.goal_time);
    look_.colour(14);
    centreLine(machine_, 12,
               "NUMBER RIGHT :" + numText(total_ - misses_) + "     " +
                   "YOUR GOAL :" + numText(total_ - goal_.max_misses));
    const bool in_time = drillTimeWithin(elapsed_seconds_, goal_.goal_time);
    // Exactly the allowed number of misses still reaches the goal.
    const bool few_misses = misses_ <= goal_.max_misses;
    if (in_time && few_misses) {
      playRandomTune(machine_, block_, block_.happyTunes);
      look_.colour(10);
      centreLine(machine_, 18, "YOU DID IT, " + block_.childName);
      look_.colour(0, 15);
      centreLine(machine_, 20, reward_);
      look_.colour(10, 9);
    } else {
      playRandomTune(machine_, block_, block_.sadTunes);
      // Each goal missed takes one line and moves the next down by 4. At least one was missed
      // here, so the closing line lands on row 20 or 24, clear of the key prompt on 25.
      int row = 16;
      if (!in_time) {
        look_.colour(10);
        centreLine(machine_, row, "YOU NEED TO WORK ON YOUR SPEED.");
        row += 4;
      }
      if (!few_misses) {
        look_.colour(12);
        centreLine(machine_, row, "WORK ON GETTING THEM RIGHT.");
        row += 4;
      }
      look_.colour(14);
      centreLine(machine_, row, "KEEP TRYING!  YOU CAN DO IT NEXT TIME!");
    }
    centreLine(machine_, 25, "PRESS ANY KEY TO CONTINUE");
    machine_.clearKeys();
    waitForKey();
  }

  // Any key goes on; Esc asks first.
  void waitForKey() {
    while (machine_.waitKey() == keys::kEsc) stopQuestion();
  }

  // Returns only when the child goes on.
  void stopQuestion() {
    const CursorSave cursor(machine_);
    machine_.printAt(23, 7, "    DO YOU WANT TO STOP?     ");
    awaitStopAnswer(machine_);
    machine_.printAt(23, 7, " PRESS <Esc> ANYTIME TO STOP ");
  }

  Machine& machine_;
  const CarryBlock& block_;
  Look look_;
  // Members are initialised in the order they are declared, and total_ and record_ are built from
  // op_, so it has to stay above them.
  Operation op_ = Operation::Add;
  int total_ = 100;
  // Division starts with n = 90, so codes 90 to 99 are never drawn there.
  std::array<int, 100> pool_{};
  DrillGoal goal_;
  std::string reward_;
  // Shown until the first right answer sets a time.
  std::string time_text_ = "00:00";
  long elapsed_seconds_ = 0;  // at the last right answer, as the time text shows it
  int misses_ = 0;
  ActivityRecord record_;
  FactAnswers answers_{};
};

}  // namespace

// Doesn't return: the run ends by chaining to the hub.
void runFactsDrill(Machine& machine, const CarryBlock& block) {
  FactsDrill(machine, block).run();
}

}  // namespace calc::funpack1
