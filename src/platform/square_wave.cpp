/*
 * Turns tones into 16-bit samples, one call of tone() at a time. tone() chooses between nothing,
 * silence and a wave with or without a lead, and append() writes the samples. phase_ and
 * sample_debt_ carry over from call to call, so the calls must come in playing order.
 */
#include "platform/square_wave.h"

#include <algorithm>
#include <cmath>

namespace calc {

std::vector<std::int16_t> SquareWave::tone(double freq_hz, double duration_ms, bool stream_idle) {
  std::vector<std::int16_t> out;
  if (duration_ms <= 0) return out;
  const bool silent = freq_hz <= 0 || freq_hz >= kHighestAudibleHz;
  if (stream_idle) {
    if (silent) return out;
    sample_debt_ = 0.0;
    append(out, 0, kLeadMs);
  }
  append(out, silent ? 0 : freq_hz, duration_ms);
  return out;
}

void SquareWave::append(std::vector<std::int16_t>& out, double freq_hz, double duration_ms) {
  const double exact = duration_ms * rate_hz_ / 1000.0 + sample_debt_;
  const auto count = static_cast<std::size_t>(std::max(0.0, std::floor(exact)));
  // At 22050 Hz a 1 ms tone is 22.05 samples: 22 are written and 0.05 is added to the next tone.
  sample_debt_ = exact - static_cast<double>(count);
  const std::size_t start = out.size();
  out.resize(start + count, 0);
  // A rest leaves phase_ alone, so the wave later goes on from where it stopped.
  if (freq_hz <= 0) return;
  const double step = freq_hz / rate_hz_;
  for (std::size_t at = start; at < out.size(); ++at) {
    out[at] = phase_ < 0.5 ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
    phase_ += step;
    phase_ -= std::floor(phase_);
  }
}

}  // namespace calc
