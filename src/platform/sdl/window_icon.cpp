/*
 * Builds the window's icon from a picture written as letters. windowIconArgb() goes through the
 * enlarged picture pixel by pixel and finds the letter each pixel falls on, and squareArgb() turns
 * that letter into a colour. The colours come from the screen's own palette through paletteRgb().
 */
#include "platform/sdl/window_icon.h"

#include <array>
#include <string_view>

#include "platform/screen.h"

namespace calc {

namespace {

// One letter a square: the frame (grey), the screen (blue), "2+2=4" in white, yellow, white,
// light cyan and light magenta; "." is outside the rounded corners.
constexpr std::array<std::string_view, kIconSquares> kPicture = {
    ".gggggggggggggg.",  //
    "gbbbbbbbbbbbbbbg",  //
    "gbWWWbbbbbWWWbbg",  //
    "gbbbWbbYbbbbWbbg",  //
    "gbWWWbYYYbWWWbbg",  //
    "gbWbbbbYbbWbbbbg",  //
    "gbWWWbbbbbWWWbbg",  //
    "gbbbbbbbbbbbbbbg",  //
    "gbbbbbbbbbbbbbbg",  //
    "gbbbbbbbbMbMbbbg",  //
    "gbbbbCCCbMbMbbbg",  //
    "gbbbbbbbbMMMbbbg",  //
    "gbbbbCCCbbbMbbbg",  //
    "gbbbbbbbbbbMbbbg",  //
    "gbbbbbbbbbbbbbbg",  //
    ".gggggggggggggg.",  //
};

std::uint32_t squareArgb(char square) {
  constexpr std::uint32_t kOpaque = 0xFF000000u;
  switch (square) {
    case 'g':
      return kOpaque | paletteRgb(8);
    case 'b':
      return kOpaque | paletteRgb(1);
    case 'W':
      return kOpaque | paletteRgb(15);
    case 'Y':
      return kOpaque | paletteRgb(14);
    case 'C':
      return kOpaque | paletteRgb(11);
    case 'M':
      return kOpaque | paletteRgb(13);
    default:
      // Alpha 0 too, not just black: what lies behind the icon shows through at the corners.
      return 0;
  }
}

}  // namespace

std::vector<std::uint32_t> windowIconArgb(int scale) {
  const int side = kIconSquares * scale;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side * side));
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      // Whole-number division gives each square scale x scale pixels: at scale 3 the side is 48,
      // and x of 6, 7 and 8 all fall on column 2.
      pixels[static_cast<std::size_t>(y * side + x)] = squareArgb(
          kPicture[static_cast<std::size_t>(y / scale)][static_cast<std::size_t>(x / scale)]);
    }
  }
  return pixels;
}

}  // namespace calc
