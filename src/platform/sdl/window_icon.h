#pragma once

#include <cstdint>
#include <vector>

namespace calc {

// The window's icon, the picture of the installed icon (a sum on the blue screen, one square
// a pixel): 16 x 16 squares, each `scale` pixels wide, as 0xAARRGGBB rows from the top, the
// rounded corners transparent.
inline constexpr int kIconSquares = 16;
std::vector<std::uint32_t> windowIconArgb(int scale);

}  // namespace calc
