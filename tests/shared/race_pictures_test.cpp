/*
 * Checks the race artwork along each way it reaches a screen: drawn directly, loaded from the
 * files a new disk is given, and cut into sprites from the car sheet. Pixels are compared with a
 * fresh drawing on a separate screen, so the drawing functions are the reference for files and
 * machine alike. Sprites are read from what the machine's screen shows, which is why the sheet is
 * drawn before they are taken.
 */
#include "shared/race_pictures.h"

#include <gtest/gtest.h>

#include "platform/disk_names.h"
#include "platform/picture.h"
#include "platform/screen.h"
#include "shared/disk.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace calc {
namespace {

TEST(RacePictures, ANewDiskHoldsBothAsScreenPictures) {
  calc::test::TempDir dir;
  Folder disk(dir.path());
  prepareDisk(disk, kWholeNumberDisk);
  const auto cars = disk.read(kRaceCarsFile);
  const auto track = disk.read(kRaceTrackFile);
  ASSERT_TRUE(cars && track);
  for (const std::string* file : {&*cars, &*track}) {
    // The size must hold before the first byte is looked at, since an empty file has none.
    ASSERT_EQ(file->size(), kPictureHeaderSize + kScreenMemorySize);
    EXPECT_EQ(static_cast<unsigned char>((*file)[0]), kPictureMagic);
  }
  // Loaded back, each is the picture it was made from.
  Screen drawn;
  drawRaceTrack(drawn);
  Screen loaded;
  loaded.selectGraphics();
  loadScreenMemory(loaded, pictureBody(*track));
  EXPECT_EQ(loaded.pixels(), drawn.pixels());
  // A car has blank tail columns and stays inside its spot.
  drawRaceCars(drawn);
  // This screen held the track a moment ago, so track pixels left behind by the car drawing could
  // also break the blank columns checked here.
  for (const SheetSpot& spot : {kChildCarSpot, kOtherCarSpot}) {
    int body = 0;
    for (int y = spot.y; y < spot.y + spot.height; ++y) {
      for (int x = spot.x; x < spot.x + 4; ++x) EXPECT_EQ(drawn.pixel(x, y), 0) << x << "," << y;
      for (int x = spot.x; x < spot.x + spot.width; ++x) body += drawn.pixel(x, y) != 0;
      EXPECT_EQ(drawn.pixel(spot.x + spot.width, y), 0);
    }
    // Blank columns alone would pass on an empty sheet, so each spot must also hold more than 200
    // coloured pixels.
    EXPECT_GT(body, 200);
  }
}

// Without its file a picture is drawn on the machine's graphics screen afresh, as on a screen of
// its own.
TEST(RacePictures, DrawnOnTheMachineTheyAreThePicturesOfTheirFiles) {
  calc::test::HeadlessRun run("");
  Machine& m = run.machine();
  for (const bool cars : {true, false}) {
    // Each turn starts from a text screen with writing on it, so the drawing itself must switch to
    // graphics and clear the text.
    m.textScreen(40);
    m.printAt(3, 5, "TEXT THAT GOES");
    Screen drawn;
    if (cars) {
      drawRaceCars(drawn);
      drawRaceCars(m);
    } else {
      drawRaceTrack(drawn);
      drawRaceTrack(m);
    }
    EXPECT_EQ(m.screen().pixels(), drawn.pixels()) << cars;
    EXPECT_EQ(m.screenMode(), ScreenMode::Graphics);
    EXPECT_EQ(m.rowText(3), drawn.rowText(3));
    EXPECT_EQ(m.shownColour(1), drawn.shownColour(1));
    EXPECT_TRUE(m.screen().dirty());
  }
}

// The sprites are the car sheet's pixels at their spots, each of its spot's size.
TEST(RacePictures, TheSpritesAreTakenFromTheirSpotsOnTheSheet) {
  calc::test::HeadlessRun run("");
  Machine& m = run.machine();
  drawRaceCars(m);
  const RaceSprites sprites = takeRaceSprites(m);
  const std::pair<const Image*, SheetSpot> taken[] = {{&sprites.cars[0], kChildCarSpot},
                                                      {&sprites.cars[1], kOtherCarSpot},
                                                      {&sprites.cup, kCupSpot}};
  for (const auto& [image, spot] : taken) {
    ASSERT_EQ(image->width, spot.width);
    ASSERT_EQ(image->height, spot.height);
    ASSERT_EQ(image->pixels.size(), static_cast<std::size_t>(spot.width * spot.height));
    for (int y = 0; y < spot.height; ++y) {
      for (int x = 0; x < spot.width; ++x) {
        // Sprite pixels lie row after row: in an image 30 wide, x 2 and y 1 would be element 32.
        EXPECT_EQ(image->pixels[static_cast<std::size_t>(y * spot.width + x)],
                  m.point(spot.x + x, spot.y + y))
            << spot.y << ": " << x << "," << y;
      }
    }
  }
  EXPECT_NE(sprites.cars[0].pixels, sprites.cars[1].pixels);
}

TEST(RacePictures, PicturesThereAreLeftAlone) {
  calc::test::TempDir dir;
  Folder disk(dir.path());
  // The text is no picture at all, which shows that a file's presence is enough to keep it. Only
  // the track, which is absent, gets made.
  disk.write(kRaceCarsFile, "mine");
  ensureRacePictures(disk);
  EXPECT_EQ(disk.read(kRaceCarsFile).value_or(""), "mine");
  EXPECT_TRUE(disk.exists(kRaceTrackFile));
}

}  // namespace
}  // namespace calc
