#include "platform/web/screen_export.h"

#include <emscripten.h>

#include <string>

#include "platform/cp437.h"
#include "platform/screen.h"

namespace calc {

namespace {

const Screen* shared_screen = nullptr;

}  // namespace

void shareScreen(const Screen& screen) {
  shared_screen = &screen;
}

void forgetSharedScreen() {
  shared_screen = nullptr;
}

}  // namespace calc

// The 25 text rows as shown (UTF-8, a newline after each), "" before anything has shown.
extern "C" EMSCRIPTEN_KEEPALIVE const char* calc_screen_text() {
  static std::string text;
  text.clear();
  if (calc::shared_screen == nullptr) return text.c_str();
  for (int row = 1; row <= calc::Screen::kRows; ++row) {
    text += calc::cp437ToUtf8(calc::shared_screen->rowText(row));
    text += '\n';
  }
  return text.c_str();
}
