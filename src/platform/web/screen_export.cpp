#include "platform/web/screen_export.h"

#include <emscripten.h>

#include <string>

#include "platform/cp437.h"
#include "platform/machine.h"

namespace calc {

namespace {

const Machine* shared_machine = nullptr;

}  // namespace

void shareScreenOf(const Machine& machine) {
  shared_machine = &machine;
}

void forgetScreenMachine() {
  shared_machine = nullptr;
}

}  // namespace calc

// The 25 text rows as shown (UTF-8, a newline after each), "" before the program has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* calc_screen_text() {
  static std::string text;
  text.clear();
  if (calc::shared_machine == nullptr) return text.c_str();
  for (int row = 1; row <= calc::Screen::kRows; ++row) {
    text += calc::cp437ToUtf8(calc::shared_machine->screen().rowText(row));
    text += '\n';
  }
  return text.c_str();
}
