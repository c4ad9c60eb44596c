#include "platform/sdl/display_loss.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

namespace calc {

namespace {

std::atomic<bool> lost{false};

// Xlib calls the first when the connection breaks and ends the program in the second unless
// it is replaced; both return, and the broken connection's calls do nothing from then on.
int quietIoError(Display* /*display*/) {
  lost = true;
  return 0;
}

void carryOn(Display* /*display*/, void* /*user_data*/) {
  lost = true;
}

}  // namespace

void watchForDisplayLoss(SDL_Window* window) {
  SDL_SysWMinfo info{};
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorHandler(quietIoError);
  XSetIOErrorExitHandler(info.info.x11.display, carryOn, nullptr);
}

bool displayLost() {
  return lost;
}

}  // namespace calc
