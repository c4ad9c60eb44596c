#include "platform/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/date.h"
#include "platform/keys.h"
#include "platform/machine.h"
#include "platform/screen.h"
#include "platform/web/page_bridge.h"
#include "platform/web/page_frame.h"
#include "platform/web/screen_export.h"

namespace calc {

namespace {

constexpr double kFrameIntervalMs = 1000.0 / 60.0;
// How far pass() may run behind its schedule and still catch up (the browser's timers fire
// late, at least 4 ms after a timer of a timer), so notes stay back to back.
constexpr double kCatchUpMs = 50.0;

}  // namespace

WebBackend::WebBackend() : schedule_ms_(emscripten_get_now()) {}

WebBackend::~WebBackend() {
  forgetSharedScreen();
}

void WebBackend::present(const Frame& frame) {
  showOnPage(frame);
  last_present_ms_ = emscripten_get_now();
}

bool WebBackend::wantsFrame() const {
  return emscripten_get_now() - last_present_ms_ >= kFrameIntervalMs - 0.5;
}

void WebBackend::pumpInput(Machine& machine) {
  shareScreen(machine.screen());
  for (int key = calc_page_next_key(); key >= 0; key = calc_page_next_key()) {
    if (key >= kPageExtendedKey) {
      machine.pushKey(keys::extended(static_cast<char>(key - kPageExtendedKey)));
    } else {
      machine.pushKey(std::string(1, static_cast<char>(key)));
    }
  }
  std::array<char, 256> name{};
  while (calc_page_next_fault(name.data(), static_cast<int>(name.size())) > 0) {
    machine.notice("COULD NOT SAVE " + std::string(name.data()));
  }
}

std::int64_t WebBackend::nowMs() const {
  return localTimeOfDayMs();
}

std::int64_t WebBackend::awaitInput(std::int64_t longest_ms) {
  const double start = emscripten_get_now();
  calc_page_sleep(static_cast<double>(longest_ms), 1);
  const double now = emscripten_get_now();
  schedule_ms_ = now;
  return static_cast<std::int64_t>(now - start);
}

void WebBackend::pass(std::int64_t duration_ms) {
  const double now = emscripten_get_now();
  if (schedule_ms_ < now - kCatchUpMs) schedule_ms_ = now;
  schedule_ms_ += static_cast<double>(std::max<std::int64_t>(duration_ms, 0));
  const double wait_ms = schedule_ms_ - now;
  // Shorter waits are taken up by the next late timer.
  if (wait_ms >= 1.0) calc_page_sleep(wait_ms, 0);
}

void WebBackend::sound(double freq_hz, double duration_ms) {
  if (duration_ms > 0) calc_page_sound(freq_hz, duration_ms);
}

}  // namespace calc
