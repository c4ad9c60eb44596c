#pragma once

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "parents/parents.h"
#include "platform/backend.h"
#include "platform/disk_names.h"
#include "platform/handover.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "shared/carry_block.h"
#include "shared/disk.h"
#include "support/run_to_hand_over.h"
#include "support/temp_dir.h"
#include "support/virtual_clock_backend.h"

namespace calc::test {

// A parent at the keyboard: each time the program finds no key waiting, the next step is taken
// (a key, a look at the screen, a change of the printer); with no step left the run ends.
class StepBackend : public test::VirtualClockBackend {
 public:
  using Step = std::function<void(Machine&)>;

  void pumpInput(Machine& machine) override {
    if (steps.empty()) machine.endRun(0);
    const Step step = std::move(steps.front());
    steps.pop_front();
    step(machine);
  }

  std::deque<Step> steps;
};

inline const std::string kUp(keys::kUp);
inline const std::string kDown(keys::kDown);
inline const std::string kEsc{keys::kEsc};
inline const std::string kReturn{keys::kReturn};

// The text rows of the screen at one moment.
struct Snapshot {
  std::vector<std::string> rows;  // rows[0] is row 1
  const std::string& row(int n) const { return rows[static_cast<std::size_t>(n - 1)]; }
  bool has(const std::string& text) const {
    for (const std::string& r : rows) {
      if (r.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

inline Snapshot snapshotOf(const Machine& machine) {
  Snapshot snapshot;
  for (int row = 1; row <= Screen::kRows; ++row)
    snapshot.rows.push_back(machine.screen().rowText(row));
  return snapshot;
}

// PARENTS on a new disk, with a CarryBlock as PLAYHUB leaves it in colour mode.
class ParentsRun {
 public:
  ParentsRun() : machine_(backend_, dir_.path()) {
    prepareDisk(machine_.disk(), kWholeNumberDisk);
    for (int i = 0; i < 16; ++i)
      block.colourOf[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(i);
    block.childName = "ANNA";
    block.operation = "+";
    block.soundFlag = -1;
    machine_.setTracing(true);
    machine_.setTraceSink([this](const std::string& line) { trace.push_back(line); });
  }

  Machine& machine() { return machine_; }
  Folder& disk() { return machine_.disk(); }
  const Folder& disk() const { return machine_.disk(); }
  const std::filesystem::path& root() const { return dir_.path(); }

  // Each character one key.
  ParentsRun& type(std::string_view keys) {
    for (const char c : keys) key(std::string(1, c));
    return *this;
  }
  ParentsRun& key(const std::string& key) {
    backend_.steps.push_back([key](Machine& m) { m.pushKey(key); });
    return *this;
  }
  ParentsRun& then(StepBackend::Step step) {
    backend_.steps.push_back(std::move(step));
    return *this;
  }
  // Keeps the screen as it stands at this point.
  ParentsRun& look() {
    return then([this](Machine& m) { screens.push_back(snapshotOf(m)); });
  }

  // Runs PARENTS until it hands over (or the steps run out: an EndRun).
  HandOver run() { return test::runToHandOver(parents::run, machine_, block); }

  Snapshot screen() const { return snapshotOf(machine_); }

  // The printer jobs written so far, in order, each as its lines ("\f" stays in the line it
  // starts).
  std::vector<std::vector<std::string>> jobs() const {
    std::vector<std::vector<std::string>> all;
    for (int n = 1;; ++n) {
      const auto file = dir_.path() / "printer" / ("job-" + std::to_string(n) + ".txt");
      std::ifstream in(file, std::ios::binary);
      if (!in) break;
      std::vector<std::string> lines;
      std::string line;
      while (std::getline(in, line)) lines.push_back(line);
      all.push_back(lines);
    }
    return all;
  }

  // The bytes of a disk file ("" when missing).
  std::string bytes(std::string_view name) const { return disk().read(name).value_or(""); }

  CarryBlock block;
  std::vector<std::string> trace;
  std::vector<Snapshot> screens;

 private:
  test::TempDir dir_;
  StepBackend backend_;
  Machine machine_;
};

}  // namespace calc::test
