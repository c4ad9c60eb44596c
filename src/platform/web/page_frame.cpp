/*
 * Repacks a frame's 0xRRGGBB pixels as the RGBA bytes the canvas takes and hands them to the page.
 */
#include "platform/web/page_frame.h"

#include <cstdint>
#include <vector>

#include "platform/web/page_bridge.h"

namespace calc {

void showOnPage(const Frame& frame) {
  static std::vector<std::uint8_t> rgba;  // the frame as the canvas takes it
  // Four bytes a pixel; the static buffer keeps its memory from one frame to the next.
  rgba.resize(frame.pixels.size() * 4);
  std::size_t at = 0;
  for (const std::uint32_t pixel : frame.pixels) {
    rgba[at++] = static_cast<std::uint8_t>(pixel >> 16);
    rgba[at++] = static_cast<std::uint8_t>(pixel >> 8);
    rgba[at++] = static_cast<std::uint8_t>(pixel);
    rgba[at++] = 255;
  }
  calc_page_show(rgba.data(), frame.width, frame.height, frame.border_rgb);
}

}  // namespace calc
