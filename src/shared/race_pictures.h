#pragma once

#include <array>
#include <string>

#include "platform/files.h"
#include "platform/image.h"

namespace calc {

class Machine;
class Screen;

// The car race's two pictures, made by us and put on every new whole-number disk:
//   pic.pic     the cars and the cup on a sheet, at the places below;
//   CMOUNT2.PIX the race scenery: mountains, two lanes and the finish line, the panel below.
// Both are picture files of the whole graphics page.
inline constexpr const char* kRaceCarsFile = "pic.pic";
inline constexpr const char* kRaceTrackFile = "CMOUNT2.PIX";

// Places on the car sheet (left, top, width, height). A car has four blank columns at its tail so
// that putting it one to four pixels further on wipes out its old place.
struct SheetSpot {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};
inline constexpr SheetSpot kChildCarSpot{0, 0, 36, 16};
inline constexpr SheetSpot kOtherCarSpot{0, 20, 36, 16};
inline constexpr SheetSpot kCupSpot{0, 40, 32, 24};

// What a race puts on the track, taken off the car sheet.
struct RaceSprites {
  std::array<Image, 2> cars;  // the child's, then the other racer's
  Image cup;
};
// The sprites from the car sheet on the machine's graphics screen now.
RaceSprites takeRaceSprites(const Machine& machine);

// Where the scenery puts things.
inline constexpr int kRaceLaneTop[2] = {62, 82};  // top pixel row of lane 1 and lane 2
inline constexpr int kRaceLaneHeight = 18;
inline constexpr int kRaceFinishX = 276;   // first column of the chequered line
inline constexpr int kRacePanelTop = 108;  // the panel under the track, colour 0

void drawRaceCars(Screen& screen);
void drawRaceTrack(Screen& screen);
// The same on the machine's graphics screen, for a disk whose picture file is missing.
void drawRaceCars(Machine& machine);
void drawRaceTrack(Machine& machine);
std::string raceCarsPicture();
std::string raceTrackPicture();

// Puts the two pictures on the disk where they are missing.
void ensureRacePictures(Folder& disk);

}  // namespace calc
