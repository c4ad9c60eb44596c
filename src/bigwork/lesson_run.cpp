#include "bigwork/lesson_run.h"

#include <algorithm>

#include "bigwork/sheet_player.h"
#include "bigwork/sheet_screen.h"
#include "platform/keys.h"
#include "shared/big_text.h"
#include "shared/history_file.h"
#include "shared/total_file.h"

namespace calc::bigwork {

namespace {

constexpr int kSeedRange = 30000;
constexpr std::int64_t kTitleShownMs = 4000;

void centre(Machine& machine, int row, const std::string& text) {
  machine.printAt(row, std::max(1, (40 - static_cast<int>(text.size())) / 2 + 1), text);
}

[[noreturn]] void backToHub(Machine& machine) {
  machine.startAfresh("WAKEUP1");
}

[[noreturn]] void stopNow(Machine& machine) {
  machine.cls();
  machine.printAt(10, 10, "OK. JUST A MINUTE ...");
  backToHub(machine);
}

// The lesson's name and what comes, until a key or a few seconds.
void titlePage(Machine& machine, const CarryBlock& block, std::string_view name,
               const std::string& what) {
  openSheetPage(machine, block);
  centre(machine, 8, std::string(name));
  centre(machine, 11, what);
  centre(machine, 14, "TYPE EACH DIGIT WHERE THE LINE IS");
  centre(machine, 20, "PRESS ANY KEY TO BEGIN");
  // Nothing is done yet, so Esc goes straight back.
  if (machine.waitKeyFor(kTitleShownMs) == keys::kEsc) stopNow(machine);
}

// "VERY GOOD, ANN!!": the name before the text's closing marks.
std::string forChild(const CarryBlock& block, const std::string& text,
                     const std::string& marks = {}) {
  return (block.childName.empty() ? text : text + ", " + block.childName) + marks;
}

void addToTotals(Machine& machine, const Lesson& lesson, const ResultCounts& counts) {
  if (counts.right == 0 && counts.missed == 0) return;
  ResultCounts totals = readTotals(machine.disk(), lesson.op, lesson.level_code);
  totals.right += counts.right;
  totals.missed += counts.missed;
  writeTotals(machine.disk(), lesson.op, lesson.level_code, totals);
}

}  // namespace

Dice machineDice(Machine& machine) {
  return [&machine](int lo, int hi) {
    if (hi <= lo) return lo;
    return std::min(hi, lo + static_cast<int>(machine.rnd() * (hi - lo + 1)));
  };
}

int problemSeed(const Machine& machine) {
  return static_cast<int>(machine.nowMs() % kSeedRange);
}

void runDemonstration(Machine& machine, const CarryBlock& block, const Lesson& lesson) {
  const ActivityRecord history(machine, "BIGWORK", "DEMONSTRATION", storedSign(lesson.op),
                               lesson.level_code);
  SheetPlayer player(machine, block, [&machine] { stopNow(machine); });
  titlePage(machine, block, lesson.demonstration_name, "WATCH AND TYPE EACH STEP");
  player.play(lesson.demonstration(), SheetPlayer::Mode::Demonstration, "DEMONSTRATION");
  backToHub(machine);
}

void runProblemSet(Machine& machine, const CarryBlock& block, const Lesson& lesson) {
  machine.randomize(problemSeed(machine));
  const std::vector<Sheet> sheets = problemSet(lesson, machineDice(machine));
  ResultCounts counts;
  ActivityRecord history(machine, "BIGWORK", "PROBLEMS", storedSign(lesson.op), lesson.level_code);
  // The score page can still be left by the stop question: the set is added once either way.
  bool added = false;
  const auto add_once = [&] {
    if (!added) addToTotals(machine, lesson, counts);
    added = true;
  };
  SheetPlayer player(machine, block, [&] {
    add_once();
    stopNow(machine);
  });
  titlePage(machine, block, lesson.problems_name, forChild(block, "TEN PROBLEMS FOR YOU"));
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string status =
        "PROBLEM " + std::to_string(i + 1) + " OF " + std::to_string(sheets.size());
    const bool right = player.play(sheets[i], SheetPlayer::Mode::Problem, status);
    ++(right ? counts.right : counts.missed);
    history.problemDone(right);
  }
  add_once();
  history.finish();
  openSheetPage(machine, block);
  centre(machine, 8, std::string(lesson.problems_name));
  centre(machine, 11,
         "YOU GOT " + std::to_string(counts.right) + " OF " + std::to_string(sheets.size()) +
             " RIGHT THE FIRST TIME");
  if (counts.missed == 0) {
    centre(machine, 13, forChild(block, "VERY GOOD", "!!"));
    playRandomTune(machine, block, block.happyTunes);
  } else {
    centre(machine, 13, forChild(block, "GOOD WORK"));
  }
  centre(machine, 20, "PRESS ANY KEY TO CONTINUE");
  player.waitKey();
  backToHub(machine);
}

}  // namespace calc::bigwork
