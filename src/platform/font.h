#pragma once

#include <array>
#include <cstdint>

namespace calc {

// 8x8 glyphs of the 256 code-page-437 characters; bit 7 of each row byte is the leftmost pixel.
using Glyph8 = std::array<std::uint8_t, 8>;
const std::array<Glyph8, 256>& font8x8();

}  // namespace calc
