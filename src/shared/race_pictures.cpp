#include "shared/race_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/draw_string.h"
#include "platform/machine.h"
#include "platform/picture.h"
#include "platform/screen.h"

namespace calc {

namespace {

constexpr int kSky = 0;
constexpr int kGreen = 1;
constexpr int kRed = 2;
constexpr int kYellow = 3;

void disc(Screen& screen, int cx, int cy, int r, int colour) {
  for (int y = -r; y <= r; ++y) {
    for (int x = -r; x <= r; ++x) {
      if (x * x + y * y <= r * r + r / 2) screen.setPixel(cx + x, cy + y, colour);
    }
  }
}

void draw(Screen& screen, int x, int y, int colour, std::string_view commands) {
  DrawState pen;
  pen.x = x;
  pen.y = y;
  pen.colour = colour;
  runDraw(screen, pen, commands);
}

// A side view facing right, 32 x 16, from (x + 4, y): body, cabin with a window, stripe,
// spoiler, lamp and two wheels.
void drawCar(Screen& screen, int x, int y, int body, int trim) {
  const int left = x + 4;
  // Cabin outline, then fill it.
  draw(screen, left + 8, y + 7, body, "E5 R9 F5 L19");
  paintArea(screen, left + 14, y + 5, body, body);
  // Window.
  draw(screen, left + 11, y + 6, kSky, "E3 R7 F3 L13");
  paintArea(screen, left + 15, y + 5, kSky, kSky);
  draw(screen, left + 15, y + 3, body, "D3");
  // Body, with a rounded nose and tail.
  screen.fillRect(left + 1, y + 7, left + 30, y + 12, body);
  screen.fillRect(left, y + 8, left + 31, y + 11, body);
  // Spoiler.
  screen.fillRect(left, y + 3, left + 4, y + 4, trim);
  screen.fillRect(left + 2, y + 5, left + 3, y + 6, trim);
  // Stripe and lamp.
  screen.fillRect(left + 2, y + 9, left + 29, y + 9, trim);
  screen.fillRect(left + 30, y + 8, left + 31, y + 8, kYellow);
  // Wheels: dark tyres with a ring and a hub.
  for (const int cx : {left + 7, left + 24}) {
    disc(screen, cx, y + 12, 3, kGreen);
    disc(screen, cx, y + 12, 2, kSky);
    screen.setPixel(cx, y + 12, kYellow);
  }
}

void drawCup(Screen& screen, int x, int y) {
  // Bowl, handles, stem and foot.
  screen.fillRect(x + 8, y + 2, x + 23, y + 3, kYellow);
  draw(screen, x + 8, y + 4, kYellow, "D5 F4 R7 E4 U5");
  paintArea(screen, x + 15, y + 6, kYellow, kYellow);
  draw(screen, x + 7, y + 5, kYellow, "L3 D3 F3 R2");
  draw(screen, x + 24, y + 5, kYellow, "R3 D3 G3 L2");
  screen.fillRect(x + 14, y + 14, x + 17, y + 18, kYellow);
  screen.fillRect(x + 10, y + 19, x + 21, y + 21, kYellow);
  screen.fillRect(x + 12, y + 5, x + 13, y + 10, kRed);
}

struct Peak {
  int x = 0;
  int top = 0;
  int half_width = 0;
};

// The height of a range of peaks at column x: the top row of its slope there, or `foot` where
// no peak reaches.
template <std::size_t N>
int skyline(const std::array<Peak, N>& peaks, int foot, int x) {
  int top = foot;
  for (const Peak& peak : peaks) {
    const int distance = std::abs(x - peak.x);
    if (distance < peak.half_width) {
      top = std::min(top, peak.top + (foot - peak.top) * distance / peak.half_width);
    }
  }
  return top;
}

// Far mountains, chequered green on the sky so they look further off.
constexpr std::array<Peak, 5> kFarPeaks = {
    {{40, 18, 55}, {120, 12, 60}, {190, 22, 45}, {250, 14, 55}, {315, 24, 40}}};
// Near hills, solid green.
constexpr std::array<Peak, 6> kNearPeaks = {
    {{10, 40, 40}, {75, 32, 50}, {150, 42, 45}, {205, 34, 45}, {270, 40, 40}, {320, 36, 35}}};

}  // namespace

void drawRaceCars(Screen& screen) {
  screen.selectGraphics();
  drawCar(screen, kChildCarSpot.x, kChildCarSpot.y, kYellow, kRed);
  drawCar(screen, kOtherCarSpot.x, kOtherCarSpot.y, kRed, kYellow);
  drawCup(screen, kCupSpot.x, kCupSpot.y);
}

void drawRaceTrack(Screen& screen) {
  screen.selectGraphics();
  // The sun, with a few rays.
  disc(screen, 292, 20, 8, kYellow);
  draw(screen, 292, 20, kYellow, "BU11 U2 BD13 BL11 L2 BR13 BD11 D2 BU13 BR11 R2");
  draw(screen, 292, 20, kYellow, "BE9 E2 BG11 BH9 H2 BF11 BG9 G2");
  // Far mountains with snow on their tops, then the near hills in front of them.
  for (int x = 0; x < Screen::kGfxWidth; ++x) {
    const int far_top = skyline(kFarPeaks, 56, x);
    for (int y = far_top; y < 56; ++y) {
      const bool snow = y < far_top + 3 && far_top < 24;
      screen.setPixel(x, y, snow ? kYellow : ((x + y) % 2 == 0 ? kGreen : kSky));
    }
    for (int y = skyline(kNearPeaks, 56, x); y < 56; ++y) screen.setPixel(x, y, kGreen);
  }
  // Grass, kerbs, the two lanes and the dashed line between them.
  screen.fillRect(0, 56, 319, 59, kGreen);
  for (int x = 0; x < 320; x += 8) {
    screen.fillRect(x, 60, x + 7, 61, (x / 8) % 2 == 0 ? kRed : kYellow);
    screen.fillRect(x, 100, x + 7, 101, (x / 8) % 2 == 0 ? kRed : kYellow);
  }
  for (int x = 0; x < 320; x += 16) screen.fillRect(x + 2, 80, x + 9, 81, kYellow);
  screen.fillRect(0, 102, 319, 105, kGreen);
  // The chequered finish line.
  for (int y = 62; y < 100; y += 4) {
    for (int x = kRaceFinishX; x < kRaceFinishX + 8; x += 4) {
      const bool light = ((x - kRaceFinishX) / 4 + (y - 62) / 4) % 2 == 0;
      screen.fillRect(x, y, x + 3, std::min(y + 3, 99), light ? kYellow : kSky);
    }
  }
  screen.fillRect(0, 106, 319, 106, kYellow);
}

std::string raceCarsPicture() {
  Screen screen;
  drawRaceCars(screen);
  return pictureFileBytes(screen);
}

std::string raceTrackPicture() {
  Screen screen;
  drawRaceTrack(screen);
  return pictureFileBytes(screen);
}

void drawRaceCars(Machine& machine) {
  machine.graphicsScreen();
  machine.showPicture(raceCarsPicture());
}

void drawRaceTrack(Machine& machine) {
  machine.graphicsScreen();
  machine.showPicture(raceTrackPicture());
}

void ensureRacePictures(Folder& disk) {
  if (disk.state(kRaceCarsFile) == FileState::Missing) disk.write(kRaceCarsFile, raceCarsPicture());
  if (disk.state(kRaceTrackFile) == FileState::Missing) {
    disk.write(kRaceTrackFile, raceTrackPicture());
  }
}

RaceSprites takeRaceSprites(const Machine& machine) {
  const auto take = [&machine](const SheetSpot& spot) {
    return machine.getImage(spot.x, spot.y, spot.x + spot.width - 1, spot.y + spot.height - 1);
  };
  return {{take(kChildCarSpot), take(kOtherCarSpot)}, take(kCupSpot)};
}

}  // namespace calc
