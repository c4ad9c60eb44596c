#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "platform/backend.h"
#include "platform/headless/script.h"

namespace calc {

// No window and no sound: a virtual clock, and keys from a script that is read only when the
// program wants a key.
class HeadlessBackend : public Backend {
 public:
  HeadlessBackend(Script& script, std::ostream& out, std::int64_t start_ms);

  void present(const Frame&) override {}
  void pumpInput(Machine& machine) override;
  std::int64_t nowMs() const override { return now_ms_ % 86'400'000; }
  void pass(std::int64_t duration_ms) override { now_ms_ += duration_ms; }
  void sound(double, double) override {}
  // Nobody looks between commands: frames are made only for a png line.
  bool wantsFrame() const override { return false; }
  // Output is flushed after each command, for a caller that reads it line by line.
  void setFlushEachCommand(bool flush) { flush_ = flush; }

 private:
  void printScreen(const Machine& machine);

  Script& script_;
  std::ostream& out_;
  std::int64_t now_ms_ = 0;
  std::int64_t wait_until_ms_ = 0;
  std::string typing_;
  bool flush_ = false;
};

// "HH:MM:SS" as milliseconds since midnight; -1 when malformed.
std::int64_t parseClock(const std::string& text);

}  // namespace calc
