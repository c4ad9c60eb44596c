#pragma once

#include <sstream>
#include <string>

#include "app/runner.h"
#include "platform/disk_names.h"
#include "platform/handover.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/script.h"
#include "platform/machine.h"
#include "shared/carry_block.h"
#include "shared/disk.h"
#include "shared/fractions/carry_block.h"
#include "support/run_to_hand_over.h"
#include "support/temp_dir.h"

namespace calc::test {

// A Machine on a fresh data folder, fed by a key script, for driving programs from a test.
class HeadlessRun {
 public:
  // `clock` as HH:MM:SS; the harness's own start when empty.
  explicit HeadlessRun(const std::string& script_text, const std::string& clock = "",
                       const Date& date = HeadlessBackend::kDefaultDate)
      : backend_(script_, out_,
                 clock.empty() ? HeadlessBackend::kDefaultStartMs : parseClock(clock), date),
        machine_(backend_, dir_.path()) {
    std::istringstream in(script_text);
    std::string error;
    script_.loadAll(in, error);
    machine_.setTraceSink([this](const std::string& line) { out_ << line << '\n'; });
    std::filesystem::create_directories(dir_.path() / kWholeNumberDisk);
  }

  Machine& machine() { return machine_; }
  Folder& disk() { return machine_.disk(); }
  const Folder& disk() const { return machine_.disk(); }
  const std::filesystem::path& root() const { return dir_.path(); }
  // What the harness printed: screens and trace lines.
  std::string output() const { return out_.str(); }

  // Runs programs from `first` as the executable would; returns the exit status.
  int runFrom(const std::string& first) { return runPrograms(machine_, first); }

  // Runs one program entry on a block; returns how it handed over.
  template <typename Entry>
  HandOver runOne(Entry entry, CarryBlock& block) {
    prepareDisk(machine_.disk(), kWholeNumberDisk);
    return runToHandOver(entry, machine_, block);
  }
  // The same for a program of the fraction disk, on a new fraction disk.
  template <typename Entry>
  HandOver runOne(Entry entry, FractionCarryBlock& block) {
    useFractionDisk();
    prepareDisk(machine_.disk(), kFractionDisk);
    return runToHandOver(entry, machine_, block);
  }
  // The fraction disk as the current disk, as it stands.
  void useFractionDisk() { machine_.useDisk(kFractionDisk); }

 private:
  TempDir dir_;
  Script script_;
  std::ostringstream out_;
  HeadlessBackend backend_;
  Machine machine_;
};

}  // namespace calc::test
