// Per operation: seconds per problem, answers that win the car race, the Math Whiz's speed (in
// ALL100.DAT) and the problem level (line 1 of the per-fact file).
#include <string>

#include "parents/input_line.h"
#include "parents/options.h"
#include "parents/screen_routines.h"
#include "platform/numtext.h"
#include "shared/data_files.h"

namespace calc::parents {

namespace {

// Ten answers give (10 + 239) div 10 = a step of 24, and (24 + 239) div 24 gives 10 again. Steps
// are whole numbers, so some counts share one: 16 and 17 both give 15, which is shown as 16.
constexpr int kStepTotal = 239;  // step = (answers + 239) div answers, and back the same way

struct Range {
  int low = 0;
  int high = 0;
  bool holds(int v) const { return v >= low && v <= high; }
};
constexpr Range kSecondsRange{1, 10};
constexpr Range kAnswersRange{5, 20};
constexpr Range kSpeedRange{1, 99};
constexpr Range kLevelRange{1, 9};

// Edits one operation's settings in memory: race_ and facts_ are filled from the disk, changed
// line by line through take(), and written back when the parent enters 0.
class RaceSettingsEditor {
 public:
  explicit RaceSettingsEditor(Machine& machine) : machine_(machine) {}

  [[noreturn]] void run() {
    for (;;) {
      machine_.cls();
      machine_.printAt(2, 1, "ENTER OPERATION  (+,-,X,OR /)");
      sign_ = operationKey(machine_);
      const Operation op = operationOf(sign_);
      // Both records are read whole and only the edited fields change, so the write puts the other
      // fields back as they were read.
      race_ = readRaceSettings(machine_.disk(), op);
      facts_ = readFactStats(machine_.disk(), op);
      while (changeLine()) {
      }
      // Written even when nothing was changed, and before the next question, so Esc at the next
      // operation prompt loses no edits.
      writeRaceSettings(machine_.disk(), op, race_);
      writeFactStats(machine_.disk(), op, facts_);
      machine_.cls();
      machine_.printAt(1, 1, "DO YOU WANT TO EDIT FURTHER?");
      std::string key;
      while (!keyIn(key, "YyNn")) key = readKey(machine_);
      if (keyIn(key, "Nn")) machine_.chainTo("PARENTS");
    }
  }

 private:
  void show() {
    machine_.cls();
    machine_.printAt(1, 6, "DATA FOR " + sign_ + " PROBLEMS");
    machine_.printAt(4, 1, "1. SECONDS PER PROBLEM ... 1 TO 10");
    machine_.printAt(5, 3, numText(race_.seconds_allowed));
    machine_.printAt(7, 1, "2. PROBLEMS TO WIN CAR RACE (5 - 20):");
    machine_.printAt(
        8, 3,
        race_.step_px > 0 ? numText((race_.step_px + kStepTotal) / race_.step_px) : std::string());
    machine_.printAt(10, 1, "3. MATH WHIZ SPEED IN RACE (1 TO 99):");
    // The file holds a delay, the screen a speed: speed 99 is delay 1, speed 1 is delay 99. take()
    // must use the same 100 - v.
    machine_.printAt(11, 3, numText(100 - race_.whiz_delay));
    machine_.printAt(13, 1, "4. PROBLEM LEVEL (1 TO 9)");
    machine_.printAt(14, 3, numText(facts_.level));
  }

  // One change; false when the parent ends with "0".
  bool changeLine() {
    show();
    for (;;) {
      machine_.printAt(18, 1, "ENTER LINE NUMBER ... 0 TO EXIT");
      std::string key;
      while (!keyIn(key, "01234")) key = readKey(machine_);
      if (key == "0") return false;
      machine_.printAt(20, 1, "ENTER NEW VALUE");
      const int v = readInteger(machine_, 21, 1, "", [] {});
      if (take(key[0], v)) return true;
      // Out of its range: dropped, and the line is asked for again.
      for (int row = 15; row <= 24; ++row) machine_.printAt(row, 1, std::string(39, ' '));
    }
  }

  bool take(char line, int v) {
    switch (line) {
      case '1':
        if (!kSecondsRange.holds(v)) return false;
        race_.seconds_allowed = v;
        return true;
      case '2':
        if (!kAnswersRange.holds(v)) return false;
        race_.step_px = raceStepFor(v);
        return true;
      case '3':
        if (!kSpeedRange.holds(v)) return false;
        race_.whiz_delay = 100 - v;
        return true;
      default:
        if (!kLevelRange.holds(v)) return false;
        facts_.level = v;
        return true;
    }
  }

  Machine& machine_;
  std::string sign_;
  RaceSettings race_;
  FactStats facts_;
};

}  // namespace

void raceSettingsEditor(Machine& machine, CarryBlock&) {
  RaceSettingsEditor(machine).run();
}

}  // namespace calc::parents
