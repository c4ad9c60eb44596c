// The all-facts drill's goals per operation (largest number missed, time limit) and the reward
// text shown when they are met.
#include <algorithm>
#include <array>
#include <string>

#include "parents/input_line.h"
#include "parents/options.h"
#include "parents/screen_routines.h"
#include "platform/keys.h"
#include "shared/data_files.h"

namespace calc::parents {

namespace {

// goals_[k] is read, shown and written for kOperations[k], and its line on the screen is numbered
// k + 1.
constexpr std::array kOperations = {Operation::Add, Operation::Subtract, Operation::Multiply,
                                    Operation::Divide};
constexpr int kMaxTimeDigits = 4;
constexpr std::size_t kMessageLimit = 40;
constexpr int kMostMissed = 99;  // the record holds two digits

// Edits stay in goals_ and message_ until S calls save(), which writes the four goals and the
// reward, changed or not, and chains away.
class DrillGoalsEditor {
 public:
  explicit DrillGoalsEditor(Machine& machine) : machine_(machine) {}

  [[noreturn]] void run() {
    machine_.graphicsScreen();
    machine_.cls();
    for (std::size_t k = 0; k < 4; ++k) goals_[k] = readDrillGoal(machine_.disk(), kOperations[k]);
    message_ = readDrillReward(machine_.disk());
    // Each round redraws from the fields, so a change shows as soon as change() returns. The loop
    // has no exit of its own; save() leaves by chaining.
    for (;;) {
      show();
      machine_.printAt(24, 1, "ENTER C TO MAKE A CHANGE ... S TO EXIT");
      const std::string key = keyOrStop();
      if (keyIn(key, "Cc")) change();
      if (keyIn(key, "Ss")) save();
    }
  }

 private:
  std::string keyOrStop() {
    std::string key = readKey(machine_);
    // When stopQuestion() comes back, the Esc is still returned; it is none of the keys the
    // callers look for, so they just ask on.
    if (key == keys::kEsc) stopQuestion(machine_);
    return key;
  }

  void show() {
    machine_.cls();
    machine_.printAt(4, 6, "MAXIMUM");
    machine_.printAt(4, 16, "MAXIMUM");
    machine_.printAt(5, 6, "MISSED");
    machine_.printAt(5, 16, "TIME");
    for (std::size_t k = 0; k < 4; ++k) {
      // Rows 8, 10, 12 and 14.
      const int row = 2 * static_cast<int>(k) + 8;
      machine_.printAt(row, 1, std::to_string(k + 1) + ". " + storedSign(kOperations[k]));
      machine_.printAt(row, 8, drillMissesText(goals_[k].max_misses));
      machine_.printAt(row, 17, goals_[k].goal_time);
    }
    machine_.printAt(18, 1, "5. REWARD MESSAGE:");
    machine_.printAt(19, 5, message_);
  }

  void change() {
    machine_.printAt(24, 1, std::string(39, ' '));
    machine_.printAt(24, 1, "ENTER LINE NUMBER TO CHANGE.");
    std::string key;
    while (!keyIn(key, "12345")) key = keyOrStop();
    machine_.cls();
    if (key == "5") {
      typeMessage();
    } else {
      // Key "3" gives index 2, multiplication.
      changeGoal(static_cast<std::size_t>(key[0] - '1'));
    }
  }

  void changeGoal(std::size_t k) {
    machine_.printAt(3, 1, "OPERATION IS " + storedSign(kOperations[k]));
    for (;;) {
      // This reader takes whole numbers from -32768 to 32767, so the limit of 0 to 99 is tested
      // here; 100 is asked again.
      const int missed = readInteger(machine_, 10, 1, "ENTER NEW VALUE FOR MAXIMUM MISSED  ",
                                     [this] { stopQuestion(machine_); });
      if (missed >= 0 && missed <= kMostMissed) {
        goals_[k].max_misses = missed;
        break;
      }
      machine_.printAt(11, 1, "PLEASE TYPE A NUMBER FROM 0 TO 99");
    }
    machine_.printAt(11, 1, std::string(39, ' '));
    machine_.printAt(15, 1, "ENTER TIME LIMIT (IN SECONDS)");
    std::string digits;
    machine_.clearKeys();
    // The fourth digit ends the entry without Return, and so cannot be taken back. Four digits
    // also keep std::stoi within range, at 9999 or less.
    while (static_cast<int>(digits.size()) < kMaxTimeDigits) {
      const std::string key = machine_.waitKey();
      if (key == keys::kEsc) stopQuestion(machine_);
      if (key == keys::kBackspace && !digits.empty()) digits.pop_back();
      if (key == keys::kReturn) break;
      if (keyIn(key, "0123456789")) digits += key;
      machine_.printAt(18, 1, digits + std::string(10, ' '));
    }
    // Return with nothing typed means a limit of 0. std::stoi also drops leading zeros, so 0090
    // becomes 90.
    goals_[k].goal_time = drillGoalTimeText(digits.empty() ? 0 : std::stoi(digits));
  }

  void typeMessage() {
    message_.clear();
    machine_.cls();
    machine_.printAt(10, 1, "ENTER WINNING MESSAGE");
    machine_.clearKeys();
    for (;;) {
      const std::string key = machine_.waitKey();
      if (key == keys::kEsc) stopQuestion(machine_);
      if (key == keys::kBackspace && !message_.empty()) message_.pop_back();
      // Return is ignored while the text is empty, so this screen cannot be left with an empty
      // reward.
      if (key == keys::kReturn && !message_.empty()) return;
      if (key.size() == 1 && key[0] >= ' ' && key[0] <= 'z' && message_.size() < kMessageLimit) {
        message_ += key;
      }
      // Padding to 40 places blanks a character just taken back. The limit above keeps the length
      // at 40 or less; beyond it the unsigned subtraction would wrap.
      machine_.printAt(20, 1, message_ + std::string(kMessageLimit - message_.size(), ' '));
    }
  }

  [[noreturn]] void save() {
    for (std::size_t k = 0; k < 4; ++k) writeDrillGoal(machine_.disk(), kOperations[k], goals_[k]);
    // Cut to the record's length, whatever was typed.
    writeDrillReward(machine_.disk(), message_.substr(0, kAll100RecordLength));
    machine_.chainTo("PARENTS");
  }

  Machine& machine_;
  std::array<DrillGoal, 4> goals_{};
  std::string message_;
};

}  // namespace

void drillGoalsEditor(Machine& machine, CarryBlock&) {
  DrillGoalsEditor(machine).run();
}

}  // namespace calc::parents
