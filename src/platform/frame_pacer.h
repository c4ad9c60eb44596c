#pragma once

#include <cmath>
#include <cstdint>

namespace calc {

// Frames go out at most 60 a second: a display shows no more, so a frame presented sooner
// after the last one is wasted. Times are milliseconds on the back-end's own steady clock.
class FramePacer {
 public:
  static constexpr double kFrameIntervalMs = 1000.0 / 60.0;

  // Whether a frame presented now would be shown. Half a millisecond early counts, so a
  // wait rounded to whole milliseconds does not miss its frame.
  bool due(double now_ms) const { return now_ms - last_ms_ >= kFrameIntervalMs - 0.5; }

  // Whole milliseconds until due(), rounded up; 0 when it is due now.
  std::int64_t msUntilDue(double now_ms) const {
    const double due_ms = last_ms_ + kFrameIntervalMs - 0.5 - now_ms;
    return due_ms > 0 ? static_cast<std::int64_t>(std::ceil(due_ms)) : 0;
  }

  // Where a frame held back now falls due, for a wait to end there.
  double nextFrameMs() const { return last_ms_ + kFrameIntervalMs; }

  void presented(double now_ms) { last_ms_ = now_ms; }

 private:
  double last_ms_ = -1e9;  // long ago: the first frame is due at once
};

}  // namespace calc
