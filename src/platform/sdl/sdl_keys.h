#pragma once

#include <SDL.h>

#include <string>

namespace calc {

// The key text of a pressed window key that gives no text input, or "" for none. A pure
// function of the key, so it is tested without a window.
std::string keyText(const SDL_Keysym& key);

}  // namespace calc
