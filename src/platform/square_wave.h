#pragma once

#include <cstdint>
#include <vector>

namespace calc {

// The PC speaker as a stream of 16-bit mono samples: a square wave whose phase runs on from one
// tone to the next and whose fractions of a sample are carried over, so notes played back to
// back join without a click and a long tune does not drift.
class SquareWave {
 public:
  static constexpr std::int16_t kAmplitude = 2'500;  // of 32767: the speaker kept quiet
  static constexpr double kHighestAudibleHz = 20'000.0;
  // Silence put ahead of a tone that starts on an empty stream, so the next tone is queued
  // before this one runs out.
  static constexpr double kLeadMs = 30.0;

  explicit SquareWave(int rate_hz) : rate_hz_(rate_hz) {}

  // The samples to queue for a tone of freq_hz lasting duration_ms; a frequency of 0 or
  // beyond hearing is silence. stream_idle: nothing is left playing. A silence on an idle
  // stream keeps nothing in step and gives no samples; a tone on one gets the lead first.
  std::vector<std::int16_t> tone(double freq_hz, double duration_ms, bool stream_idle);

  int rateHz() const { return rate_hz_; }

 private:
  void append(std::vector<std::int16_t>& out, double freq_hz, double duration_ms);

  int rate_hz_;
  double phase_ = 0.0;        // of the wave, 0..1
  double sample_debt_ = 0.0;  // fractions of samples still owed
};

}  // namespace calc
