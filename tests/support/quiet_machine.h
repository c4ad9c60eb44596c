#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/machine.h"
#include "support/temp_dir.h"

namespace calc::test {

// A back-end with no window, no sound and a virtual clock; it remembers what it was asked to
// sound.
class QuietBackend : public Backend {
 public:
  struct Sound {
    double freq_hz = 0;
    double duration_ms = 0;
  };

  void present(const Frame&) override {}
  void pumpInput(Machine&) override {}
  std::int64_t nowMs() const override { return now_ms_; }
  void pass(std::int64_t duration_ms) override { now_ms_ += duration_ms; }
  void sound(double freq_hz, double duration_ms) override {
    sounds.push_back({freq_hz, duration_ms});
  }

  std::vector<Sound> sounds;

 private:
  std::int64_t now_ms_ = 0;
};

// A Machine on a scratch data folder of its own, removed again at the end.
class QuietMachine {
 public:
  QuietMachine() : machine_(backend_, dir_.path()) {
    machine_.setTraceSink([this](const std::string& line) { trace_lines.push_back(line); });
  }

  Machine& machine() { return machine_; }
  QuietBackend& backend() { return backend_; }
  const std::filesystem::path& root() const { return dir_.path(); }

  std::vector<std::string> trace_lines;

 private:
  test::TempDir dir_;
  QuietBackend backend_;
  Machine machine_;
};

}  // namespace calc::test
