#pragma once

// TESTPAD on a new fraction disk, its block filled by the start-up. Keys come from a list
// first; when it is empty a callback may read the screen and give more.

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/disk_names.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "shared/disk.h"
#include "support/run_to_hand_over.h"
#include "support/temp_dir.h"
#include "support/virtual_clock_backend.h"
#include "testpad/testpad.h"
#include "wakeup2/wakeup2.h"

namespace calc::test::pad {

class PadBackend : public test::VirtualClockBackend {
 public:
  void pumpInput(Machine& machine) override {
    if (machine.keyWaiting()) return;
    if (keys.empty() && act) {
      // The callback may replace itself: it runs from a copy.
      const std::function<void(Machine&)> now = act;
      now(machine);
    }
    if (keys.empty()) {
      // Nothing more to say: Esc and yes to whatever asks, so that no test can hang.
      machine.pushKey(idle_keys % 2 == 0 ? std::string(keys::kEsc) : "y");
      ++idle_keys;
      return;
    }
    machine.pushKey(keys.front());
    keys.pop_front();
  }
  bool wantsFrame() const override { return false; }

  std::deque<std::string> keys;
  std::function<void(Machine&)> act;
  int idle_keys = 0;
};

class PadRun {
 public:
  PadRun() : machine_(backend_, dir_.path()) {
    machine_.useDisk(kFractionDisk);
    prepareDisk(machine_.disk(), kFractionDisk);
    test::runToHandOver(wakeup2::run, machine_, block_);
  }

  // Blank-separated keys: a single character, or RETURN, ESC, SPACE, BACKSPACE.
  void keys(const std::string& list) {
    std::istringstream in(list);
    std::string key;
    while (in >> key) {
      if (key == "RETURN") key = keys::kReturn;
      if (key == "ESC") key = keys::kEsc;
      if (key == "SPACE") key = " ";
      if (key == "BACKSPACE") key = keys::kBackspace;
      backend_.keys.push_back(key);
    }
  }
  void type(const std::string& text) {
    for (const char c : text) backend_.keys.emplace_back(1, c);
  }
  void onIdle(std::function<void(Machine&)> act) { backend_.act = std::move(act); }

  HandOver edit() {
    block_.testEditorMode = 1;
    return test::runToHandOver(testpad::run, machine_, block_);
  }
  HandOver test() {
    block_.testEditorMode = 0;
    return test::runToHandOver(testpad::run, machine_, block_);
  }

  Machine& machine() { return machine_; }
  FractionCarryBlock& block() { return block_; }
  Folder& disk() { return machine_.disk(); }
  const Folder& disk() const { return machine_.disk(); }
  std::string row(int r) const { return machine_.screen().rowText(r); }
  int idleKeys() const { return backend_.idle_keys; }

  // The printer's jobs, oldest first.
  std::vector<std::string> printJobs() const {
    std::vector<std::string> jobs;
    for (int n = 1;; ++n) {
      const auto file = dir_.path() / "printer" / ("job-" + std::to_string(n) + ".txt");
      std::ifstream in(file, std::ios::binary);
      if (!in) return jobs;
      std::ostringstream text;
      text << in.rdbuf();
      jobs.push_back(text.str());
    }
  }

 private:
  test::TempDir dir_;
  PadBackend backend_;
  Machine machine_;
  FractionCarryBlock block_;
};

}  // namespace calc::test::pad
