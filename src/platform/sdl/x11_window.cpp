/*
 * Asks the X server itself about an SDL window. Both questions first go through x11Of() for the
 * display and window handles, and get a fixed answer when the window is not an X11 one: true for
 * the window manager, false for the pixels. What Xlib allocates for an answer is given back here,
 * and nothing is kept between calls.
 */
#include "platform/sdl/x11_window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdint>

namespace calc {

namespace {

bool x11Of(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL checks the version in the structure before filling it, so this must come before the call.
  SDL_VERSION(&info.version);
  return SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

bool hasWindowManager(SDL_Window* window) {
  SDL_SysWMinfo info{};
  if (!x11Of(window, info)) return true;
  Display* display = info.info.x11.display;
  // A running window manager names its own window on the root window.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  // The True above asks only for an existing atom: None means no client has made it, so no manager
  // can have set the property.
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                     XA_WINDOW, &type, &format, &items, &left, &data);
  const bool running = got == Success && type == XA_WINDOW && items == 1;
  if (data != nullptr) XFree(data);
  return running;
}

bool readShownPixels(SDL_Window* window, Frame& shot) {
  SDL_SysWMinfo info{};
  if (!x11Of(window, info)) return false;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes{};
  // Waits until the server has carried out the requests still queued, so the image holds the
  // latest drawing.
  XSync(display, False);
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return false;
  XImage* image =
      XGetImage(display, info.info.x11.window, 0, 0, static_cast<unsigned>(attributes.width),
                static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  shot.width = attributes.width;
  shot.height = attributes.height;
  shot.pixels.resize(static_cast<std::size_t>(shot.width) * static_cast<std::size_t>(shot.height));
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const auto channel = [pixel](unsigned long mask) {
        if (mask == 0) return 0U;
        int shift = 0;
        while (((mask >> shift) & 1U) == 0) ++shift;
        // Scales a mask of any width to 0..255: for the red mask 0xF800 the shift is 11, so 31
        // gives 31 * 255 / 31 = 255 and 16 gives 131.
        return static_cast<unsigned>(((pixel & mask) >> shift) * 255 / (mask >> shift));
      };
      shot.pixels[static_cast<std::size_t>(y * shot.width + x)] =
          (channel(image->red_mask) << 16) | (channel(image->green_mask) << 8) |
          channel(image->blue_mask);
    }
  }
  XDestroyImage(image);
  return true;
}

}  // namespace calc
