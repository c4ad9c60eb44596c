#pragma once

struct SDL_Window;

namespace calc {

// Notes when the X display the window is on goes away (its server ended, the connection
// broke). Left to itself, Xlib prints a line of its own and ends the program on the spot, so
// the activity under way could save nothing; watched, the program ends as it chooses. Other
// window systems are not watched.
void watchForDisplayLoss(SDL_Window* window);
bool displayLost();

}  // namespace calc
