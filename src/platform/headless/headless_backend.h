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
  // The virtual clock starts at start_ms on start_date; the date moves on at midnight.
  HeadlessBackend(Script& script, std::ostream& out, std::int64_t start_ms,
                  const Date& start_date = kDefaultDate);

  // The date a run starts on when none is given, so that a script shows the same screens in
  // every year.
  static constexpr Date kDefaultDate{2026, 1, 1};
  // And the time of day, a school morning.
  static constexpr std::int64_t kDefaultStartMs = 9LL * 60 * 60 * 1000;

  void present(const Frame&) override {}
  void pumpInput(Machine& machine) override;
  std::int64_t nowMs() const override { return now_ms_ % kMsPerDay; }
  Date today() const override { return daysAfter(start_date_, now_ms_ / kMsPerDay); }
  // The rest of a script's wait, unless typed keys are still coming.
  std::int64_t quietMs() const override {
    return typing_.empty() && now_ms_ < wait_until_ms_ ? wait_until_ms_ - now_ms_ : 0;
  }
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
  Date start_date_;
  std::int64_t now_ms_ = 0;
  std::int64_t wait_until_ms_ = 0;
  std::string typing_;
  bool flush_ = false;
};

// "HH:MM:SS" as milliseconds since midnight; -1 when malformed.
std::int64_t parseClock(const std::string& text);

}  // namespace calc
