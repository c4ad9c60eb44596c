#pragma once

#include <array>
#include <string_view>

#include "platform/machine.h"

namespace calc::funpack1 {

// The things the word problems count, each drawn from a draw string in a 10 x 10 pixel cell.
struct PictureObject {
  std::string_view plural;    // "DUCKS"
  std::string_view singular;  // "DUCK"
  std::string_view outline;   // from the cell's top-left corner
  int fill_x = 0;             // inside the outline; on a line for shapes that are only lines
  int fill_y = 0;
  std::string_view detail;  // drawn after the fill in colour 0 (eyes, smile)
  int colour = 3;
};

inline constexpr int kObjectCount = 8;
inline constexpr int kObjectCell = 12;  // a 10-pixel object and a 2-pixel gap

const std::array<PictureObject, kObjectCount>& pictureObjects();

// Draws object k with its cell's top-left corner at (x, y).
void drawPictureObject(Machine& machine, int k, int x, int y);
// Strikes object k out (taken away) with a cross inside its own cell, in a colour other than the
// object's, so that each taken one can be counted.
void strikePictureObject(Machine& machine, int k, int x, int y);

}  // namespace calc::funpack1
