#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/disk_names.h"
#include "platform/handover.h"
#include "platform/machine.h"
#include "shared/carry_block.h"
#include "shared/disk.h"
#include "shared/glyphs.h"
#include "support/run_to_hand_over.h"
#include "support/screen_text.h"
#include "support/temp_dir.h"
#include "support/virtual_clock_backend.h"

namespace calc::test {

// A child at the keyboard: asked for keys whenever the program polls and none is waiting, it
// looks at the machine (screen, trace) and pushes keys, or lets the time pass.
class ChildBackend : public VirtualClockBackend {
 public:
  using Child = std::function<void(Machine&)>;

  void pumpInput(Machine& machine) override {
    // A program that never ends would hang the test; two hours of virtual time are enough.
    if (now_ms_ - start_ms_ > kGiveUpMs) machine.endRun(99);
    if (on_pass) on_pass();
    if (child) child(machine);
  }
  void pass(std::int64_t duration_ms) override {
    VirtualClockBackend::pass(duration_ms);
    if (on_pass) on_pass();
  }

  Child child;
  std::function<void()> on_pass;  // told whenever time passes or a key is asked for

 private:
  static constexpr std::int64_t kGiveUpMs = 2LL * 3600 * 1000;
  std::int64_t start_ms_ = now_ms_;
};

// A Machine on a fresh new disk with a CarryBlock as WAKEUP1 and PLAYHUB leave it, and a child
// at its keyboard.
class ProgramRun {
 public:
  explicit ProgramRun(bool colour = true) : machine_(backend_, dir_.path()) {
    prepareDisk(machine_.disk(), kWholeNumberDisk);
    fillGlyphTable(block);
    fillTuneTables(block);
    for (int i = 0; i < 16; ++i) {
      block.colourOf[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(colour ? i : 0);
    }
    block.childName = "ANNA";
    block.soundFlag = -1;
    block.randomSeed = 1234;
    block.operation = "+";
    machine_.setTracing(true);
    machine_.setTraceSink([this](const std::string& line) { trace.push_back(line); });
  }

  Machine& machine() { return machine_; }
  Folder& disk() { return machine_.disk(); }
  const Folder& disk() const { return machine_.disk(); }
  void setChild(ChildBackend::Child child) { backend_.child = std::move(child); }
  // Keeps every screen that stood while time passed, also those of pauses with no key asked.
  void watchScreens() {
    backend_.on_pass = [this] {
      std::string now = screenText();
      if (screens.empty() || screens.back() != now) screens.push_back(std::move(now));
    };
  }
  bool everShown(const std::string& text) const {
    for (const std::string& screen : screens) {
      if (screen.find(text) != std::string::npos) return true;
    }
    return false;
  }

  // Runs until the program hands over.
  template <typename Entry>
  HandOver run(Entry entry) {
    return test::runToHandOver(entry, machine_, block);
  }

  // The text rows of the screen as shown.
  std::string screenText() const { return test::screenText(machine_); }
  bool shows(const std::string& text) const { return screenText().find(text) != std::string::npos; }
  // How many trace lines begin with a prefix.
  int traced(const std::string& prefix) const {
    int n = 0;
    for (const std::string& line : trace) n += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  // How many tunes of a table were played (the ten a random pick can choose).
  int playedFrom(const TuneTable& table) const {
    int n = 0;
    for (const std::string& line : trace) {
      for (std::size_t i = 0; i < 10; ++i) {
        if (line == "@play \"" + table[i] + "\"") {
          ++n;
          break;
        }
      }
    }
    return n;
  }

  CarryBlock block;
  std::vector<std::string> trace;
  std::vector<std::string> screens;

 private:
  test::TempDir dir_;
  ChildBackend backend_;
  Machine machine_;
};

// Row n (from 1) of a screen's text as screenText() gives it.
inline std::string rowOf(const std::string& screen, int n) {
  std::size_t at = 0;
  for (int i = 1; i < n; ++i) at = screen.find('\n', at) + 1;
  return screen.substr(at, screen.find('\n', at) - at);
}

// Pushes each character as one key.
inline void typeKeys(Machine& machine, const std::string& keys) {
  for (const char c : keys) machine.pushKey(std::string(1, c));
}

// Works a problem text out as a child would: "3 + 4 =", "12 - 4", "3 X 4 =", "12 / 4 =",
// "18 ÷ 2" (any other sign divides).
inline int answerOf(const std::string& problem) {
  std::istringstream in(problem);
  int a = 0;
  int b = 0;
  std::string sign;
  in >> a >> sign >> b;
  if (sign == "+") return a + b;
  if (sign == "-") return a - b;
  if (sign == "X") return a * b;
  return a / b;
}

}  // namespace calc::test
