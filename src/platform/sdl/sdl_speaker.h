#pragma once

#include <cstdint>
#include <optional>

#include "platform/square_wave.h"

namespace calc {

// The PC speaker on the sound device: the square wave queued on an audio stream. The device
// opens with the first tone; without one the program plays silently. Needs SDL to be up for
// as long as it lives.
class SdlSpeaker {
 public:
  SdlSpeaker() = default;
  ~SdlSpeaker();
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;

  void sound(double freq_hz, double duration_ms);

  // An idle stream is paused, or its thread would wake all the time.
  void pauseWhenIdle();

  // The milliseconds still queued while the stream plays; nothing when it is paused.
  std::optional<double> msLeftPlaying() const;

 private:
  void open();

  std::uint32_t device_ = 0;  // SDL's audio device id; 0 for none
  bool tried_ = false;
  bool paused_ = true;
  std::optional<SquareWave> wave_;  // at the device's rate, once it is open
};

}  // namespace calc
