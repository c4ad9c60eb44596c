/*
 * Keeps the table of countable things and draws or strikes out one of them at a given corner. The
 * shapes are strings in BASIC's DRAW language made of relative moves, so the graphics position
 * must be set before each string is run. Object numbers wrap round at the table's size and must
 * not be negative.
 */
#include "funpack1/picture_objects.h"

#include <string>

namespace calc::funpack1 {

const std::array<PictureObject, kObjectCount>& pictureObjects() {
  static const std::array<PictureObject, kObjectCount> kObjects = {{
      {"DUCKS", "DUCK", "BM+2,1 R2 F1 D1 R3 F1 D2 G2 L4 H2 U1 E1 U3 BM-1,1 L1", 6, 5, "BM+3,2 R0",
       3},
      {"BEARS", "BEAR", "BM+2,2 R6 F1 D4 G2 L4 H2 U4 E1 BM-1,-2 R1 D1 BM+6,-1 R1 D1", 5, 6,
       "BM+3,4 R1 BM+2,0 R1 BM-3,2 R2", 2},
      {"BALLOONS", "BALLOON", "BM+3,0 R3 F2 D3 G2 L3 H2 U3 E2 BM+1,7 D2", 4, 3, "", 2},
      {"ELEPHANTS", "ELEPHANT", "BM+2,2 R6 F1 D3 L1 D2 L1 U2 L3 D2 L1 U2 L1 U4 BM-1,1 G1 D3", 5, 4,
       "BM+2,3 R0", 1},
      {"JACKS", "JACK", "BM+5,1 D8 BM-4,-4 R8 BM-7,-3 F6 BM-6,0 E6", 5, 5, "", 3},
      {"HEARTS", "HEART", "BM+1,1 R2 F1 R1 E1 R2 F1 D2 G4 L1 H4 U2 E1", 4, 5, "", 2},
      {"STARS", "STAR", "BM+5,0 M+1,3 M+3,0 M-2,2 M+1,4 M-3,-2 M-3,2 M+1,-4 M-2,-2 M+3,0 M+1,-3", 5,
       4, "", 3},
      {"HAPPY FACES", "HAPPY FACE", "BM+3,0 R3 F3 D3 G3 L3 H3 U3 E3", 4, 4,
       "BM+3,3 D1 BM+3,-1 D1 BM-3,2 F1 R2 E1", 3},
  }};
  return kObjects;
}

void drawPictureObject(Machine& machine, int k, int x, int y) {
  const PictureObject& object = pictureObjects()[static_cast<std::size_t>(k % kObjectCount)];
  // Setting this pixel moves the graphics position to the cell's corner, where the outline's first
  // relative move starts.
  machine.pset(x, y, 0);
  machine.draw("C" + std::to_string(object.colour) + std::string(object.outline));
  // The fill stops at the object's own colour, so an outline must be closed or the paint runs out
  // over the screen.
  machine.paint(x + object.fill_x, y + object.fill_y, object.colour, object.colour);
  if (!object.detail.empty()) {
    // The outline left the position elsewhere, so the detail needs the corner set again.
    machine.pset(x, y, 0);
    machine.draw("C0" + std::string(object.detail));
  }
}

void strikePictureObject(Machine& machine, int k, int x, int y) {
  const int colour =
      pictureObjects()[static_cast<std::size_t>(k % kObjectCount)].colour == 1 ? 3 : 1;
  constexpr int kSize = kObjectCell - 3;  // the crosses of neighbours stay two pixels apart
  machine.line(x, y, x + kSize, y + kSize, colour);
  machine.line(x, y + kSize, x + kSize, y, colour);
}

}  // namespace calc::funpack1
