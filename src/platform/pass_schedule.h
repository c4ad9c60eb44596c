#pragma once

#include <algorithm>
#include <cstdint>

namespace calc {

// Where a run of waits should end on a real clock. Each wait starts where the last one was
// due to end, not where it did end, so time lost between them (in a present, in the program,
// in a timer that fired late) is caught up and notes stay back to back. A run that fell more
// than kCatchUpMs behind starts again from now instead of rushing.
class PassSchedule {
 public:
  static constexpr double kCatchUpMs = 50.0;

  explicit PassSchedule(double now_ms = 0.0) : end_ms_(now_ms) {}

  // Adds a wait of duration_ms (a negative one counts as none) and returns the milliseconds
  // left until it ends, from now_ms; under 1 means the caller need not wait.
  double add(double now_ms, std::int64_t duration_ms) {
    if (end_ms_ < now_ms - kCatchUpMs) end_ms_ = now_ms;
    end_ms_ += static_cast<double>(std::max<std::int64_t>(duration_ms, 0));
    return end_ms_ - now_ms;
  }

  // The next run starts from now_ms: time spent waiting for a key is owed to nothing.
  void restart(double now_ms) { end_ms_ = now_ms; }

  double endMs() const { return end_ms_; }

 private:
  double end_ms_;
};

}  // namespace calc
