#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"

namespace calc {

// Where a frame is shown inside a window of window_w x window_h pixels: the largest whole
// multiple of 320x240 (the 4:3 monitor area) that fits, centred; a window smaller than that
// gets the largest 4:3 area that fits. The rest is border.
struct PictureRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};
PictureRect pictureRect(int window_w, int window_h);

// How the window draws. Software blits the scaled frame to the window's own surface, so no 3-D
// driver is loaded for a 320x200 picture; accelerated goes through the desktop's GPU driver,
// which may pay off where copying pixels to the window is slow (a remote display, for one).
enum class WindowRenderer { Software, Accelerated };

// The machine in a desktop window: a resizable, integer-scaled 4:3 picture with the border
// colour around it, F11 for full screen, the real clock, and the PC speaker as a square wave.
//
// For tests, CALC_SCREENSHOT=FILE saves the window's pixels as a PNG once
// CALC_SCREENSHOT_AFTER_MS=N milliseconds have passed (or after the first frame when N is not
// given) and then ends the run. CALC_FIRST_FRAME_FILE=FILE gets the wall-clock time (ms since
// 1970) at which the first frame was shown, for the window benchmark.
class SdlBackend : public Backend {
 public:
  // Connects to the display; the window opens with openWindow(). start_clock_ms: the time of
  // day the clock starts at (milliseconds since midnight); the local time when not given.
  explicit SdlBackend(std::optional<std::int64_t> start_clock_ms = std::nullopt,
                      WindowRenderer renderer = WindowRenderer::Software);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // What the window shows now, read back from it; false when it cannot be read.
  bool readWindow(Frame& shot) const;

  // False when no display answered; error() tells why.
  bool connected() const;
  // Opens the window on the display; false (error() tells why) when it cannot be opened.
  bool openWindow();
  // False when no window is open.
  bool ok() const;
  const std::string& error() const;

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
  std::unique_ptr<Impl> impl_;
};

}  // namespace calc
