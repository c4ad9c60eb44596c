#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/backend.h"
#include "platform/or_error.h"
#include "platform/sdl/sdl_window.h"

namespace calc {

// The machine in a desktop window: the window's picture, F11 for full screen, keys from the
// window, the real clock, and the PC speaker as a square wave.
//
// For tests, CALC_SCREENSHOT=FILE saves the window's pixels as a PNG once
// CALC_SCREENSHOT_AFTER_MS=N milliseconds have passed (or after the first frame when N is not
// given) and then ends the run. CALC_FIRST_FRAME_FILE=FILE gets the wall-clock time (ms since
// 1970) at which the first frame was shown, for the window benchmark.
class SdlBackend : public Backend {
 public:
  // Opens the window on a connected display. start_clock_ms: the time of day the clock starts
  // at (milliseconds since midnight); the local time when not given.
  static OrError<SdlBackend> open(SdlDisplay display,
                                  std::optional<std::int64_t> start_clock_ms = std::nullopt);
  // Connects to the display and opens the window there.
  static OrError<SdlBackend> open(std::optional<std::int64_t> start_clock_ms = std::nullopt);
  SdlBackend(SdlBackend&& other) noexcept;
  SdlBackend& operator=(SdlBackend&&) = delete;
  ~SdlBackend() override;

  // What the window shows now, read back from it; false when it cannot be read.
  bool readWindow(Frame& shot) const;

  void present(const Frame& frame) override;
  void pumpInput(Machine& machine) override;
  std::int64_t nowMs() const override;
  void pass(std::int64_t duration_ms) override;
  void sound(double freq_hz, double duration_ms) override;
  bool wantsFrame() const override;
  std::int64_t msUntilFrame() const override;
  std::int64_t awaitInput(std::int64_t longest_ms) override;

 private:
  struct Impl;
  explicit SdlBackend(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace calc
