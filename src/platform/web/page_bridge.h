#pragma once

// What the web back-end asks of the page; the functions are in page_bridge.js.

#include <cstdint>

namespace calc {

// calc_page_next_key() gives a typed character's code, or this plus the scan code of an
// extended key.
constexpr int kPageExtendedKey = 256;

}  // namespace calc

extern "C" {
// Draws a frame of width x height RGBA pixels on the canvas, with the border colour around it.
void calc_page_show(const std::uint8_t* rgba, int width, int height, std::uint32_t border_rgb);
// The next key the child pressed, or -1 when none waits.
int calc_page_next_key();
// A square wave of freq_hz (0 or out of hearing: silence) for duration_ms, after the notes
// already queued.
void calc_page_sound(double freq_hz, double duration_ms);
}
