#pragma once

#include <cstdint>

#include "platform/backend.h"
#include "platform/date.h"
#include "platform/headless/headless_backend.h"

namespace calc::test {

// The base of the tests' own back-ends: nothing shown and nothing heard, and a virtual clock
// that starts when the harness's does (09:00) and moves only as the machine lets time pass.
// Each test back-end adds how its keys come.
class VirtualClockBackend : public Backend {
 public:
  void present(const Frame&) override {}
  std::int64_t nowMs() const override { return now_ms_ % kMsPerDay; }
  void pass(std::int64_t duration_ms) override { now_ms_ += duration_ms; }
  void sound(double, double) override {}

 protected:
  // Time since the start day's midnight: past kMsPerDay on the days after.
  std::int64_t now_ms_ = HeadlessBackend::kDefaultStartMs;
};

}  // namespace calc::test
