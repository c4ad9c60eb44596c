#pragma once

// A student (and a friend) at the keyboard of FRDERBY: they read each problem off the trace of
// its items and the topic off the title row, work the answer out with the lessons' test child
// and type it; they may give typical wrong answers first, or stop answering and let the Math
// Whiz win.

#include <cstdio>
#include <string>
#include <vector>

#include "frderby/frderby.h"
#include "frlesson/lesson_child.h"
#include "platform/disk_names.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "shared/disk.h"
#include "shared/fractions/files.h"
#include "support/run_to_hand_over.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "wakeup2/wakeup2.h"

namespace calc::test::race {

class RaceChild {
 public:
  RaceChild(int race_topic, const std::string& problems_to_win, const std::string& whiz_speed,
            int seed = 1)
      : machine_(backend_, dir_.path()) {
    machine_.useDisk(kFractionDisk);
    prepareDisk(machine_.disk(), kFractionDisk);
    writeCarstuff(machine_.disk(), {problems_to_win, whiz_speed});
    test::runToHandOver(wakeup2::run, machine_, block_);
    block_.topicNumber = static_cast<std::int16_t>(race_topic);
    machine_.randomize(seed);
    machine_.setTracing(true);
    machine_.setTraceSink([this](const std::string& line) { traced(line); });
    backend_.act = [this](Machine& m) { act(m); };
  }

  // "" races the Math Whiz.
  std::string friend_name;
  // The friend answers instead of the student (through F2).
  bool friend_answers = false;
  // Right answers given before the child stops answering; -1 for no end.
  int answers_to_give = -1;
  // Wrong answers given to each problem before the right one.
  int wrong_tries_per_problem = 0;
  // Esc and yes after this many right answers; -1 never.
  int stop_after = -1;
  // After this many right answers the child types part of the next answer, waits for the cars
  // and the message, keeps the frame in `picture` and stops; -1 never.
  int picture_after = -1;
  Frame picture;
  // The window is closed on the finish screen instead of a key.
  bool close_on_finish = false;
  // Each answer is first typed with an extra zero ("07", "0.50").
  bool extra_zeros = false;

  HandOver run() { return test::runToHandOver(frderby::run, machine_, block_); }

  Machine& machine() { return machine_; }
  FractionCarryBlock& block() { return block_; }
  Folder& disk() { return machine_.disk(); }
  const Folder& disk() const { return machine_.disk(); }
  NodeCounts countsOf(int node) const {
    return readResults(machine_.disk(), block_.studentName)[node];
  }
  bool everShown(const std::string& text) const {
    for (const std::string& s : screens_) {
      if (s.find(text) != std::string::npos) return true;
    }
    return false;
  }

  int right_answers = 0;
  int wrong_answers = 0;
  int extra_zeros_typed = 0;
  std::vector<int> topics;                         // lesson topic of every problem answered
  std::vector<std::vector<std::string>> problems;  // what every problem answered showed
  std::vector<std::string> trace;
  std::string finish_screen;

 private:
  void traced(const std::string& line) {
    trace.push_back(line);
    int x = 0;
    int y = 0;
    int colour = 0;
    if (std::sscanf(line.c_str(), "@big %d %d %d", &x, &y, &colour) != 3) return;
    const auto open = line.find('"');
    const std::string text = line.substr(open + 1, line.size() - open - 2);
    const bool friend_problem = y == 160;
    if (friend_problem != friend_answers) return;
    if (x == (friend_name.empty() ? 40 : 70)) {
      shown_.items.clear();
      ++problem_serial_;
      wrong_on_problem_ = 0;
    }
    shown_.items.push_back(text);
  }

  void type(Machine& m, const std::string& text) {
    for (const char c : text) m.pushKey(std::string(1, c));
    m.pushKey(keys::kReturn);
  }

  void act(Machine& m) {
    if (m.keyWaiting()) return;
    const std::string screen = test::screenText(m);
    if (screens_.empty() || screens_.back() != screen) screens_.push_back(screen);
    if (screen.find("1. Race the Math Whiz") != std::string::npos) {
      if (screen.find("Friend's Name") != std::string::npos) {
        type(m, friend_name);
      } else {
        m.pushKey(friend_name.empty() ? "1" : "2");
      }
      return;
    }
    if (screen.find("DO YOU WANT TO STOP?") != std::string::npos) {
      m.pushKey("y");
      return;
    }
    if (++polls_ > 400'000) {  // a race that never ends: stop it
      m.pushKey(keys::kEsc);
      return;
    }
    if (screen.find("PRESS ANY KEY TO START THE RACE") != std::string::npos) {
      m.pushKey(" ");
      return;
    }
    if (screen.find("PRESS ANY KEY TO CONTINUE") != std::string::npos) {
      finish_screen = screen;
      if (close_on_finish) m.endRun(0);
      m.pushKey(" ");
      return;
    }
    if (picture_after >= 0 && right_answers == picture_after &&
        answered_serial_ != problem_serial_) {
      if (picture_wait_ == 0) {
        for (const char c : std::string("1 2/")) m.pushKey(std::string(1, c));
      }
      if (++picture_wait_ == kPictureWaitPolls) {
        picture = m.frame();
        m.pushKey(keys::kEsc);
      }
      return;
    }
    if (stop_after >= 0 && right_answers >= stop_after) {
      m.pushKey(keys::kEsc);
      return;
    }
    if (friend_answers && !switched_) {
      switched_ = true;
      m.pushKey(keys::functionKey(2));
      return;
    }
    if (answered_serial_ == problem_serial_) return;
    if (answers_to_give >= 0 && right_answers >= answers_to_give) return;
    shown_.topic = lesson::topicOfTitle(m.screen().rowText(2));
    if (wrong_on_problem_ < wrong_tries_per_problem) {
      const std::string typical = lesson::typicalWrongAnswer(shown_).text;
      ++wrong_on_problem_;
      ++wrong_answers;
      type(m, typical.empty() ? "99" : typical);
      return;
    }
    const std::string right = lesson::rightAnswer(shown_);
    if (extra_zeros && zero_serial_ != problem_serial_) {
      zero_serial_ = problem_serial_;
      ++extra_zeros_typed;
      type(m, "0" + right);
      return;
    }
    answered_serial_ = problem_serial_;
    topics.push_back(shown_.topic);
    problems.push_back(shown_.items);
    ++right_answers;
    type(m, right);
  }

  test::TempDir dir_;
  lesson::ChildBackend backend_;
  Machine machine_;
  FractionCarryBlock block_;
  lesson::ShownProblem shown_;
  int problem_serial_ = 0;
  int answered_serial_ = 0;
  int zero_serial_ = 0;
  int wrong_on_problem_ = 0;
  static constexpr int kPictureWaitPolls = 3000;
  int picture_wait_ = 0;
  long polls_ = 0;
  bool switched_ = false;
  std::vector<std::string> screens_;
};

}  // namespace calc::test::race
