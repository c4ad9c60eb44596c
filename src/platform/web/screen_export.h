#pragma once

namespace calc {

class Screen;

// The page (and the browser test) reads the text screen through calc_screen_text(); this is
// the screen it reads: the machine's, or the page's own message screen.
void shareScreen(const Screen& screen);
void forgetSharedScreen();

}  // namespace calc
