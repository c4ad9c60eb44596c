#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/date.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/web/page_bridge.h"
#include "platform/web/screen_export.h"

namespace calc {

namespace {

constexpr double kFrameIntervalMs = 1000.0 / 60.0;
// How far pass() may run behind its schedule and still catch up (the browser's timers fire
// late, at least 4 ms after a timer of a timer), so key polls keep about one a millisecond and
// notes stay back to back.
constexpr double kCatchUpMs = 50.0;

}  // namespace

WebBackend::WebBackend() : schedule_ms_(emscripten_get_now()) {}

WebBackend::~WebBackend() {
  forgetScreenMachine();
}

void WebBackend::present(const Frame& frame) {
  rgba_.resize(frame.pixels.size() * 4);
  std::size_t at = 0;
  for (const std::uint32_t pixel : frame.pixels) {
    rgba_[at++] = static_cast<std::uint8_t>(pixel >> 16);
    rgba_[at++] = static_cast<std::uint8_t>(pixel >> 8);
    rgba_[at++] = static_cast<std::uint8_t>(pixel);
    rgba_[at++] = 255;
  }
  calc_page_show(rgba_.data(), frame.width, frame.height, frame.border_rgb);
  last_present_ms_ = emscripten_get_now();
}

bool WebBackend::wantsFrame() const {
  return emscripten_get_now() - last_present_ms_ >= kFrameIntervalMs - 0.5;
}

void WebBackend::pumpInput(Machine& machine) {
  shareScreenOf(machine);
  for (int key = calc_page_next_key(); key >= 0; key = calc_page_next_key()) {
    if (key >= kPageExtendedKey) {
      machine.pushKey(std::string{'\0', static_cast<char>(key - kPageExtendedKey)});
    } else {
      machine.pushKey(std::string(1, static_cast<char>(key)));
    }
  }
}

std::int64_t WebBackend::nowMs() const {
  return localTimeOfDayMs();
}

void WebBackend::pass(std::int64_t duration_ms) {
  const double now = emscripten_get_now();
  if (schedule_ms_ < now - kCatchUpMs) schedule_ms_ = now;
  schedule_ms_ += static_cast<double>(std::max<std::int64_t>(duration_ms, 0));
  const double wait_ms = schedule_ms_ - now;
  // Shorter waits are taken up by the next late timer.
  if (wait_ms >= 1.0) emscripten_sleep(static_cast<unsigned>(wait_ms));
}

void WebBackend::sound(double freq_hz, double duration_ms) {
  if (duration_ms > 0) calc_page_sound(freq_hz, duration_ms);
}

}  // namespace calc
