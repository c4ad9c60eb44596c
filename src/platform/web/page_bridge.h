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
// Hands the page back to the browser for duration_ms; with wake_on_input set, a key or a save
// fault ends it sooner. The changes to the disks are saved while it lasts. When another tab
// has taken the disks over, it never ends.
void calc_page_sleep(double duration_ms, int wake_on_input);
// Copies the name of a file the browser's storage did not take (NUL-ended, at most capacity
// bytes) and returns its length; 0 when there is none.
int calc_page_next_fault(char* name, int capacity);
// The run has ended: the page saves everything and lets a tap start it again.
void calc_page_ended();
// Whether another tab has asked for the disks while a run is under way here: the run is to end
// as under a closed window, its activity saving first.
int calc_page_leaving();
// The run has ended for the other tab: the page saves everything, lets the disks go and says
// so. The program here is never woken again.
void calc_page_let_go();
}
