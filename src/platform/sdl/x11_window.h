#pragma once

#include "platform/screen.h"

struct SDL_Window;

namespace calc {

// What the X display itself says of a window, where SDL's own idea may be wrong; a window on
// another window system is taken at SDL's word.

// Whether a window manager runs that can make the window cover the screen. Without one, SDL
// takes the screen's size for the window's while the window keeps its own.
bool hasWindowManager(SDL_Window* window);

// The pixels the window shows on the display (0xRRGGBB); false when they cannot be read or
// the window is not on an X display.
bool readShownPixels(SDL_Window* window, Frame& shot);

}  // namespace calc
