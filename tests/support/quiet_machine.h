#pragma once

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/machine.h"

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
  QuietMachine() : root_(scratchFolder()), machine_(backend_, root_) {
    machine_.setTraceSink([this](const std::string& line) { trace_lines.push_back(line); });
  }
  ~QuietMachine() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  QuietMachine(const QuietMachine&) = delete;
  QuietMachine& operator=(const QuietMachine&) = delete;

  Machine& machine() { return machine_; }
  QuietBackend& backend() { return backend_; }
  const std::filesystem::path& root() const { return root_; }

  std::vector<std::string> trace_lines;

 private:
  static std::filesystem::path scratchFolder() {
    std::random_device random;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("calc-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(dir);
    return dir;
  }

  std::filesystem::path root_;
  QuietBackend backend_;
  Machine machine_;
};

}  // namespace calc::test
