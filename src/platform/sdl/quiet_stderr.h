#pragma once

namespace calc {

// Sends standard error to /dev/null while it lives (or until restore()): the display and sound
// libraries print their own complaints, and the one line the caller prints says it all.
class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr() { restore(); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;
  void restore();

 private:
  int saved_ = -1;
};

}  // namespace calc
