#pragma once

#include <cstdint>

#include "platform/backend.h"

namespace calc {

// The machine on a web page: the frame on a canvas, keys from the page, the PC speaker through
// Web Audio and the real clock. Waits hand the page back to the browser (the build unwinds and
// rewinds the program around them), so a program's loops never block the page; a program
// waiting for a key sleeps until one comes. The page side is page_bridge.js.
class WebBackend : public Backend {
 public:
  WebBackend();
  ~WebBackend() override;
  WebBackend(const WebBackend&) = delete;
  WebBackend& operator=(const WebBackend&) = delete;

  void present(const Frame& frame) override;
  void pumpInput(Machine& machine) override;
  std::int64_t nowMs() const override;
  std::int64_t awaitInput(std::int64_t longest_ms) override;
  void pass(std::int64_t duration_ms) override;
  void sound(double freq_hz, double duration_ms) override;
  bool wantsFrame() const override;

 private:
  double schedule_ms_ = 0.0;  // where pass() should end, on the page's clock
  double last_present_ms_ = -1e9;
};

}  // namespace calc
