#pragma once

// A child at the keyboard for tests and benchmarks: it reads each problem PLAYHUB draws in big
// digits (from the trace), answers it right, too slowly or wrongly as its plan says, presses a
// key when asked to, and keeps the counts it expects the program to save.

#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/backend.h"
#include "platform/disk_names.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "support/virtual_clock_backend.h"

namespace calc::test {

enum class Move { Right, Slow, Wrong, Skip };

// A problem as drawn: " 3 + 4 =" or " 3 + __ = 7".
struct ReadProblem {
  char op = '+';
  int first = 0;   // I
  int second = 0;  // J
  int answer = 0;
};

inline std::optional<ReadProblem> readProblem(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  if (words.size() < 4 || words[1].size() != 1) return std::nullopt;
  ReadProblem p;
  p.op = words[1][0];
  const int a = std::stoi(words[0]);
  int b = 0;
  if (words[2] == "__") {
    const int value = std::stoi(words[4]);
    switch (p.op) {
      case '+':
        b = value - a;
        break;
      case '-':
        b = a - value;
        break;
      case 'X':
        b = value / a;
        break;
      default:
        b = a / value;
        break;
    }
    p.answer = b;
  } else {
    b = std::stoi(words[2]);
    switch (p.op) {
      case '+':
        p.answer = a + b;
        break;
      case '-':
        p.answer = a - b;
        break;
      case 'X':
        p.answer = a * b;
        break;
      default:
        p.answer = a / b;
        break;
    }
  }
  switch (p.op) {
    case '+':
    case 'X':
      p.first = a;
      p.second = b;
      break;
    case '-':
      p.first = b;
      p.second = a - b;
      break;
    default:
      p.first = b;
      p.second = a / b;
      break;
  }
  return p;
}

class AnsweringChild : public VirtualClockBackend {
 public:
  struct Counts {
    std::array<std::array<int, 10>, 10> right{};
    std::array<std::array<int, 10>, 10> miss{};
    int rights = 0;
    int slows = 0;
    int wrongs = 0;
  };

  // Called for each problem drawn at row y (pixels), with how many were drawn before.
  std::function<Move(int y, int asked, const ReadProblem&)> plan =
      [](int, int, const ReadProblem&) { return Move::Right; };
  // Keys typed before anything else (menu choices).
  std::deque<std::string> lead_in;
  // Keys sent to answer the problem drawn at row y, before its digits ("" none).
  std::function<std::string(int y)> select_key = [](int) { return std::string(); };
  std::function<std::string(int y)> after_key = [](int) { return std::string(); };
  std::string enter_key{keys::kReturn};
  // Answers to questions on the screen: text shown -> key.
  std::vector<std::pair<std::string, std::string>> replies = {{"PRESS ANY KEY", " "}};
  // Asked before `replies`: a key for the screen, or "" to leave it to them.
  std::function<std::string(const std::string& screen)> reply_first = [](const std::string&) {
    return std::string();
  };
  // The run ends when this shows.
  std::string stop_when;
  double slow_seconds = 9;
  // Screens that show one of these texts while time passes are kept too.
  std::vector<std::string> watch;
  Counts counts;
  std::vector<std::string> screens_seen;
  int asked = 0;
  int beeps = 0;

  void attach(Machine& machine) {
    machine_ = &machine;
    machine.setTracing(true);
    machine.setTraceSink([this](const std::string& line) { onTrace(line); });
  }

  // Nobody looks: frames are not rendered.
  bool wantsFrame() const override { return false; }
  void pass(std::int64_t duration_ms) override {
    VirtualClockBackend::pass(duration_ms);
    if (watch.empty() || machine_ == nullptr) return;
    const std::string screen = test::screenText(*machine_);
    for (const std::string& text : watch) {
      if (screen.find(text) != std::string::npos &&
          (screens_seen.empty() || screens_seen.back() != screen)) {
        screens_seen.push_back(screen);
      }
    }
  }
  void setClock(std::int64_t ms) { now_ms_ = ms; }
  // The day the clock starts on, when not the computer's: it moves on at each midnight.
  std::optional<Date> start_date;
  Date today() const override {
    return start_date ? daysAfter(*start_date, now_ms_ / kMsPerDay) : localDate();
  }

  void pumpInput(Machine& machine) override {
    if (++polls_ > 50'000'000) machine.endRun(9);
    if (!lead_in.empty()) {
      machine.pushKey(lead_in.front());
      lead_in.pop_front();
      return;
    }
    if (!fresh_.empty()) {
      const int y = fresh_.front();
      fresh_.pop_front();
      answer(machine, y);
      return;
    }
    const std::string screen = test::screenText(machine);
    if (!stop_when.empty() && screen.find(stop_when) != std::string::npos) machine.endRun(0);
    if (const std::string key = reply_first(screen); !key.empty()) {
      screens_seen.push_back(screen);
      machine.pushKey(key);
      return;
    }
    for (const auto& [text, key] : replies) {
      if (screen.find(text) != std::string::npos) {
        screens_seen.push_back(screen);
        machine.pushKey(key);
        return;
      }
    }
  }

 private:
  void onTrace(const std::string& line) {
    // @big X Y COLOUR "TEXT"
    std::istringstream in(line);
    std::string tag;
    int x = 0;
    int y = 0;
    int colour = 0;
    if (line.rfind("@tone 800 ", 0) == 0) ++beeps;
    in >> tag >> x >> y >> colour;
    if (tag != "@big" || colour != 1) return;
    const auto open = line.find('"');
    const auto close = line.rfind('"');
    if (open == std::string::npos || close <= open) return;
    const auto problem = readProblem(line.substr(open + 1, close - open - 1));
    if (!problem) return;
    problems_[y] = *problem;
    fresh_.push_back(y);
  }

  void answer(Machine& machine, int y) {
    const ReadProblem& p = problems_[y];
    const bool again = missed_[y];
    const Move move = again ? Move::Right : plan(y, asked, p);
    ++asked;
    if (move == Move::Skip) return;
    if (move == Move::Slow) now_ms_ += static_cast<std::int64_t>(slow_seconds * 1000);
    const int typed = move == Move::Wrong ? (p.answer + 1) % 100 : p.answer;
    const auto i = static_cast<std::size_t>(p.first);
    const auto j = static_cast<std::size_t>(p.second);
    if (y == counted_y) {
      if (move == Move::Right) {
        ++counts.right[i][j];
        ++counts.rights;
      } else {
        ++counts.miss[i][j];
        ++(move == Move::Slow ? counts.slows : counts.wrongs);
      }
    }
    missed_[y] = move != Move::Right && repeat_after_miss;
    // Where a wrong answer leaves the problem standing, it is answered again as the plan says.
    if (move == Move::Wrong && !repeat_after_miss) fresh_.push_back(y);
    if (const std::string k = select_key(y); !k.empty()) machine.pushKey(k);
    for (const char c : std::to_string(typed)) machine.pushKey(std::string(1, c));
    machine.pushKey(enter_key);
    if (const std::string k = after_key(y); !k.empty()) machine.pushKey(k);
  }

 public:
  // Only answers to problems drawn at this row count as the child's.
  int counted_y = 80;
  // A missed problem is drawn again (Problems activity, Time Test) and is then answered right.
  bool repeat_after_miss = true;

 private:
  Machine* machine_ = nullptr;
  std::int64_t polls_ = 0;
  std::map<int, ReadProblem> problems_;
  std::map<int, bool> missed_;
  std::deque<int> fresh_;
};

inline bool sawText(const AnsweringChild& child, const std::string& text) {
  for (const std::string& screen : child.screens_seen) {
    if (screen.find(text) != std::string::npos) return true;
  }
  return false;
}

inline std::string fileNumber(int n) {
  return " " + std::to_string(n) + " ";
}

// A per-fact file of a new disk (level 9, every fact missed once) after the counts given: each
// number with a blank before and after, lines ending in CR LF.
inline std::string expectedFactFile(const AnsweringChild::Counts& counts) {
  std::string text = fileNumber(9) + "\r\n";
  for (std::size_t i = 0; i < 10; ++i) {
    for (std::size_t j = 0; j < 10; ++j) {
      text += fileNumber(counts.right[i][j]) + fileNumber(1 + counts.miss[i][j]) + "\r\n";
    }
  }
  return text;
}

// The report-card counters as the first field of their ALL100.DAT record holds them.
inline std::string counterField(int right, int slow, int wrong) {
  std::string field(13, ' ');
  const auto put = [&](std::size_t at, int n) {
    const std::string text = " " + std::to_string(n);
    field.replace(at, text.size(), text);
  };
  put(0, right);
  put(4, slow);
  put(9, wrong);
  return field;
}

// A machine on a scratch data folder, driven by an AnsweringChild.
class ChildRun {
 public:
  ChildRun() : machine_(child, dir_.path()) {
    std::filesystem::create_directories(dir_.path() / kWholeNumberDisk);
    child.attach(machine_);
  }

  Machine& machine() { return machine_; }
  const std::filesystem::path& root() const { return dir_.path(); }
  int runFrom(const std::string& program) { return runPrograms(machine_, program); }

  AnsweringChild child;

 private:
  test::TempDir dir_;
  Machine machine_;
};

}  // namespace calc::test
