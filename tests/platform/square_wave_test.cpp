// The speaker's samples, without a sound device.
#include "platform/square_wave.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace calc {
namespace {

constexpr std::int16_t kHigh = SquareWave::kAmplitude;
constexpr std::int16_t kLow = -SquareWave::kAmplitude;

std::vector<std::int16_t> joined(std::vector<std::int16_t> a, const std::vector<std::int16_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(SquareWave, AToneOnAnIdleStreamComesAfterTheLeadOfSilence) {
  SquareWave wave(1000);  // a sample a millisecond
  const std::vector<std::int16_t> samples = wave.tone(250, 8, /*stream_idle=*/true);
  ASSERT_EQ(samples.size(), 30u + 8u);
  for (std::size_t at = 0; at < 30; ++at) EXPECT_EQ(samples[at], 0) << at;
  const std::vector<std::int16_t> tone(samples.begin() + 30, samples.end());
  const std::vector<std::int16_t> want = {kHigh, kHigh, kLow, kLow, kHigh, kHigh, kLow, kLow};
  EXPECT_EQ(tone, want);
}

TEST(SquareWave, SilencesAndInaudibleTonesAreQuiet) {
  struct Case {
    double freq_hz;
    double duration_ms;
    bool stream_idle;
    std::size_t samples;  // all of them 0
  };
  const std::vector<Case> cases = {
      {0, 20, true, 0},         // a pause on an idle stream keeps nothing in step
      {0, 20, false, 20},       // a pause between notes keeps its length
      {-5, 20, false, 20},      // below zero is silence too
      {20'000, 20, false, 20},  // beyond hearing
      {20'000, 20, true, 0},   {440, 0, true, 0},  // no length, nothing at all, not even the lead
      {440, -3, false, 0},
  };
  for (const Case& c : cases) {
    SquareWave wave(1000);
    const std::vector<std::int16_t> samples = wave.tone(c.freq_hz, c.duration_ms, c.stream_idle);
    EXPECT_EQ(samples, std::vector<std::int16_t>(c.samples, 0))
        << c.freq_hz << " Hz for " << c.duration_ms << " ms, idle " << c.stream_idle;
  }
}

// Notes back to back give the same wave as one long note: no click where they meet.
TEST(SquareWave, ThePhaseRunsOnFromOneToneToTheNext) {
  SquareWave split(44'100);
  SquareWave whole(44'100);
  const std::vector<std::int16_t> first = split.tone(523.25, 100, false);
  const std::vector<std::int16_t> second = split.tone(523.25, 100, false);
  EXPECT_EQ(joined(first, second), whole.tone(523.25, 200, false));
}

// Fractions of a sample are owed, not lost: many short notes last as long as their sum.
TEST(SquareWave, ShortNotesDoNotDrift) {
  SquareWave wave(44'100);
  std::size_t count = 0;
  for (int note = 0; note < 1000; ++note) count += wave.tone(440, 1.01, false).size();
  // 1010 ms at 44.1 a millisecond, give or take the rounding of the sum; each note on its own
  // would be 44 samples, 44000 in all.
  EXPECT_NEAR(static_cast<double>(count), 44'541.0, 1.0);
}

// A tone that starts the stream afresh starts its count afresh: no fraction from before.
TEST(SquareWave, AnIdleStreamForgetsTheOwedFraction) {
  SquareWave wave(1000);
  EXPECT_EQ(wave.tone(0, 2.75, false).size(), 2u);
  EXPECT_EQ(wave.tone(440, 2.5, true).size(), 30u + 2u);
  EXPECT_EQ(wave.tone(440, 2.5, false).size(), 3u);
}

}  // namespace
}  // namespace calc
