/*
 * Connects the machine to the browser page through the calc_page_ functions. Frames, sounds and
 * waits go out to the page, while pumpInput() brings in what has gathered there: a request to
 * leave, keys and save faults. Both waits hand control to the page through calc_page_sleep(): a
 * key can end awaitInput() early but not pass(), and the two share schedule_.
 */
#include "platform/web/web_backend.h"

#include <emscripten.h>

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

WebBackend::WebBackend() : schedule_(emscripten_get_now()) {}

WebBackend::~WebBackend() {
  forgetSharedScreen();
}

void WebBackend::present(const Frame& frame) {
  showOnPage(frame);
  pacer_.presented(emscripten_get_now());
}

bool WebBackend::wantsFrame() const {
  return pacer_.due(emscripten_get_now());
}

void WebBackend::pumpInput(Machine& machine) {
  // Shared on every call, so calc_screen_text() reads the machine's screen again after the page's
  // own message has taken its place.
  shareScreen(machine.screen());
  if (calc_page_leaving() != 0) machine.endRunUnderActivity(0);
  for (int key = calc_page_next_key(); key >= 0; key = calc_page_next_key()) {
    if (key >= kPageExtendedKey) {
      // A code of 315 is 256 + 59: the extended key with scan code 59.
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
  // A key can end this wait at any moment, so later passes are timed from here and not from the
  // old schedule.
  schedule_.restart(now);
  return static_cast<std::int64_t>(now - start);
}

void WebBackend::pass(std::int64_t duration_ms) {
  const double wait_ms = schedule_.add(emscripten_get_now(), duration_ms);
  // Shorter waits are taken up by the next late timer.
  if (wait_ms >= 1.0) calc_page_sleep(wait_ms, 0);
}

void WebBackend::sound(double freq_hz, double duration_ms) {
  if (duration_ms > 0) calc_page_sound(freq_hz, duration_ms);
}

}  // namespace calc
