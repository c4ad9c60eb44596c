// Goals and records of the nine Time Test levels of one operation.
#include <string>

#include "parents/input_line.h"
#include "parents/options.h"
#include "parents/screen_routines.h"
#include "platform/keys.h"
#include "platform/numtext.h"
#include "shared/data_files.h"

namespace calc::parents {

namespace {

// Blanks columns 1 to 39 of the rows first to last, both included.
void blankRows(Machine& machine, int first, int last) {
  for (int row = first; row <= last; ++row) machine.printAt(row, 1, std::string(39, ' '));
}

// Works on a copy of one operation's goals and records in times_. Changes reach the disk only when
// the parent answers N in run(); stopping through the stop question leaves without writing them.
class TimeTestEditor {
 public:
  explicit TimeTestEditor(Machine& machine) : machine_(machine) {}

  [[noreturn]] void run() {
    machine_.cls();
    machine_.print("ENTER OPERATION (+ , - , X ,OR /)");
    sign_ = operationKey(machine_);
    times_ = readTimeTest(machine_.disk(), operationOf(sign_));
    table();
    for (;;) {
      machine_.printAt(15, 1, "DO YOU WANT TO EDIT?  (N TO EXIT)");
      const std::string key = keyOrStop();
      if (keyIn(key, "Yy")) edit();
      if (keyIn(key, "Nn")) {
        writeTimeTest(machine_.disk(), operationOf(sign_), times_);
        machine_.chainTo("PARENTS");
      }
    }
  }

 private:
  void table() {
    machine_.cls();
    machine_.printAt(1, 5, "GOAL");
    machine_.printAt(1, 15, "RECORD");
    machine_.printAt(1, 35, sign_);
    for (std::size_t level = 0; level < 9; ++level) {
      const int row = static_cast<int>(level) + 3;
      machine_.printAt(row, 1, numText(static_cast<double>(level + 1)));
      machine_.printAt(row, 5, numText(times_.goal[level]));
      machine_.printAt(row, 15, numText(times_.record[level]));
    }
  }

  // When the parent decides not to stop, the Esc itself is returned. It matches none of the
  // callers' choices, so they simply ask again.
  std::string keyOrStop() {
    std::string key = readKey(machine_);
    if (key == keys::kEsc) stopQuestion(machine_);
    return key;
  }

  // Seconds the table can show as they are (more would turn into an exponent).
  double typedValue(int row) {
    return readNumber(machine_, row, 1, "", {0, kMostTimeTestSeconds},
                      [this] { stopQuestion(machine_); });
  }

  // Repeats its menu until E, which goes back to the question in run() with the changes still only
  // in memory.
  void edit() {
    for (;;) {
      machine_.printAt(15, 1, "ENTER LINE NUMBER TO EDIT ... ");
      machine_.printAt(17, 5, "G TO RESET ALL GOALS");
      machine_.printAt(18, 5, "R TO RESET ALL RECORDS");
      machine_.printAt(19, 5, "E TO EXIT");
      const std::string key = keyOrStop();
      // "1" to "9" give the line number; "0" and every other key give 0 and are then tried as
      // letters.
      const int line = key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : 0;
      // The menu is wiped before acting, since the next questions use the same rows.
      blankRows(machine_, 15, 24);
      if (line == 0) {
        if (keyIn(key, "Ee")) return;
        if (keyIn(key, "GgRr")) resetAll(keyIn(key, "Gg"));
        continue;
      }
      correctLevel(static_cast<std::size_t>(line - 1));
    }
  }

  // Sets all nine goals, or all nine records, to one typed value.
  void resetAll(bool goals) {
    machine_.printAt(15, 1, "ENTER NEW VALUE" + std::string(160, ' '));
    const double value = typedValue(16);
    (goals ? times_.goal : times_.record).fill(value);
    table();
  }

  void correctLevel(std::size_t level) {
    machine_.printAt(15, 1, "ENTER  G TO RESET GOAL");
    machine_.printAt(16, 1, "       R TO RESET RECORD");
    std::string key;
    while (!keyIn(key, "GgRr")) key = keyOrStop();
    // 16 characters and 64 blanks fill 80 columns, so row 16 is wiped too before the value is
    // typed there.
    machine_.printAt(15, 1, "ENTER CORRECTION" + std::string(64, ' '));
    const double value = typedValue(16);
    (keyIn(key, "Gg") ? times_.goal : times_.record)[level] = value;
    // Redraws the table with the new value and clears the question along with the old screen.
    table();
  }

  Machine& machine_;
  std::string sign_;
  TimeTestTimes times_;
};

}  // namespace

void timeTestEditor(Machine& machine, CarryBlock&) {
  TimeTestEditor(machine).run();
}

}  // namespace calc::parents
