/*
 * Queues square wave samples on an SDL audio device that is opened by the first sound() and runs
 * only while there is something to play. sound() starts the stream and pauseWhenIdle() stops it
 * again.
 */
#include "platform/sdl/sdl_speaker.h"

#include <SDL.h>

#include <cstdio>

#include "platform/sdl/quiet_stderr.h"

namespace calc {

namespace {

constexpr int kAudioRate = 44'100;

}  // namespace

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

void SdlSpeaker::open() {
  // A failed opening is not tried again, so the message below appears once and later tones return
  // early.
  if (tried_) return;
  tried_ = true;
  QuietStderr quiet;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // Standard error must be back before the program's own message, or that would vanish too.
    quiet.restore();
    std::fprintf(stderr, "calculia: no sound device, playing silently\n");
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kAudioRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    quiet.restore();
    std::fprintf(stderr, "calculia: no sound device, playing silently\n");
    return;
  }
  wave_.emplace(have.freq);
}

void SdlSpeaker::sound(double freq_hz, double duration_ms) {
  open();
  if (device_ == 0) return;
  const bool stream_idle = SDL_GetQueuedAudioSize(device_) == 0;
  const std::vector<std::int16_t> samples = wave_->tone(freq_hz, duration_ms, stream_idle);
  if (samples.empty()) return;
  SDL_QueueAudio(device_, samples.data(),
                 static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
  // Samples are queued before the stream starts, so it has something to play from the outset.
  if (paused_) {
    SDL_PauseAudioDevice(device_, 0);
    paused_ = false;
  }
}

void SdlSpeaker::pauseWhenIdle() {
  if (device_ != 0 && !paused_ && SDL_GetQueuedAudioSize(device_) == 0) {
    SDL_PauseAudioDevice(device_, 1);
    paused_ = true;
  }
}

std::optional<double> SdlSpeaker::msLeftPlaying() const {
  if (device_ == 0 || paused_) return std::nullopt;
  // Bytes to samples to milliseconds: 8820 bytes are 4410 samples, which last 100 ms at 44,100 a
  // second.
  return SDL_GetQueuedAudioSize(device_) / static_cast<double>(sizeof(std::int16_t)) * 1000.0 /
         wave_->rateHz();
}

}  // namespace calc
