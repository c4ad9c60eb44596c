#pragma once

#include <cstdint>

#include "platform/date.h"

namespace calc {

class Machine;
struct Frame;

// What a Machine needs from its surroundings: a window and a real clock, or a script and a
// virtual one. Programs never see this.
class Backend {
 public:
  virtual ~Backend() = default;

  // Shows a finished frame; called only when the screen changed.
  virtual void present(const Frame& frame) = 0;

  // Moves waiting input into the machine's key queue (Machine::pushKey). May end the run
  // (Machine::endRun) when the window closes or the script is done.
  virtual void pumpInput(Machine& machine) = 0;

  // Milliseconds since midnight.
  virtual std::int64_t nowMs() const = 0;

  // The date of the day; the computer's own unless the back-end keeps a virtual one.
  virtual Date today() const { return localDate(); }

  // How long no key can come (a key script's wait), so that a program that only waits for a
  // key may let that time pass at once; 0 when one may come at any moment.
  virtual std::int64_t quietMs() const { return 0; }

  // Sleeps until input may have come, at most longest_ms, and returns the milliseconds that
  // passed; a waiting menu then wakes only for keys and frames. 0 means the back-end cannot
  // wait that way and the caller polls every millisecond.
  virtual std::int64_t awaitInput(std::int64_t /*longest_ms*/) { return 0; }

  // Lets duration_ms pass: sleeps in a window, advances the clock headless.
  virtual void pass(std::int64_t duration_ms) = 0;

  // Sounds a square wave of freq_hz for duration_ms (freq_hz 0 is silence); returns at once,
  // the caller lets the time pass.
  virtual void sound(double freq_hz, double duration_ms) = 0;

  // Whether presenting now would be wasted (a window shows at most 60 frames a second).
  virtual bool wantsFrame() const { return true; }

  // Milliseconds until presenting is no longer wasted; 0 when it is not now.
  virtual std::int64_t msUntilFrame() const { return 0; }
};

}  // namespace calc
